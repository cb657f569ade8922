/*
 * Paints the game's backdrops with cairo and lists them as resources. A scene is a function that
 * covers the whole W by H area from back to front, so the order of its calls decides what hides
 * what: sky first, then ridges or water, then objects, then falling snow. Small helpers paint one
 * motif each, and Framed and Dimmed wrap a scene in another that paints on top of it. MakeBackdrop
 * stores the scene in a Resource without running it, and ClassicBackdropResources builds the full
 * list. Random placement comes from Scatter objects built on constant seeds, so changing a seed
 * rearranges that part of a picture.
 */
#include "tools/art/Backgrounds.h"

#include "tools/art/Flora.h"
#include "tools/art/TileBody.h"

#include <cmath>
#include <functional>
#include <string>

namespace jw::art {

namespace {

// Held as doubles so that W / 4 and the like keep their fraction. The scenes mix fractions of W
// and H with fixed coordinates, so a new backdrop size moves only some of the parts.
constexpr double W = kBackdropWidth;
constexpr double H = kBackdropHeight;

// A mountain ridge: the sky above, `fill` from the ridge line down to the bottom.
void Ridge(cairo_t* cr, double baseY, double height, std::uint32_t seed, Color fill) {
    Scatter scatter(seed);
    // 6.3 is just over a full turn of the sine, so each wave can start anywhere in its cycle and
    // every seed gives its own outline.
    const double phases[] = {scatter.Between(0, 6.3), scatter.Between(0, 6.3), scatter.Between(0, 6.3)};
    cairo_move_to(cr, 0, H);
    for (double x = 0; x <= W; x += 4) {
        // The weights 0.55, 0.3 and 0.15 add up to 1, so the ridge line stays within `height` of
        // baseY on either side: with height 60 it can rise or dip by 60 at most.
        const double y =
            baseY - height * (0.55 * std::sin(x / 160 + phases[0]) + 0.3 * std::sin(x / 61 + phases[1]) +
                              0.15 * std::sin(x / 23 + phases[2]));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

// A horizontal band centred on y that reaches `height` up and down. The outer stops keep the
// band's colour and drop only its alpha, so it fades out without a visible edge.
void Mist(cairo_t* cr, double y, double height, Color color) {
    cairo_pattern_t* mist = cairo_pattern_create_linear(0, y - height, 0, y + height);
    cairo_pattern_add_color_stop_rgba(mist, 0, color.r, color.g, color.b, 0);
    cairo_pattern_add_color_stop_rgba(mist, 0.5, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(mist, 1, color.r, color.g, color.b, 0);
    cairo_rectangle(cr, 0, y - height, W, height * 2);
    cairo_set_source(cr, mist);
    cairo_fill(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so this releases
    // only the one created here; leaving it out would leak a pattern on every call.
    cairo_pattern_destroy(mist);
}

void Stars(cairo_t* cr, std::uint32_t seed, int count, double maxY) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        FillCircle(cr, scatter.Between(0, W), scatter.Between(0, maxY), scatter.Between(0.5, 1.6),
                   Hex(0xffffff, scatter.Between(0.3, 0.9)));
    }
}

void Snowfall(cairo_t* cr, std::uint32_t seed, int count) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        const double r = scatter.Between(0.8, 3.2);
        // Larger flakes are more opaque and so seem nearer: radius 0.8 gives alpha 0.52, radius
        // 3.2 gives 0.88.
        FillCircle(cr, scatter.Between(0, W), scatter.Between(0, H), r, Hex(0xffffff, 0.4 + r * 0.15));
    }
}

void MistyMountains(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0xf6d7b0), Hex(0xa9c6d8));
    FillRadialGlow(cr, W * 0.5, H * 0.38, 160, Hex(0xfff3d6, 0.9), Hex(0xfff3d6, 0));
    FillCircle(cr, W * 0.5, H * 0.38, 46, Hex(0xfbe3b8));
    const Color layers[] = {Hex(0x9fb3c6), Hex(0x7f98b0), Hex(0x5f7d98), Hex(0x3f5e7a)};
    // Far to near: each ridge sits 0.12 H lower, is flatter (60, 52, 44, 36) and has a seed of its
    // own. The mist goes on before the next ridge, which then covers part of it, so the haze seems
    // to lie between the ranges.
    for (int i = 0; i < 4; ++i) {
        Ridge(cr, H * (0.5 + i * 0.12), 60 - i * 8, 11 + i, layers[i]);
        Mist(cr, H * (0.58 + i * 0.12), 30, Hex(0xeef3f6, 0.55));
    }
}

void BambooGrove(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0xd8ecc4), Hex(0x7fb069));
    Scatter scatter(21);
    // Depth 0 is the back row. Coming forward, the stalks get fewer (16, 12, 8), thicker (from 10,
    // 18 and 26) and darker.
    for (int depth = 0; depth < 3; ++depth) {
        const Color stalk = Mix(Hex(0xb7d8a0), Hex(0x2f6e34), depth / 2.0);
        for (int i = 0; i < 16 - depth * 4; ++i) {
            const double x = scatter.Between(0, W);
            const double width = 10 + depth * 8 + scatter.Between(0, 4);
            DrawBambooStalk(cr, x, -10, H + 10, width, stalk);
            for (int leaf = 0; leaf < 3; ++leaf) {
                // The odd leaf is turned by half a circle so that it points to the other side of
                // the stalk.
                DrawLeaf(cr, x, scatter.Between(20, H * 0.7), 40 + depth * 12, 7 + depth * 2,
                         scatter.Between(-0.6, 0.6) + (leaf % 2 ? M_PI : 0), Darker(stalk, 0.1));
            }
        }
        // Painted once per depth over all that is already there, so the back row lies under three
        // veils and the front row under one, with alphas 0.35, 0.25 and 0.15.
        Mist(cr, H * 0.85, 70, Hex(0xe8f4dc, 0.35 - depth * 0.1));
    }
}

void MoonLake(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H * 0.62, Hex(0x0e1a3a), Hex(0x35507e));
    Stars(cr, 31, 160, H * 0.5);
    FillRadialGlow(cr, W * 0.5, H * 0.26, 110, Hex(0xfdf6d8, 0.5), Hex(0xfdf6d8, 0));
    FillCircle(cr, W * 0.5, H * 0.26, 44, Hex(0xfaf2d2));
    Ridge(cr, H * 0.6, 40, 33, Hex(0x1c2a4a));
    // The water has to follow the ridge, whose fill runs down to the bottom of the picture; this
    // covers it from 0.62 H on.
    FillVerticalGradient(cr, 0, H * 0.62, W, H * 0.38, Hex(0x22345c), Hex(0x0c142c));
    Scatter scatter(34);
    // The moon's reflection as a column of thin bars that narrows and fades downwards. The last
    // bar, i = 25, still has a half width of 10 give or take 6 and an alpha of 0.075, so neither
    // drops below zero; more bars would need smaller steps.
    for (int i = 0; i < 26; ++i) {
        const double y = H * 0.64 + i * 7;
        const double half = 40 - i * 1.2 + scatter.Between(-6, 6);
        cairo_rectangle(cr, W * 0.5 - half, y, half * 2, 2);
        SetColor(cr, Hex(0xfaf2d2, 0.5 - i * 0.017));
        cairo_fill(cr);
    }
}

void Branch(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double width) {
    cairo_move_to(cr, x0, y0);
    // The control points sit at 30% and 70% of the way across and are pushed in opposite
    // directions, which gives an S shape. As y grows downwards, a positive bend makes the branch
    // sag first and rise later.
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + bend, x0 + (x1 - x0) * 0.7, y1 - bend, x1, y1);
    SetColor(cr, Hex(0x4a2e24));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void CherryBlossom(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0xfdeef2), Hex(0xf4c6d4));
    Ridge(cr, H * 0.82, 30, 41, Hex(0xe9b2c4));
    Branch(cr, -10, 60, 330, 150, 40, 16);
    Branch(cr, 150, 95, 260, 30, 10, 8);
    Branch(cr, W + 10, 470, 640, 380, -30, 16);
    Branch(cr, 760, 430, 700, 500, 10, 7);
    Scatter scatter(42);
    for (int i = 0; i < 60; ++i) {
        // The first 30 blossoms fall in the box around the left branches and the other 30 around
        // the right ones. These boxes are fixed numbers, so moving a branch means moving its box
        // too.
        const bool left = i < 30;
        const double x = left ? scatter.Between(20, 330) : scatter.Between(640, W);
        const double y = left ? scatter.Between(20, 170) : scatter.Between(360, 500);
        DrawBlossom(cr, x, y, scatter.Between(9, 16), Hex(0xf59ab8), Hex(0xf6d24a), scatter.Between(0, 6));
    }
    for (int i = 0; i < 40; ++i) {
        FillEllipse(cr, scatter.Between(0, W), scatter.Between(0, H), 4, 2.5, Hex(0xf59ab8, 0.7));
    }
}

void JadeWaves(cairo_t* cr, Color deep, Color light) {
    SetColor(cr, deep);
    cairo_paint(cr);
    // Rows of overlapping scallops, each made of concentric rings.
    const double r = 36;
    // Rows are half a radius apart, 18 units. Only the upper half of each circle is drawn, so the
    // rows must run on past the bottom edge: the extra 3 put the last centre more than 18 units
    // below H.
    for (int row = 0; row < int(H / (r / 2)) + 3; ++row) {
        const double y = row * r / 2;
        // Scallops in a row are one diameter apart, 72 units, and odd rows shift by 36 so that
        // their peaks fall between those of the row above.
        const double offset = row % 2 ? r : 0;
        for (double x = -r + offset; x < W + r; x += r * 2) {
            // Largest ring first, since each smaller one is painted over it: radii 36, 27, 18 and
            // 9 in light, deep, light, deep. Counting upwards would leave only the largest
            // visible.
            for (int ring = 4; ring >= 1; --ring) {
                cairo_arc(cr, x, y, r * ring / 4, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                SetColor(cr, ring % 2 ? deep : light);
                cairo_fill(cr);
            }
        }
    }
    // White at the centre and black at the rim, which brightens the middle and darkens the edges.
    FillRadialGlow(cr, W / 2, H / 2, W * 0.6, Hex(0xffffff, 0.15), Hex(0x000000, 0.35));
}

void Pagoda(cairo_t* cr, double cx, double baseY, double scale, Color color) {
    SetColor(cr, color);
    // Each floor starts 26 units above the one below and is narrower, with half widths of 40, 33,
    // 26 and 19, all times scale. The shapes gather in one path that is filled after the loop.
    for (int floor = 0; floor < 4; ++floor) {
        const double y = baseY - floor * 26 * scale;
        const double half = (40 - floor * 7) * scale;
        cairo_rectangle(cr, cx - half * 0.6, y - 18 * scale, half * 1.2, 18 * scale);
        cairo_move_to(cr, cx - half - 8 * scale, y - 16 * scale);
        cairo_line_to(cr, cx + half + 8 * scale, y - 16 * scale);
        cairo_line_to(cr, cx + half * 0.6, y - 28 * scale);
        cairo_line_to(cr, cx - half * 0.6, y - 28 * scale);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, cx - 2 * scale, baseY - 135 * scale, 4 * scale, 30 * scale);
    cairo_fill(cr);
}

void SunsetSea(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H * 0.64, Hex(0x3b2a5a), Hex(0xf79a4a));
    FillCircle(cr, W * 0.5, H * 0.56, 60, Hex(0xfbd56a));
    Ridge(cr, H * 0.6, 26, 61, Hex(0x3a2a4a));
    Pagoda(cr, W * 0.78, H * 0.6, 0.8, Hex(0x2a1e38));
    // Painted after the sun, ridge and pagoda so that the water line at 0.62 H cuts off whatever
    // reaches below it, including the lower part of the sun.
    FillVerticalGradient(cr, 0, H * 0.62, W, H * 0.38, Hex(0xe8805a), Hex(0x3a2a5a));
    for (int i = 0; i < 20; ++i) {
        const double y = H * 0.64 + i * 9;
        // Moving the left edge by 2 while the width loses 4 keeps each glint centred under the
        // sun; they go from 140 wide down to 64 at i = 19.
        cairo_rectangle(cr, W * 0.5 - 70 + i * 2, y, 140 - i * 4, 2.5);
        SetColor(cr, Hex(0xfbd56a, 0.6 - i * 0.025));
        cairo_fill(cr);
    }
}

void LotusPond(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0x4f9a8a), Hex(0x1f5a58));
    Scatter scatter(71);
    for (int i = 0; i < 12; ++i) {
        const double x = scatter.Between(0, W), y = scatter.Between(0, H);
        // The three ripples collect in one path and share the stroke below, which needs its colour
        // and width set only once.
        for (int ring = 1; ring <= 3; ++ring) {
            Ellipse(cr, x, y, ring * 26, ring * 9);
        }
        SetColor(cr, Hex(0xffffff, 0.12));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 18; ++i) {
        const double x = scatter.Between(0, W), y = scatter.Between(0, H), r = scatter.Between(34, 70);
        const double notch = scatter.Between(0, 2 * M_PI);
        // The shadow goes down before its pad, shifted right and down, so that only a rim of it
        // shows.
        FillEllipse(cr, x + 4, y + 5, r, r * 0.92, Hex(0x0f3a38, 0.35));
        // Starting at the centre turns the arc into a wedge shape. The arc leaves out 0.3 radians,
        // from 0.05 before `notch` to 0.25 after it, which is the slit in the pad.
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, r, notch + 0.25, notch + 2 * M_PI - 0.05);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x3f8a3e), Hex(0x2a6a2e), 2);
        for (int vein = 0; vein < 8; ++vein) {
            // Veins run from notch + 0.4 to notch + 5.65, inside the arc's range of 0.25 to about
            // 6.23, so none crosses the slit.
            const double a = notch + 0.4 + vein * 0.75;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.9);
        }
        SetColor(cr, Hex(0x6fb85a, 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Flowers come last to lie on top of the pads, and their centres keep 40 units from the
    // picture's edge. Each is built from the outer ring inwards.
    for (int i = 0; i < 7; ++i) {
        const double x = scatter.Between(40, W - 40), y = scatter.Between(40, H - 40);
        DrawPetalRing(cr, x, y, 30, 15, 8, Hex(0xf4a6c0), scatter.Between(0, 1));
        DrawPetalRing(cr, x, y, 19, 11, 6, Hex(0xfbd0dc), 0.3);
        FillCircle(cr, x, y, 7, Hex(0xf6d24a));
    }
}

void SnowyNight(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0x0b1838), Hex(0x3a5a8e));
    Stars(cr, 81, 120, H * 0.5);
    Ridge(cr, H * 0.7, 30, 82, Hex(0xdfe8f4));
    Scatter scatter(83);
    for (int i = 0; i < 14; ++i) {
        const double x = scatter.Between(0, W), size = scatter.Between(70, 160);
        // Bigger trees stand lower, which makes them look nearer: size 70 is placed 21 units below
        // 0.72 H, size 160 is placed 48 below.
        DrawPine(cr, x, H * 0.72 + size * 0.3, size, Hex(0x1f4a3a), Hex(0xf4f8ff));
    }
    // The snow on the ground follows the trees so that it buries whatever reaches below 0.86 H.
    cairo_rectangle(cr, 0, H * 0.86, W, H * 0.14);
    SetColor(cr, Hex(0xeef3fa));
    cairo_fill(cr);
    Snowfall(cr, 84, 260);
}

void Ornament(cairo_t* cr, double x, double length, double r, Color color) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, length);
    SetColor(cr, Hex(0xe8c25a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The cap is filled with the gold already set for the string; the colour stays current after
    // the stroke.
    cairo_rectangle(cr, x - r * 0.3, length - 3, r * 0.6, 6);
    cairo_fill(cr);
    // The centre lies one radius below the string's end, so the ball just touches it.
    FillCircle(cr, x, length + r, r, color);
    FillCircle(cr, x - r * 0.35, length + r * 0.65, r * 0.25, Hex(0xffffff, 0.6));
}

void FestiveRed(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0x8a1220), Hex(0x4a0810));
    FillRadialGlow(cr, W / 2, H / 2, W * 0.5, Hex(0xd83a3a, 0.5), Hex(0xd83a3a, 0));
    Scatter scatter(91);
    for (int i = 0; i < 60; ++i) {
        const double size = scatter.Between(3, 9);
        StarPath(cr, scatter.Between(0, W), scatter.Between(0, H), size, size * 0.45, 5);
        SetColor(cr, Hex(0xf2cf6a, scatter.Between(0.3, 0.8)));
        cairo_fill(cr);
    }
    const Color balls[] = {Hex(0xe8c25a), Hex(0x2a8a4a), Hex(0xf4f4f4), Hex(0x2a5ac8)};
    for (int i = 0; i < 14; ++i) {
        Ornament(cr, 30 + i * 69, scatter.Between(30, 120), scatter.Between(14, 24), balls[i % 4]);
    }
    // Sprigs of holly along the bottom edge: two leaves and three berries each.
    for (int i = 0; i < 8; ++i) {
        const double x = 60 + i * 120.0;
        // The angles pi + 0.35 and -0.35 mirror each other across the vertical, so the two leaves
        // spread left and right from one point.
        DrawLeaf(cr, x, H - 24, 64, 16, M_PI + 0.35, Hex(0x1f6a3a));
        DrawLeaf(cr, x, H - 24, 64, 16, -0.35, Hex(0x2a7f46));
        // Berries are 7 units apart with a radius of 6.5, so they overlap into a cluster; the
        // middle one sits 6 higher.
        for (int berry = 0; berry < 3; ++berry) {
            FillCircle(cr, x - 7 + berry * 7, H - 28 - (berry == 1 ? 6 : 0), 6.5, Hex(0xd82a2a));
        }
    }
}

void House(cairo_t* cr, double x, double baseY, double w, double h, Color wall, std::uint32_t seed) {
    cairo_rectangle(cr, x, baseY - h, w, h);
    SetColor(cr, wall);
    cairo_fill(cr);
    cairo_move_to(cr, x - 8, baseY - h);
    cairo_line_to(cr, x + w / 2, baseY - h - w * 0.45);
    cairo_line_to(cr, x + w + 8, baseY - h);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xf4f8ff));
    cairo_fill(cr);
    Scatter scatter(seed);
    // A window is drawn only if all 14 units of it fit before the wall ends. A house 80 wide gets
    // three columns, at 10, 36 and 62, and one 70 high gets two rows, at 12 and 40 from the top.
    for (double wx = x + 10; wx + 14 < x + w; wx += 26) {
        for (double wy = baseY - h + 12; wy + 14 < baseY - 6; wy += 28) {
            cairo_rectangle(cr, wx, wy, 14, 14);
            SetColor(cr, scatter.Next() < 0.8 ? Hex(0xffd86a) : Hex(0x2a3050));
            cairo_fill(cr);
        }
    }
}

void VillageLights(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0x141c3e), Hex(0x4a3a6a));
    Stars(cr, 101, 100, H * 0.4);
    Scatter scatter(102);
    const Color walls[] = {Hex(0x7a3a2a), Hex(0x3a5a6a), Hex(0x6a5a3a), Hex(0x5a2a3a)};
    for (int i = 0; i < 9; ++i) {
        const double w = scatter.Between(80, 120), h = scatter.Between(70, 130);
        // Houses start 110 apart but can be up to 120 wide, so a later one may cover the edge of
        // the one before. They stand on 0.84 H, where the snow painted further down begins.
        House(cr, i * 110.0 - 20, H * 0.84, w, h, walls[i % 4], 103 + i);
    }
    // A garland of lamps swinging across the street.
    const Color lamps[] = {Hex(0xf24a4a), Hex(0xf2d24a), Hex(0x4af27a), Hex(0x4aa2f2)};
    for (int span = 0; span < 4; ++span) {
        const double x0 = span * W / 4, x1 = (span + 1) * W / 4;
        cairo_move_to(cr, x0, 90);
        cairo_curve_to(cr, x0 + 60, 160, x1 - 60, 160, x1, 90);
        SetColor(cr, Hex(0x1a1a1a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Running from 1 to 7 keeps lamps off the points where two spans meet.
        for (int i = 1; i < 8; ++i) {
            const double t = i / 8.0;
            const double x = x0 + (x1 - x0) * t;
            // Follows the cord's own curve, whose heights 90, 160, 160, 90 make it sag by 210 * t
            // * (1 - t). At t = 0.5 this gives 142 against the cord's 142.5. Changing the curve's
            // heights means changing the 52 as well.
            const double y = 90 + 4 * t * (1 - t) * 52;
            FillRadialGlow(cr, x, y + 4, 14, Mix(lamps[i % 4], Hex(0xffffff), 0.3), Hex(0xffffff, 0));
            FillCircle(cr, x, y + 4, 4, lamps[i % 4]);
        }
    }
    cairo_rectangle(cr, 0, H * 0.84, W, H * 0.16);
    SetColor(cr, Hex(0xe6ecf6));
    cairo_fill(cr);
    Snowfall(cr, 104, 180);
}

void Present(cairo_t* cr, double x, double bottom, double size, Color paper) {
    cairo_rectangle(cr, x, bottom - size, size, size);
    FillAndOutline(cr, paper, Darker(paper, 0.4), 2);
    const Color ribbon = Hex(0xf8f0d0);
    cairo_rectangle(cr, x + size / 2 - 4, bottom - size, 8, size);
    cairo_rectangle(cr, x, bottom - size * 0.55 - 4, size, 8);
    SetColor(cr, ribbon);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
        // The two loops are 9 wide on each side of their centres and sit 9 from the middle, so
        // they meet above the ribbon and rest on the top of the box.
        Ellipse(cr, x + size / 2 + side * 9, bottom - size - 6, 9, 6);
        FillAndOutline(cr, ribbon, Darker(paper, 0.3), 1.5);
    }
}

void ChristmasTree(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, W, H, Hex(0x0a2a2a), Hex(0x1a4a4a));
    Stars(cr, 111, 140, H);
    FillRadialGlow(cr, W / 2, H * 0.5, 300, Hex(0xf2e6a0, 0.25), Hex(0xf2e6a0, 0));
    Ellipse(cr, W / 2, H * 1.02, W * 0.7, 70);
    SetColor(cr, Hex(0xe6eef6));
    cairo_fill(cr);
    const double base = H * 0.92, height = 440;
    DrawPine(cr, W / 2, base, height, Hex(0x1f6a3a), Hex(0xe6f2ea, 0.9));
    // The same three tiers DrawPine builds: bottom edge, height and half width of each.
    Scatter scatter(112);
    const Color balls[] = {Hex(0xe83a3a), Hex(0xf2cf4a), Hex(0x4a8af2), Hex(0xf4f4f4)};
    for (int tier = 0; tier < 3; ++tier) {
        // Baubles and garlands stay on the branches only while these factors agree with the tree's
        // shape. With height 440, tier 0 starts 44 above the base, is 198 high and 158.4 in half
        // width; tier 2 starts 264 above it with a half width of 88.
        const double tierBottom = base - height * (0.1 + tier * 0.25);
        const double tierHeight = height * 0.45, half = height * (0.36 - tier * 0.08);
        cairo_move_to(cr, W / 2 - half * 0.8, tierBottom - tierHeight * 0.12);
        cairo_curve_to(cr, W / 2 - half * 0.3, tierBottom - tierHeight * 0.02, W / 2 + half * 0.3,
                       tierBottom - tierHeight * 0.35, W / 2 + half * 0.55, tierBottom - tierHeight * 0.45);
        SetColor(cr, Hex(0xf2cf4a, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = 0; i < 9; ++i) {
            // t runs from 0 at the tier's tip to 1 at its bottom edge, and the tier's half width
            // grows with it. Scaling x by half * t and at most 0.8 keeps a bauble's centre inside
            // the slope: in tier 0 at t = 0.5 it stays within 63.4 of the trunk.
            const double t = scatter.Between(0.35, 0.95);
            const double y = tierBottom - tierHeight * (1 - t);
            const double x = W / 2 + scatter.Between(-0.8, 0.8) * half * t;
            FillCircle(cr, x, y, 7, balls[(i + tier) % 4]);
            FillCircle(cr, x - 2.5, y - 2.5, 2, Hex(0xffffff, 0.7));
        }
    }
    StarPath(cr, W / 2, base - height * 0.95, 26, 11, 5);
    FillAndOutline(cr, Hex(0xf8d84a), Hex(0xc8962a), 2);
    const Color papers[] = {Hex(0xd83a3a), Hex(0x3a7ad8), Hex(0xe8b82a), Hex(0x8a3ad8)};
    // Left edge relative to the middle of the picture, then size. The boxes do not overlap and
    // leave -40 to 60 free in front of the trunk; each row pairs with the paper at the same index.
    const double spots[][2] = {{-190, 56}, {-110, 70}, {60, 50}, {130, 64}};
    for (int i = 0; i < 4; ++i) {
        Present(cr, W / 2 + spots[i][0], H * 0.98, spots[i][1], papers[i]);
    }
    Snowfall(cr, 113, 120);
}

// A red lacquer frame with gold corners that marks the menus and chapter screens.
void LacquerFrame(cairo_t* cr) {
    const double band = 22;
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_rectangle(cr, band, band, W - band * 2, H - band * 2);
    // With two nested rectangles, even-odd fills only the band between them. The default rule
    // would paint the whole picture red, as both run in the same direction.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, Hex(0x8a1a1a));
    cairo_fill(cr);
    // The fill rule stays set on the context, so it is put back for whatever is drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The gold line lies 18 units from the edge and is 3 wide, so it falls wholly inside the
    // 22-unit red band.
    cairo_rectangle(cr, band - 4, band - 4, W - band * 2 + 8, H - band * 2 + 8);
    SetColor(cr, Hex(0xe2b44a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (const double x : {band, W - band}) {
        for (const double y : {band, H - band}) {
            FillCircle(cr, x, y, 16, Hex(0xe2b44a));
            DrawBlossom(cr, x, y, 12, Hex(0xc0262d), Hex(0xf6d24a));
        }
    }
}

Scene Framed(Scene scene) {
    // The lambda keeps its own copy of the scene because it runs after this function has returned.
    // The frame is painted last, over whatever the scene put near the edges.
    return [scene](cairo_t* cr) {
        scene(cr);
        LacquerFrame(cr);
    };
}

Scene Dimmed(Scene scene, double amount) {
    return [scene, amount](cairo_t* cr) {
        scene(cr);
        cairo_rectangle(cr, 0, 0, W, H);
        SetColor(cr, Hex(0x000000, amount));
        cairo_fill(cr);
    };
}

}  // namespace

// Only records how to paint the backdrop; `scene` runs when `draw` is called. Fields not set here
// keep the defaults of Resource.
Resource MakeBackdrop(const std::string& path, const std::string& note, Scene scene) {
    Resource backdrop;
    backdrop.path = path;
    backdrop.group = "backgrounds";
    backdrop.width = kBackdropWidth;
    backdrop.height = kBackdropHeight;
    backdrop.note = note;
    backdrop.draw = std::move(scene);
    return backdrop;
}

ResourceList ClassicBackdropResources() {
    // `games` and `notes` are matched by index, and the loop below counts to 11: a new scene needs
    // an entry in both arrays and a higher bound. Its position also sets its path, so inserting
    // one in the middle renumbers those after it.
    const Scene games[] = {MistyMountains,
                           BambooGrove,
                           MoonLake,
                           CherryBlossom,
                           [](cairo_t* cr) { JadeWaves(cr, Hex(0x1f6a5a), Hex(0x3f8f7a)); },
                           SunsetSea,
                           LotusPond,
                           SnowyNight,
                           FestiveRed,
                           VillageLights,
                           ChristmasTree};
    const char* notes[] = {"misty mountains at dawn",
                           "bamboo grove",
                           "moon over a lake",
                           "cherry blossom",
                           "jade wave pattern",
                           "sunset over the sea",
                           "lotus pond",
                           "Christmas: snowy night",
                           "Christmas: red and gold ornaments",
                           "Christmas: village lights",
                           "Christmas: decorated tree"};
    ResourceList list;
    for (int i = 0; i < 11; ++i) {
        list.push_back(MakeBackdrop("Backgrounds/Classic/Bg" + std::to_string(i + 1),
                                    std::string("game background: ") + notes[i], games[i]));
    }
    const Scene chapters[] = {MistyMountains, BambooGrove, CherryBlossom, LotusPond, SunsetSea, MoonLake};
    for (int i = 0; i < 6; ++i) {
        // Dimming inside the frame darkens the scene by 15% and leaves the lacquer and gold at
        // full strength; swapping the two wrappers would darken the frame as well.
        list.push_back(MakeBackdrop("Backgrounds/Classic/Chapter" + std::to_string(i + 1), "chapter backdrop",
                                    Framed(Dimmed(chapters[i], 0.15))));
    }
    list.push_back(MakeBackdrop("Backgrounds/Splash", "start-up screen", [](cairo_t* cr) {
        JadeWaves(cr, Hex(0x1f6a5a), Hex(0x2f7f6a));
        // The glow goes between the waves and the title so that it lightens the pattern behind the
        // letters without tinting them.
        FillRadialGlow(cr, W / 2, H / 2, 300, Hex(0xfff4d0, 0.35), Hex(0xfff4d0, 0));
        TextStyle title{"Noto Serif", 110, true, Hex(0xf6d36a)};
        title.outline = 9;
        title.outlineColor = Hex(0x3a1a10);
        DrawText(cr, "Jadewell", W / 2, H / 2, 0, 0, title);
    }));
    list.push_back(MakeBackdrop("Backgrounds/Classic/MainMenu", "main menu backdrop",
                                Framed([](cairo_t* cr) { JadeWaves(cr, Hex(0x8a1a1a), Hex(0xa83a2a)); })));
    list.push_back(MakeBackdrop("Backgrounds/Classic/Tutorial", "tutorial backdrop",
                                Framed(Dimmed(MistyMountains, 0.1))));
    return list;
}

}  // namespace jw::art
