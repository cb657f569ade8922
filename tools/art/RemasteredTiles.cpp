#include "tools/art/RemasteredTiles.h"

#include "tools/art/ClassicTiles.h"
#include "tools/art/TileKinds.h"

#include <cmath>

namespace jw::art {

namespace {

// The face of a modelled tile is a little narrower than a flat one: its edge is part of the model.
constexpr int kFaceWidth = 56;
constexpr int kFaceHeight = 78;
constexpr int kTableWidth = 480;
constexpr int kTableHeight = 270;

void DrawModelledFace(cairo_t* cr, const TileKind& kind) {
    // Ivory, a shade warmer towards the edges, as a slightly domed face catches less light there.
    cairo_pattern_t* dome = cairo_pattern_create_radial(
        kFaceWidth / 2.0, kFaceHeight / 2.0, 4, kFaceWidth / 2.0, kFaceHeight / 2.0, kFaceHeight * 0.62);
    const Color middle = Hex(0xfdf8ea), edge = Hex(0xeee3c8);
    cairo_pattern_add_color_stop_rgb(dome, 0, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(dome, 1, edge.r, edge.g, edge.b);
    cairo_rectangle(cr, 0, 0, kFaceWidth, kFaceHeight);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    DrawClassicFace(cr, Box{0, 0, kFaceWidth, kFaceHeight}, kind);
}

// Felt: the cloth's colour with a fine weave of lighter and darker flecks and a soft shade towards the
// corners, where the lamp over the table reaches less.
void DrawCloth(cairo_t* cr, Color cloth, std::uint32_t seed) {
    cairo_rectangle(cr, 0, 0, kTableWidth, kTableHeight);
    SetColor(cr, cloth);
    cairo_fill(cr);
    Scatter scatter(seed);
    for (int fleck = 0; fleck < 9000; ++fleck) {
        const double x = scatter.Between(0, kTableWidth), y = scatter.Between(0, kTableHeight);
        const bool light = scatter.Next() < 0.5;
        const Color shade = light ? Lighter(cloth, 0.12) : Darker(cloth, 0.12);
        SetColor(cr, {shade.r, shade.g, shade.b, 0.35});
        cairo_rectangle(cr, x, y, 0.7, 0.7);
        cairo_fill(cr);
    }
    cairo_pattern_t* lamp =
        cairo_pattern_create_radial(kTableWidth / 2.0, kTableHeight * 0.45, 20, kTableWidth / 2.0,
                                    kTableHeight * 0.45, kTableWidth * 0.62);
    cairo_pattern_add_color_stop_rgba(lamp, 0, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(lamp, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(lamp, 1, 0, 0, 0, 0.32);
    cairo_rectangle(cr, 0, 0, kTableWidth, kTableHeight);
    cairo_set_source(cr, lamp);
    cairo_fill(cr);
    cairo_pattern_destroy(lamp);
}

void DrawWood(cairo_t* cr) {
    FillVerticalGradient(cr, 0, 0, kTableWidth, kTableHeight, Hex(0x7a4a26), Hex(0x5c3519));
    Scatter scatter(41);
    // The grain runs across the table in long, gently waving lines.
    for (int line = 0; line < 70; ++line) {
        const double y0 = scatter.Between(0, kTableHeight);
        const double phase = scatter.Between(0, 6.3);
        const double amplitude = scatter.Between(0.5, 2.5);
        cairo_move_to(cr, 0, y0);
        for (double x = 0; x <= kTableWidth; x += 6)
            cairo_line_to(cr, x, y0 + amplitude * std::sin(x / 47 + phase));
        const bool dark = scatter.Next() < 0.6;
        SetColor(cr, dark ? Hex(0x3f220e, 0.35) : Hex(0x9a6436, 0.3));
        cairo_set_line_width(cr, scatter.Between(0.4, 1.4));
        cairo_stroke(cr);
    }
}

Resource TableResource(const std::string& name, std::function<void(cairo_t*)> draw, const std::string& note) {
    Resource table;
    table.path = "Backgrounds/Remastered/" + name;
    table.group = "tiles-remastered";
    table.width = kTableWidth;
    table.height = kTableHeight;
    table.draw = std::move(draw);
    table.note = note;
    return table;
}

}  // namespace

ResourceList RemasteredTileResources() {
    return TileFaceResources("Remastered", "tiles-remastered", kFaceWidth, kFaceHeight, DrawModelledFace);
}

ResourceList TableTopResources() {
    return {
        TableResource(
            "TableRed", [](cairo_t* cr) { DrawCloth(cr, Hex(0x8e1c22), 11); }, "red table cloth"),
        TableResource(
            "TableBlue", [](cairo_t* cr) { DrawCloth(cr, Hex(0x1d3f7a), 12); }, "blue table cloth"),
        TableResource(
            "TableGreen", [](cairo_t* cr) { DrawCloth(cr, Hex(0x1f6a3c), 13); }, "green table cloth"),
        TableResource("TableWood", DrawWood, "bare wooden table"),
    };
}

}  // namespace jw::art
