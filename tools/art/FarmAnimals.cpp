/*
 * Paints cartoon animals, a farmer and farm objects with cairo, building each from simple outlined
 * shapes stacked back to front. Except for the corn and the egg, which take a position and a size,
 * the figures open a Frame that maps the box to a 100 x 100 grid with the origin in the middle and
 * y growing downwards, then use fixed coordinates in it. Small helpers for blobs, eyes, smiles and
 * the like are shared between them. Paint order stands in for depth: later shapes hide earlier
 * ones, so moving a call changes which parts show.
 */
#include "tools/art/FarmAnimals.h"

#include <algorithm>
#include <cmath>

namespace jw::art {

namespace {

// The outline colour of all the figures, also used for eye rims, smiles and whiskers.
const Color kLine = Hex(0x3b2a20);
constexpr double kStroke = 2.4;

// Every animal is drawn in a 100 x 100 frame centred on the box.
class Frame {
  public:
    // Scales by the shorter side, so proportions are kept: a 300 x 200 box gives scale 2 and
    // leaves 50 free on the left and right. The move has to come before the scaling, or the box
    // centre would be scaled too. No clip is set, so coordinates beyond 50 spill over the box, as
    // the windmill's top blade (to y = -58) and the farmer's shoulders (to y = 70) do.
    Frame(cairo_t* cr, const Box& box) : cr_(cr) {
        cairo_save(cr);
        cairo_translate(cr, box.CenterX(), box.CenterY());
        const double scale = std::min(box.w, box.h) / 100.0;
        cairo_scale(cr, scale, scale);
    }
    // Undoes the move and scale together with any colour, line width or cap set since, so the
    // helpers need not reset them. The current path is not part of cairo's saved state and must be
    // used up before this point.
    ~Frame() { cairo_restore(cr_); }
    // A copy would call cairo_restore twice for a single cairo_save.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

  private:
    cairo_t* cr_;
};

void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, Color fill) {
    Ellipse(cr, cx, cy, rx, ry);
    FillAndOutline(cr, fill, kLine, kStroke);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Color fill) {
    // With the path cleared, the first cairo_line_to acts as a move, so the loop needs no special
    // case for the first point.
    cairo_new_path(cr);
    for (const auto& [x, y] : points) {
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    FillAndOutline(cr, fill, kLine, kStroke);
}

// `apart` is the distance of each eye from the middle line, not the gap between them. The iris and
// the glint are shifted the same way in both eyes rather than mirrored, so the two look in one
// direction. With size 5 the iris has radius 3 and sits 0.75 right and 0.5 down, which keeps it
// inside the white; the glint sits 1.75 right and 1 up.
void Eyes(cairo_t* cr, double y, double apart, double size, Color iris = Hex(0x2a1a12)) {
    for (const double side : {-1.0, 1.0}) {
        FillCircle(cr, side * apart, y, size, Hex(0xffffff));
        Ellipse(cr, side * apart, y, size, size);
        SetColor(cr, kLine);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        FillCircle(cr, side * apart + size * 0.15, y + size * 0.1, size * 0.6, iris);
        FillCircle(cr, side * apart + size * 0.35, y - size * 0.2, size * 0.22, Hex(0xffffff));
    }
}

void Nostrils(cairo_t* cr, double y, double apart, double rx, double ry) {
    for (const double side : {-1.0, 1.0}) {
        FillEllipse(cr, side * apart, y, rx, ry, Darker(kLine, 0.1));
    }
}

// `y` is the height of the corners of the mouth. The control points lie 0.3 of the width lower and
// the curve sinks to three quarters of that, so a width of 12 dips 2.7 units.
void Smile(cairo_t* cr, double y, double width) {
    cairo_move_to(cr, -width / 2, y);
    cairo_curve_to(cr, -width / 4, y + width * 0.3, width / 4, y + width * 0.3, width / 2, y);
    SetColor(cr, kLine);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Cheeks(cairo_t* cr, double y, double apart, double r) {
    for (const double side : {-1.0, 1.0}) {
        // Partly transparent, so the face colour shows through; the face has to be painted first.
        FillCircle(cr, side * apart, y, r, Hex(0xf27a8a, 0.45));
    }
}

// Six lines gathered in one path and stroked once, fanning out by 4 units up and down at the tips.
// The line cap is left as it was, so in DrawCat the round cap set by Smile carries over.
void Whiskers(cairo_t* cr, double y, double from, double length) {
    SetColor(cr, kLine);
    cairo_set_line_width(cr, 1.2);
    for (const double side : {-1.0, 1.0}) {
        for (const double tilt : {-4.0, 0.0, 4.0}) {
            cairo_move_to(cr, side * from, y);
            cairo_line_to(cr, side * (from + length), y + tilt);
        }
    }
    cairo_stroke(cr);
}

void Leg(cairo_t* cr, double x, double top, double bottom, Color color) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
    // The foot is a flat bar with a short toe raised to the right. The three separate pieces share
    // a single stroke.
    cairo_move_to(cr, x - 5, bottom);
    cairo_line_to(cr, x + 5, bottom);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x + 4, bottom - 3);
    SetColor(cr, color);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void DrawHorse(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color coat = Hex(0x9a5b2e);
    // The ears go first so that the head covers their lower edges. The other animals tuck ears and
    // horns behind the head in the same way.
    Polygon(cr, {{-20, -30}, {-14, -50}, {-6, -32}}, coat);
    Polygon(cr, {{20, -30}, {14, -50}, {6, -32}}, coat);
    RoundedRect(cr, -22, -38, 44, 62, 20);
    FillAndOutline(cr, coat, kLine, kStroke);
    Blob(cr, 0, 28, 22, 18, Hex(0xd3a271));
    FillEllipse(cr, 0, -10, 4.5, 16, Hex(0xfaf3e8));
    for (const double x : {-8.0, 0.0, 8.0}) {
        Blob(cr, x, -36, 7, 9, Hex(0x3b2414));
    }
    Eyes(cr, -12, 13, 5);
    Nostrils(cr, 30, 8, 3.5, 5);
    Smile(cr, 38, 12);
}

void DrawCow(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    Polygon(cr, {{-18, -28}, {-26, -46}, {-12, -32}}, Hex(0xe9dcb8));
    Polygon(cr, {{18, -28}, {26, -46}, {12, -32}}, Hex(0xe9dcb8));
    for (const double side : {-1.0, 1.0}) {
        Blob(cr, side * 36, -14, 13, 7, Hex(0xffffff));
        FillEllipse(cr, side * 36, -14, 8, 3.5, Hex(0xf3a6b5));
    }
    Blob(cr, 0, -4, 28, 32, Hex(0xffffff));
    // A clip can only shrink, so the save and restore around it are what let the eyes and muzzle
    // be painted freely afterwards. The clip ellipse is one unit smaller than the head, which
    // stops the patches at its edge: the left one would otherwise reach x = -32, past the head's
    // -28.
    cairo_save(cr);
    Ellipse(cr, 0, -4, 27, 31);
    cairo_clip(cr);
    FillEllipse(cr, -16, -20, 16, 14, Hex(0x222222));
    FillEllipse(cr, 20, 2, 8, 10, Hex(0x222222));
    cairo_restore(cr);
    Eyes(cr, -10, 12, 5);
    Blob(cr, 0, 26, 26, 16, Hex(0xf5b3c0));
    Nostrils(cr, 24, 10, 4, 5);
    Smile(cr, 34, 14);
}

void DrawPig(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color skin = Hex(0xf6a8bc);
    Polygon(cr, {{-30, -22}, {-36, -46}, {-12, -34}}, Darker(skin, 0.08));
    Polygon(cr, {{30, -22}, {36, -46}, {12, -34}}, Darker(skin, 0.08));
    Blob(cr, 0, 0, 38, 35, skin);
    Cheeks(cr, 10, 24, 7);
    Eyes(cr, -10, 14, 5);
    Blob(cr, 0, 12, 16, 11, Hex(0xee8aa3));
    Nostrils(cr, 12, 6, 3, 5);
    Smile(cr, 28, 16);
}

void DrawBull(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color coat = Hex(0x5b3420);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 18, -24);
        cairo_curve_to(cr, side * 40, -22, side * 48, -34, side * 44, -50);
        cairo_curve_to(cr, side * 38, -38, side * 30, -34, side * 18, -34);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xf2e6c8), kLine, kStroke);
        Blob(cr, side * 34, -12, 11, 6, coat);
    }
    RoundedRect(cr, -28, -36, 56, 66, 24);
    FillAndOutline(cr, coat, kLine, kStroke);
    // The brows slope down towards the middle, from y = -22 to y = -16, which gives the frown.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 20, -22);
        cairo_line_to(cr, side * 6, -16);
        SetColor(cr, Hex(0x1a0f08));
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    }
    Eyes(cr, -8, 12, 4.5, Hex(0x8a1010));
    Blob(cr, 0, 22, 24, 15, Hex(0xa87454));
    Nostrils(cr, 20, 9, 3.5, 4.5);
    // The nose ring is stroked but not filled, so the muzzle stays visible through it. It must
    // follow the muzzle to lie on top.
    Ellipse(cr, 0, 32, 8, 7);
    SetColor(cr, Hex(0xe9b82a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawRabbit(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color fur = Hex(0xd6d3dc);
    for (const double side : {-1.0, 1.0}) {
        // The ears reach down to y = -2, below the top of the head, so the head painted next hides
        // where they end.
        Blob(cr, side * 12, -26, 8.5, 24, fur);
        FillEllipse(cr, side * 12, -24, 4, 17, Hex(0xf6b4c4));
    }
    Blob(cr, 0, 18, 30, 27, fur);
    Cheeks(cr, 26, 18, 6);
    Eyes(cr, 10, 11, 5);
    Polygon(cr, {{-4, 22}, {4, 22}, {0, 27}}, Hex(0xf07a98));
    cairo_rectangle(cr, -5, 31, 10, 8);
    FillAndOutline(cr, Hex(0xffffff), kLine, 1.4);
    Whiskers(cr, 27, 8, 20);
}

void DrawGoat(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color coat = Hex(0xeadfc8);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 8, -30);
        cairo_curve_to(cr, side * 14, -48, side * 30, -50, side * 34, -36);
        cairo_curve_to(cr, side * 26, -42, side * 18, -38, side * 16, -28);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x8c8276), kLine, kStroke);
        Blob(cr, side * 32, -14, 14, 6, coat);
    }
    cairo_move_to(cr, -24, -26);
    cairo_curve_to(cr, -26, 10, -14, 34, 0, 36);
    cairo_curve_to(cr, 14, 34, 26, 10, 24, -26);
    // The last curve ends on the starting point, so the outline is complete without
    // cairo_close_path.
    cairo_curve_to(cr, 12, -38, -12, -38, -24, -26);
    FillAndOutline(cr, coat, kLine, kStroke);
    Polygon(cr, {{-8, 32}, {8, 32}, {0, 52}}, Hex(0xb9a582));
    for (const double side : {-1.0, 1.0}) {
        FillCircle(cr, side * 11, -10, 6, Hex(0xf1d36a));
        Ellipse(cr, side * 11, -10, 6, 6);
        SetColor(cr, kLine);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        // Goat eyes get a flat bar as pupil, 8 wide and 3 high and centred on the eye, which is
        // why the shared Eyes helper is not used here.
        cairo_rectangle(cr, side * 11 - 4, -11.5, 8, 3);
        SetColor(cr, Hex(0x1a1a1a));
        cairo_fill(cr);
    }
    Nostrils(cr, 20, 5, 2.5, 3.5);
}

void DrawDuck(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    Blob(cr, 0, 30, 32, 18, Hex(0x9a5a3a));
    // The neck ring goes between body and head; the head covers its middle and leaves the ends
    // showing.
    FillEllipse(cr, 0, 13, 20, 5, Hex(0xffffff));
    Blob(cr, 0, -8, 28, 26, Hex(0x2f8a56));
    FillEllipse(cr, -6, -18, 8, 5, Hex(0x4fb878, 0.8));
    Eyes(cr, -14, 13, 4.5);
    cairo_move_to(cr, -22, 2);
    cairo_curve_to(cr, -24, 18, 24, 18, 22, 2);
    cairo_curve_to(cr, 10, -4, -10, -4, -22, 2);
    FillAndOutline(cr, Hex(0xf7a21c), kLine, kStroke);
    FillEllipse(cr, -6, 3, 2, 1.4, kLine);
    FillEllipse(cr, 6, 3, 2, 1.4, kLine);
}

void DrawSheep(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color wool = Hex(0xfbfbf6);
    // Twelve tufts, one every 30 degrees, are gathered in one path and painted together. The plain
    // disc of radius 34 that follows hides the outlines running through the middle, so only the
    // bumpy rim is left. The disc must therefore come after the outline and before the face.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        Ellipse(cr, std::cos(a) * 30, std::sin(a) * 28, 15, 15);
    }
    FillAndOutline(cr, wool, kLine, kStroke);
    FillCircle(cr, 0, 0, 34, wool);
    for (const double side : {-1.0, 1.0}) {
        Blob(cr, side * 24, -4, 11, 5.5, Hex(0x4a4a50));
    }
    Blob(cr, 0, 6, 17, 24, Hex(0x4a4a50));
    for (int i = 0; i < 4; ++i) {
        Blob(cr, -12 + i * 8, -22, 7, 7, wool);
    }
    Eyes(cr, 0, 7, 4.2);
    Nostrils(cr, 20, 4, 2, 2.5);
}

void DrawTurkey(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color bands[] = {Hex(0x8a4b22), Hex(0xd9822b), Hex(0xb23a28)};
    for (int ring = 0; ring < 3; ++ring) {
        for (int i = 0; i < 7; ++i) {
            // Seven feathers fan from just above the left horizontal (-2.89 radians) over straight
            // up (i = 3) to just above the right one (-0.25). The rings have lengths 46, 37 and
            // 28, and the longest is painted first so the shorter ones do not vanish behind it.
            const double a = -M_PI + 0.25 + i * (M_PI - 0.5) / 6;
            const double length = 46 - ring * 9;
            cairo_save(cr);
            cairo_translate(cr, 0, 14);
            cairo_rotate(cr, a);
            Ellipse(cr, length * 0.55, 0, length * 0.5, 8 - ring);
            // The finished path survives the restore, because cairo keeps it outside the saved
            // state. Only the turn is undone before painting, so each feather starts again from
            // the upright frame.
            cairo_restore(cr);
            FillAndOutline(cr, bands[ring], kLine, 1.6);
        }
    }
    Blob(cr, 0, 22, 20, 22, Hex(0x6b3a1c));
    Blob(cr, 0, -4, 11, 13, Hex(0x9fb6d6));
    Eyes(cr, -8, 5, 3.2);
    Polygon(cr, {{-4, -2}, {4, -2}, {0, 6}}, Hex(0xf3b12a));
    cairo_move_to(cr, 2, 2);
    cairo_curve_to(cr, 8, 8, 6, 16, 2, 18);
    SetColor(cr, Hex(0xd62a2a));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

namespace {

// A bird seen from the side, facing right: the rooster, the hen and (small and round) the chick.
struct BirdLook {
    // The looks are filled in by position, so reordering these fields would swap colours without
    // an error. `tail` is read only when longTail is set.
    Color body, wing, comb, tail;
    // A factor for the comb and the wattle, 1.5 for the rooster and 0.8 for the hen.
    double combSize;
    bool longTail;
};

void DrawSideBird(cairo_t* cr, const BirdLook& look) {
    if (look.longTail) {
        const Color tails[] = {look.tail, Hex(0x1f6b4a), look.tail};
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -18, 4);
            // The plumes share a root at (-18, 4) and end at (-30, -44), (-26, -34) and (-22,
            // -24), each one lower than the last.
            cairo_curve_to(cr, -40, -10 - i * 10, -44, -36 + i * 8, -30 + i * 4, -44 + i * 10);
            SetColor(cr, kLine);
            cairo_set_line_width(cr, 11);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The path is kept for a second, narrower stroke: colour 7 wide over dark 11 wide
            // leaves an outline of 2 units on each side.
            cairo_stroke_preserve(cr);
            SetColor(cr, tails[i]);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
    } else {
        Polygon(cr, {{-24, 2}, {-40, -18}, {-30, 14}}, look.body);
    }
    // Legs come before the body, which ends at y = 32 and so hides their tops at y = 28.
    Leg(cr, -4, 28, 44, Hex(0xe8a21c));
    Leg(cr, 8, 28, 44, Hex(0xe8a21c));
    Blob(cr, 0, 10, 28, 22, look.body);
    cairo_move_to(cr, -14, 4);
    cairo_curve_to(cr, -4, 24, 14, 22, 16, 8);
    cairo_curve_to(cr, 4, 12, -6, 8, -14, 4);
    FillAndOutline(cr, look.wing, kLine, 1.8);
    for (int i = 0; i < 3; ++i) {
        // The middle lobe stands higher by 4 times combSize: for the rooster the centres are at y
        // = -32, -38 and -32. The head follows and covers the lower part of the comb.
        Blob(cr, 14 + i * 6, -32 - (i == 1 ? 4 : 0) * look.combSize, 4.5 * look.combSize, 5 * look.combSize,
             look.comb);
    }
    Blob(cr, 20, -16, 14, 15, look.body);
    Polygon(cr, {{32, -18}, {44, -13}, {32, -9}}, Hex(0xf3b12a));
    Blob(cr, 30, -4, 3.5 * look.combSize, 5 * look.combSize, look.comb);
    FillCircle(cr, 24, -20, 3.6, Hex(0xffffff));
    FillCircle(cr, 25, -20, 2.2, kLine);
}

}  // namespace

void DrawRooster(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    DrawSideBird(cr, {Hex(0xc8452a), Hex(0x8a2a1a), Hex(0xe82020), Hex(0x1a3a6a), 1.5, true});
}

void DrawHen(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    DrawSideBird(cr, {Hex(0xf3ead8), Hex(0xd8c8a8), Hex(0xe83a3a), Hex(0xffffff), 0.8, false});
}

void DrawChick(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    // Half an egg shell under a round yellow chick.
    Leg(cr, -8, 24, 34, Hex(0xe8a21c));
    Leg(cr, 8, 24, 34, Hex(0xe8a21c));
    Blob(cr, 0, 6, 28, 26, Hex(0xffd83a));
    // The wings are painted over the sides of the body, and in a slightly darker yellow, so that
    // they stand out from it.
    Blob(cr, -24, 10, 8, 12, Hex(0xf7c62a));
    Blob(cr, 24, 10, 8, 12, Hex(0xf7c62a));
    Blob(cr, 0, -30, 4, 7, Hex(0xffd83a));
    Eyes(cr, -2, 10, 4.2);
    Polygon(cr, {{-6, 6}, {6, 6}, {0, 14}}, Hex(0xf08a1c));
    Cheeks(cr, 10, 17, 4.5);
}

void DrawTractor(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color paint = Hex(0xd8302a);
    cairo_rectangle(cr, 6, -44, 5, 22);
    FillAndOutline(cr, Hex(0x555555), kLine, 1.6);
    RoundedRect(cr, -32, -38, 30, 34, 3);
    FillAndOutline(cr, paint, kLine, kStroke);
    RoundedRect(cr, -28, -34, 22, 18, 2);
    FillAndOutline(cr, Hex(0xbfe6f6), kLine, 1.6);
    RoundedRect(cr, -34, -6, 78, 22, 6);
    FillAndOutline(cr, paint, kLine, kStroke);
    cairo_rectangle(cr, 4, -22, 38, 18);
    FillAndOutline(cr, paint, kLine, kStroke);
    // Each entry is centre x, centre y and radius. The hub and axle are fractions of the radius,
    // so the large wheel gets a hub of 11 and the small one of 7.
    for (const auto& [x, y, r] : {std::tuple{-20.0, 22.0, 22.0}, std::tuple{30.0, 28.0, 14.0}}) {
        Blob(cr, x, y, r, r, Hex(0x2b2b2b));
        Blob(cr, x, y, r * 0.5, r * 0.5, Hex(0xf2c12e));
        FillCircle(cr, x, y, r * 0.15, kLine);
    }
}

void DrawFarmer(cairo_t* cr, const Box& box, bool grownUp) {
    Frame frame(cr, box);
    const Color skin = Hex(0xf2c48d);
    // The shoulders go first so that the head overlaps them. The hat is left to the end because it
    // has to cover the top of the head.
    Blob(cr, 0, 50, 40, 20, Hex(0x3d6fb6));
    Blob(cr, 0, 6, 28, 32, skin);
    for (const double side : {-1.0, 1.0}) {
        Blob(cr, side * 28, 6, 6, 9, skin);
    }
    Eyes(cr, 0, 10, 4.5);
    Cheeks(cr, 14, 17, 6);
    FillEllipse(cr, 0, 12, 5, 4, Darker(skin, 0.15));
    if (grownUp) {
        cairo_move_to(cr, -14, 22);
        cairo_curve_to(cr, -6, 16, 6, 16, 14, 22);
        cairo_curve_to(cr, 6, 26, -6, 26, -14, 22);
        FillAndOutline(cr, Hex(0x8a5a2a), kLine, 1.4);
    }
    Smile(cr, 27, 10);
    // A straw hat with a red band.
    Blob(cr, 0, -20, 46, 10, Hex(0xf1cf62));
    cairo_move_to(cr, -22, -20);
    cairo_curve_to(cr, -22, -50, 22, -50, 22, -20);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf1cf62), kLine, kStroke);
    cairo_rectangle(cr, -22, -28, 44, 6);
    FillAndOutline(cr, Hex(0xd8302a), kLine, 1.4);
}

void DrawWindmill(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    Polygon(cr, {{-6, -20}, {6, -20}, {14, 48}, {-14, 48}}, Hex(0xb0b6bd));
    cairo_move_to(cr, -10, 20);
    cairo_line_to(cr, 10, 20);
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, 8, 0);
    SetColor(cr, kLine);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Eight blades 45 degrees apart, each traced in turned coordinates around the hub at (0, -24)
    // and painted after the restore. The count has to stay even for red and white to alternate all
    // the way round.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, -24);
        cairo_rotate(cr, i * M_PI / 4);
        cairo_move_to(cr, 4, -3);
        cairo_line_to(cr, 34, -7);
        cairo_line_to(cr, 34, 7);
        cairo_line_to(cr, 4, 3);
        cairo_close_path(cr);
        cairo_restore(cr);
        FillAndOutline(cr, i % 2 ? Hex(0xd8302a) : Hex(0xf4f4f4), kLine, 1.6);
    }
    // The hub has radius 6 and the blades begin 4 from its centre, so it must come after them to
    // hide their inner ends.
    Blob(cr, 0, -24, 6, 6, Hex(0x555555));
    Polygon(cr, {{26, -30}, {46, -36}, {46, -20}}, Hex(0xd8302a));
}

void DrawBarn(cairo_t* cr, const Box& box) {
    Frame frame(cr, box);
    const Color red = Hex(0xc2362b);
    Polygon(cr, {{-40, -6}, {-26, -34}, {26, -34}, {40, -6}, {40, 42}, {-40, 42}}, red);
    // One band for the roof edge: the points run along the outside from left to right, then back
    // along the inside.
    Polygon(cr, {{-46, -4}, {-28, -40}, {28, -40}, {46, -4}, {40, -2}, {24, -32}, {-24, -32}, {-40, -2}},
            Hex(0xf4f0e6));
    cairo_rectangle(cr, -18, 6, 36, 36);
    FillAndOutline(cr, Hex(0x8a2a20), kLine, kStroke);
    cairo_move_to(cr, -18, 6);
    cairo_line_to(cr, 18, 42);
    cairo_move_to(cr, 18, 6);
    cairo_line_to(cr, -18, 42);
    SetColor(cr, Hex(0xf4f0e6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, -8, -24, 16, 14);
    FillAndOutline(cr, Hex(0xf7d66a), kLine, 1.8);
}

// `breed` picks a row of the table directly and must be 0 to 3; a new coat needs a new row. The
// rows are filled by position, so the three flags have to keep their order.
void DrawDog(cairo_t* cr, const Box& box, int breed) {
    struct DogLook {
        Color fur, ears, muzzle;
        bool pointyEars, spots, tongue;
        Color iris;
    };
    const DogLook looks[] = {
        {Hex(0xc98a4a), Hex(0x6b3a1c), Hex(0xfaf3e6), false, false, false, Hex(0x2a1a12)},  // beagle
        {Hex(0xfafafa), Hex(0x222222), Hex(0xfafafa), false, true, false, Hex(0x2a1a12)},   // spotted
        {Hex(0xf0b54a), Hex(0xd89532), Hex(0xf8d99a), false, false, true, Hex(0x2a1a12)},   // golden
        {Hex(0x6f7680), Hex(0x4a5058), Hex(0xf4f4f4), true, false, false, Hex(0x3a8ad8)},   // husky
    };
    const DogLook& look = looks[breed];
    Frame frame(cr, box);
    for (const double side : {-1.0, 1.0}) {
        if (look.pointyEars) {
            Polygon(cr, {{side * 12, -24}, {side * 30, -46}, {side * 34, -12}}, look.ears);
        } else {
            cairo_save(cr);
            cairo_translate(cr, side * 30, 0);
            // The sign mirrors the tilt. At 0.25 radians the lower tip of each hanging ear swings
            // about 6 units outwards.
            cairo_rotate(cr, side * -0.25);
            Ellipse(cr, 0, 0, 11, 24);
            cairo_restore(cr);
            FillAndOutline(cr, look.ears, kLine, kStroke);
        }
    }
    Blob(cr, 0, 0, 30, 30, look.fur);
    if (look.spots) {
        // Each row is x, y and radius. All four lie wholly inside the head of radius 30, so no
        // clip is needed as there is for the cow.
        const double spots[][3] = {{-14, -16, 5}, {12, -20, 4}, {18, 4, 5}, {-20, 6, 3.5}};
        for (const auto& spot : spots) {
            FillCircle(cr, spot[0], spot[1], spot[2], Hex(0x222222));
        }
    }
    Blob(cr, 0, 16, 17, 13, look.muzzle);
    Eyes(cr, -6, 11, 5, look.iris);
    Blob(cr, 0, 8, 7, 5, Hex(0x1e1414));
    if (look.tongue) {
        Blob(cr, 0, 30, 6, 8, Hex(0xf06a84));
    }
    Smile(cr, 20, 12);
    cairo_rectangle(cr, -16, 30, 32, 6);
    FillAndOutline(cr, breed % 2 ? Hex(0x2a7fd8) : Hex(0xd8302a), kLine, 1.4);
}

// `coat` must be 0 to 3, as it indexes the table of looks. The flags add details between the fixed
// steps: stripes and white muzzle after the head but before the face, the scarf last so that it
// lies over everything.
void DrawCat(cairo_t* cr, const Box& box, int coat) {
    struct CatLook {
        Color fur, inner, iris;
        bool stripes, whiteMuzzle, scarf;
    };
    const CatLook looks[] = {
        {Hex(0xf29a3a), Hex(0xf7c2a0), Hex(0x5aa83a), true, false, false},   // ginger tabby
        {Hex(0x9aa2ad), Hex(0xf2b8c6), Hex(0xe8b82a), false, true, false},   // grey
        {Hex(0x2b2b33), Hex(0x5a4a58), Hex(0xf2d23a), false, false, false},  // black
        {Hex(0xfbfbfb), Hex(0xf6b4c4), Hex(0x3a8ad8), false, false, true},   // white, in a scarf
    };
    const CatLook& look = looks[coat];
    Frame frame(cr, box);
    for (const double side : {-1.0, 1.0}) {
        Polygon(cr, {{side * 8, -22}, {side * 28, -44}, {side * 32, -8}}, look.fur);
        Polygon(cr, {{side * 14, -22}, {side * 26, -36}, {side * 27, -14}}, look.inner);
    }
    Blob(cr, 0, 2, 34, 28, look.fur);
    if (look.stripes) {
        for (const double x : {-8.0, 0.0, 8.0}) {
            FillEllipse(cr, x, -20, 2.4, 6, Hex(0xb8602a));
        }
    }
    if (look.whiteMuzzle) {
        FillEllipse(cr, 0, 14, 16, 10, Hex(0xffffff));
    }
    for (const double side : {-1.0, 1.0}) {
        // The whole eye takes the iris colour, with a narrow upright slit as pupil, in place of
        // the round eyes the shared helper makes.
        Blob(cr, side * 13, -2, 6.5, 7, look.iris);
        FillEllipse(cr, side * 13, -2, 1.8, 5.5, Hex(0x111111));
    }
    Polygon(cr, {{-4, 8}, {4, 8}, {0, 13}}, Hex(0xf07a98));
    Smile(cr, 15, 10);
    Whiskers(cr, 12, 14, 22);
    if (look.scarf) {
        RoundedRect(cr, -26, 26, 52, 9, 4);
        FillAndOutline(cr, Hex(0xd8302a), kLine, 1.6);
        RoundedRect(cr, 10, 30, 9, 18, 3);
        FillAndOutline(cr, Hex(0xd8302a), kLine, 1.6);
    }
}

// Draws around (cx, cy), turned by `angle` in radians, clockwise on screen when positive. There is
// no Frame here, so all sizes and line widths are fractions of `length` and the cob looks alike at
// any size.
void DrawCorn(cairo_t* cr, double cx, double cy, double length, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double width = length * 0.36;
    Ellipse(cr, 0, -length * 0.06, width / 2, length * 0.42);
    FillAndOutline(cr, Hex(0xf6c52c), kLine, length * 0.03);
    cairo_save(cr);
    Ellipse(cr, 0, -length * 0.06, width / 2, length * 0.42);
    cairo_clip(cr);
    // For length 100 this gives ten rows from y = -46 to 35 and four kernels in each. The last
    // kernel of a row is centred near x = 21.5, outside the cob's half width of 18, so the clip
    // trims it to a sliver at the edge.
    for (double y = -length * 0.46; y < length * 0.4; y += length * 0.09) {
        for (double x = -width / 2; x < width / 2; x += width / 3.2) {
            FillEllipse(cr, x + width * 0.16, y, width * 0.12, length * 0.035, Hex(0xfbe07a));
        }
    }
    // Lifts the clip but keeps the position and angle, since the husk leaves spread beyond the
    // cob.
    cairo_restore(cr);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, length * 0.5);
        cairo_curve_to(cr, side * width * 0.9, length * 0.3, side * width * 0.7, -length * 0.1,
                       side * width * 0.2, -length * 0.2);
        cairo_curve_to(cr, side * width * 0.4, length * 0.1, side * width * 0.3, length * 0.3, 0,
                       length * 0.5);
        FillAndOutline(cr, Hex(0x5aa83a), kLine, length * 0.025);
    }
    cairo_restore(cr);
}

void DrawEgg(cairo_t* cr, double cx, double cy, double height, Color shell) {
    cairo_move_to(cr, cx, cy - height / 2);
    cairo_curve_to(cr, cx + height * 0.42, cy - height / 2, cx + height * 0.42, cy + height / 2, cx,
                   cy + height / 2);
    cairo_curve_to(cr, cx - height * 0.42, cy + height / 2, cx - height * 0.42, cy - height / 2, cx,
                   cy - height / 2);
    FillAndOutline(cr, shell, kLine, height * 0.05);
    FillEllipse(cr, cx - height * 0.12, cy - height * 0.18, height * 0.06, height * 0.11, Hex(0xffffff, 0.7));
}

}  // namespace jw::art
