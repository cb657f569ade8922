/*
 * Paints plants, snow, sun and clouds onto a cairo context as vector paths. Each function works
 * its shape out from fractions of the size it is given, so the proportions hold at any scale.
 * Parts of one color are often gathered into a single path and painted by one call, and later
 * parts cover earlier ones. Functions that move or rotate the context put it back, while others
 * can leave color and line settings changed.
 */
#include "tools/art/Flora.h"

#include <cmath>

namespace jw::art {

// For radius 100 the petal circles have radius 50 and sit 55 from the centre, so neighbors overlap
// and the flower reaches 105. The dots are turned a further 36 degrees, which puts them between
// the petals, just outside the heart.
void DrawBlossom(cairo_t* cr, double cx, double cy, double radius, Color petals, Color heart, double turn) {
    for (int i = 0; i < 5; ++i) {
        const double angle = turn + i * 2 * M_PI / 5;
        Ellipse(cr, cx + std::cos(angle) * radius * 0.55, cy + std::sin(angle) * radius * 0.55, radius * 0.5,
                radius * 0.5);
    }
    FillAndOutline(cr, petals, Darker(petals, 0.35), radius * 0.08);
    FillCircle(cr, cx, cy, radius * 0.28, heart);
    for (int i = 0; i < 5; ++i) {
        const double angle = turn + M_PI / 5 + i * 2 * M_PI / 5;
        FillCircle(cr, cx + std::cos(angle) * radius * 0.38, cy + std::sin(angle) * radius * 0.38,
                   radius * 0.07, Darker(heart, 0.3));
    }
}

// The leaf starts at (x, y) and its tip lies `length` away along `angle`. The curves bulge to only
// about 0.68 of `width` on either side, so width 10 gives a leaf about 13.5 across.
void DrawLeaf(cairo_t* cr, double x, double y, double length, double width, double angle, Color fill) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width, length * 0.7, -width * 0.8, length, 0);
    cairo_curve_to(cr, length * 0.7, width * 0.8, length * 0.3, width, 0, 0);
    cairo_close_path(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_move_to(cr, length * 0.05, 0);
    cairo_line_to(cr, length * 0.9, 0);
    SetColor(cr, Darker(fill, 0.3));
    cairo_set_line_width(cr, width * 0.15);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawPetalRing(cairo_t* cr, double cx, double cy, double length, double width, int count, Color fill,
                   double turn) {
    for (int i = 0; i < count; ++i) {
        const double angle = turn + i * 2 * M_PI / count;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        Ellipse(cr, length / 2, 0, length / 2, width / 2);
        // The path is not part of the state cairo_save keeps, so the petal survives this restore
        // and is painted without the rotation in force. A count of zero skips the loop and with it
        // the division.
        cairo_restore(cr);
        FillAndOutline(cr, fill, Darker(fill, 0.3), width * 0.12);
    }
}

// Angle 0 points the leaf up, because y grows downward. With size 100 the top arm ends at (0,
// -100), the lower two end about 25 below the centre, and the stalk runs on to 75.
void DrawMapleLeaf(cairo_t* cr, double cx, double cy, double size, double angle, Color fill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Five lobes: long upper three, short lower two, each a pointed arm.
    const double lobes[][2] = {{-M_PI / 2, 1.0},
                               {-M_PI / 2 - 0.95, 0.85},
                               {-M_PI / 2 + 0.95, 0.85},
                               {M_PI / 2 + 1.1, 0.55},
                               {M_PI / 2 - 1.1, 0.55}};
    for (const auto& lobe : lobes) {
        const double a = lobe[0];
        const double r = lobe[1] * size;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a - 0.35) * r * 0.6, std::sin(a - 0.35) * r * 0.6);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        cairo_line_to(cr, std::cos(a + 0.35) * r * 0.6, std::sin(a + 0.35) * r * 0.6);
        cairo_close_path(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -size * 0.6);
    cairo_line_to(cr, 0, size * 0.75);
    SetColor(cr, Darker(fill, 0.4));
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawSnowflake(cairo_t* cr, double cx, double cy, double radius, Color color, double lineWidth) {
    SetColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * radius, cy + dy * radius);
        for (const double along : {0.45, 0.72}) {
            const double bx = cx + dx * radius * along, by = cy + dy * radius * along;
            const double branch = radius * 0.28;
            for (const double side : {-0.7, 0.7}) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(a + side) * branch, by + std::sin(a + side) * branch);
            }
        }
    }
    // One stroke for all arms and twigs keeps a translucent color even where the lines cross.
    cairo_stroke(cr);
}

void DrawSun(cairo_t* cr, double cx, double cy, double radius, Color core, Color rays) {
    StarPath(cr, cx, cy, radius * 1.55, radius * 1.05, 12);
    SetColor(cr, rays);
    cairo_fill(cr);
    FillCircle(cr, cx, cy, radius, core);
}

void DrawBambooStalk(cairo_t* cr, double x, double top, double bottom, double width, Color fill) {
    const double segment = width * 3.2;
    // With width 10 and top 0 the first piece spans 0 to 29.5 and its dark joint 29 to 32, where
    // the next piece starts. Width must be positive, or y would never reach bottom.
    for (double y = top; y < bottom; y += segment) {
        const double end = std::min(y + segment - width * 0.25, bottom);
        RoundedRect(cr, x - width / 2, y, width, end - y, width * 0.25);
        SetColor(cr, fill);
        cairo_fill(cr);
        cairo_rectangle(cr, x - width * 0.3, y + width * 0.3, width * 0.18, end - y - width * 0.6);
        SetColor(cr, Lighter(fill, 0.35));
        cairo_fill(cr);
        cairo_rectangle(cr, x - width * 0.6, end - width * 0.05, width * 1.2, width * 0.3);
        SetColor(cr, Darker(fill, 0.35));
        cairo_fill(cr);
    }
}

void DrawPine(cairo_t* cr, double cx, double baseY, double height, Color fill, Color snow) {
    cairo_rectangle(cr, cx - height * 0.04, baseY - height * 0.12, height * 0.08, height * 0.12);
    SetColor(cr, Hex(0x5a3a22));
    cairo_fill(cr);
    // Tiers go from bottom to top so that each covers the tip of the one below. At height 100 they
    // start 10, 35 and 60 above the ground, and the last tip stands at 105.
    for (int tier = 0; tier < 3; ++tier) {
        const double tierBottom = baseY - height * (0.1 + tier * 0.25);
        const double tierTop = tierBottom - height * 0.45;
        const double half = height * (0.36 - tier * 0.08);
        cairo_move_to(cr, cx, tierTop);
        cairo_line_to(cr, cx + half, tierBottom);
        cairo_line_to(cr, cx - half, tierBottom);
        cairo_close_path(cr);
        SetColor(cr, Darker(fill, tier * 0.05));
        cairo_fill(cr);
        // A snow color with zero alpha leaves the caps out.
        if (snow.a > 0) {
            cairo_move_to(cr, cx, tierTop);
            cairo_line_to(cr, cx + half * 0.45, tierTop + height * 0.2);
            cairo_line_to(cr, cx, tierTop + height * 0.16);
            cairo_line_to(cr, cx - half * 0.45, tierTop + height * 0.2);
            cairo_close_path(cr);
            SetColor(cr, snow);
            cairo_fill(cr);
        }
    }
}

void DrawCloud(cairo_t* cr, double cx, double cy, double size, Color fill) {
    const double puffs[][3] = {
        {-0.6, 0.1, 0.35}, {-0.2, -0.15, 0.45}, {0.3, -0.1, 0.4}, {0.65, 0.12, 0.3}, {0.05, 0.15, 0.4}};
    // The circles overlap in one path, so a translucent fill shows no seams. For size 100 the
    // cloud spans 95 to each side.
    for (const auto& puff : puffs) {
        Ellipse(cr, cx + puff[0] * size, cy + puff[1] * size, puff[2] * size, puff[2] * size);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
}

}  // namespace jw::art
