/*
 * Paints the two tutorial mascots as layers of shapes, later ones covering earlier ones, so the
 * order of the calls decides what lies in front. MascotResources wraps each drawing function with
 * its path, note and the shared size, and the figure is painted when the resource's draw is
 * called. Paired parts are mirrored about x = 100, with side taking -1 and 1.
 */
#include "tools/art/Backgrounds.h"
#include "tools/art/FarmAnimals.h"
#include "tools/art/Flora.h"

#include <cmath>

namespace jw::art {

namespace {

// A new size here does not rescale the figures: they are drawn in fixed coordinates centred on x =
// 100, down to about y = 300.
constexpr int kMascotWidth = 200;
constexpr int kMascotHeight = 300;
const Color kLine = Hex(0x2a1e18);

void Outlined(cairo_t* cr, Color fill) {
    FillAndOutline(cr, fill, kLine, 3);
}

void DrawPanda(cairo_t* cr) {
    const Color black = Hex(0x26262c), white = Hex(0xfbfbf6);
    DrawBambooStalk(cr, 160, 90, 290, 12, Hex(0x4aa04a));
    DrawLeaf(cr, 160, 110, 40, 8, -0.6, Hex(0x3a8a3a));
    Ellipse(cr, 100, 225, 68, 70);
    Outlined(cr, white);
    Ellipse(cr, 100, 200, 62, 16);
    Outlined(cr, Hex(0xd8302a));
    // Feet, arms and ears come before the head, so the head hides the lower part of the ears.
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cr, 100 + side * 46, 276, 26, 18);
        Outlined(cr, black);
        Ellipse(cr, 100 + side * 56, 225, 16, 32);
        Outlined(cr, black);
        Ellipse(cr, 100 + side * 44, 50, 20, 20);
        Outlined(cr, black);
    }
    Ellipse(cr, 100, 100, 64, 58);
    Outlined(cr, white);
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 100 + side * 24, 96);
        cairo_rotate(cr, side * 0.5);
        Ellipse(cr, 0, 0, 14, 19);
        // Restoring before the fill keeps the tilted patch, because cairo stores path points
        // already transformed.
        cairo_restore(cr);
        SetColor(cr, black);
        cairo_fill(cr);
        FillCircle(cr, 100 + side * 22, 94, 6, white);
        FillCircle(cr, 100 + side * 21, 95, 3.5, kLine);
        FillCircle(cr, 100 + side * 40, 122, 8, Hex(0xf48aa0, 0.5));
    }
    FillEllipse(cr, 100, 118, 9, 6, black);
    cairo_move_to(cr, 88, 130);
    cairo_curve_to(cr, 94, 138, 106, 138, 112, 130);
    SetColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawFarmerBoy(cairo_t* cr) {
    const Color skin = Hex(0xf6c896), denim = Hex(0x3a6ab8);
    for (const double side : {-1.0, 1.0}) {
        cairo_rectangle(cr, 100 + side * 22 - 14, 240, 28, 48);
        Outlined(cr, denim);
        Ellipse(cr, 100 + side * 24, 290, 20, 9);
        Outlined(cr, Hex(0x5a3418));
    }
    RoundedRect(cr, 48, 150, 104, 100, 24);
    Outlined(cr, Hex(0xd8302a));
    // The checks of the shirt.
    cairo_save(cr);
    RoundedRect(cr, 48, 150, 104, 100, 24);
    cairo_clip(cr);
    SetColor(cr, Hex(0x8a1a1a, 0.5));
    for (double x = 52; x < 152; x += 16) {
        cairo_rectangle(cr, x, 150, 5, 100);
    }
    for (double y = 156; y < 250; y += 16) {
        cairo_rectangle(cr, 48, y, 104, 5);
    }
    // All stripes are filled as one path, so the half-transparent red is no darker where they
    // cross. The clip cuts the last upright one, x 148 to 153, at the shirt's edge of 152.
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRect(cr, 64, 186, 72, 70, 10);
    Outlined(cr, denim);
    for (const double side : {-1.0, 1.0}) {
        FillCircle(cr, 100 + side * 26, 196, 5, Hex(0xf2c12e));
    }
    // One arm waves hello.
    cairo_move_to(cr, 150, 170);
    cairo_line_to(cr, 182, 120);
    SetColor(cr, kLine);
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same line is stroked twice, 22 wide in the outline colour and 16 wide in red, which
    // leaves a rim of 3 units on each side.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xd8302a));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    Ellipse(cr, 184, 110, 13, 14);
    Outlined(cr, skin);
    DrawFarmer(cr, Box{25, 20, 150, 150}, false);
    // A new generator with seed 9 gives the same freckles at each painting; odd i goes right of
    // the centre, even i left, 16 to 26 units out.
    Scatter freckles(9);
    for (int i = 0; i < 8; ++i) {
        FillCircle(cr, 100 + (i % 2 ? 1 : -1) * freckles.Between(16, 26), 104 + freckles.Between(-4, 6), 1.6,
                   Hex(0xb8703a));
    }
}

Resource Mascot(const std::string& path, const std::string& note, void (*draw)(cairo_t*)) {
    Resource mascot;
    mascot.path = path;
    mascot.group = "backgrounds";
    mascot.width = kMascotWidth;
    mascot.height = kMascotHeight;
    mascot.note = note;
    mascot.draw = draw;
    return mascot;
}

}  // namespace

ResourceList MascotResources() {
    return {
        Mascot("Mascots/Classic", "tutorial mascot of the classic look: a panda with bamboo", DrawPanda),
        Mascot("Mascots/Barnyard", "tutorial mascot of the barnyard look: the farmer boy", DrawFarmerBoy)};
}

}  // namespace jw::art
