/*
 * Builds the list of 32 by 32 pictures whose paths start with "Particles/", each pairing a path
 * and a note with a function that draws on a cairo context. Nothing is painted while the list is
 * made: ParticleResources stores the drawing calls, and they run when a resource's draw member is
 * called. The shape helpers share one square canvas, and those with a glow lay it first so that
 * the shape covers it.
 */
#include "tools/art/Flora.h"
#include "tools/art/Interface.h"

#include <cmath>

namespace jw::art {

namespace {

constexpr double kSize = 32;
constexpr double kMid = kSize / 2;

void Glow(cairo_t* cr, Color color) {
    FillRadialGlow(cr, kMid, kMid, kMid, Mix(color, Hex(0xffffff), 0.5), Hex(0xffffff, 0));
}

void Spark(cairo_t* cr, Color color) {
    // The outer colour keeps the same red, green and blue at zero alpha, so the halo thins out
    // without shifting in hue.
    FillRadialGlow(cr, kMid, kMid, kMid, Color{color.r, color.g, color.b, 0.6},
                   Color{color.r, color.g, color.b, 0});
    StarPath(cr, kMid, kMid, 14, 3, 4);
    SetColor(cr, Mix(color, Hex(0xffffff), 0.45));
    cairo_fill(cr);
    FillCircle(cr, kMid, kMid, 3, Hex(0xffffff));
}

void Ring(cairo_t* cr, Color color) {
    Glow(cr, color);
    cairo_arc(cr, kMid, kMid, 10, 0, 2 * M_PI);
    SetColor(cr, color);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void Flame(cairo_t* cr, Color color) {
    Glow(cr, color);
    // Two curves mirrored about the centre line make the drop: down the right side from y = 3 to
    // 29, then back up the left side to the start, which closes the outline.
    cairo_move_to(cr, kMid, 3);
    cairo_curve_to(cr, kMid + 14, 14, kMid + 10, 29, kMid, 29);
    cairo_curve_to(cr, kMid - 10, 29, kMid - 14, 14, kMid, 3);
    SetColor(cr, color);
    cairo_fill(cr);
    FillEllipse(cr, kMid, 21, 4, 6, Hex(0xffe27a));
}

void Wisp(cairo_t* cr, Color color) {
    SetColor(cr, color);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The gusts sit at y = 9, 16 and 23 and shorten from both ends: x runs from 3 to 29, then
        // 5 to 26, then 7 to 23.
        const double y = 9 + i * 7;
        cairo_move_to(cr, 3 + i * 2, y);
        cairo_curve_to(cr, 12, y - 5, 20, y + 5, 29 - i * 3, y);
    }
    // Stroking here empties the path. Otherwise cairo_arc would join the curl to the end of the
    // last gust with a straight line.
    cairo_stroke(cr);
    cairo_arc(cr, 25, 10, 4, M_PI, 2.5 * M_PI);
    cairo_stroke(cr);
}

void Sleep(cairo_t* cr) {
    // The letters shrink as they climb to the right: size 14 at (10, 22), 10 at (17, 15) and 7 at
    // (24, 8).
    const double sizes[] = {14, 10, 7};
    for (int i = 0; i < 3; ++i) {
        TextStyle letter{"DejaVu Sans", sizes[i], true, Hex(0x8ab8f8)};
        letter.outline = 2;
        letter.outlineColor = Hex(0x1a2a5a);
        DrawText(cr, "Z", 10 + i * 7, 22 - i * 7, 0, 0, letter);
    }
}

void Flake(cairo_t* cr, Color color) {
    Glow(cr, color);
    DrawSnowflake(cr, kMid, kMid, 12, Mix(color, Hex(0xffffff), 0.3), 2.2);
}

Resource Particle(const std::string& name, const std::string& note, std::function<void(cairo_t*)> draw) {
    Resource sprite;
    sprite.path = "Particles/" + name;
    sprite.group = "interface";
    sprite.width = int(kSize);
    sprite.height = int(kSize);
    sprite.note = note;
    sprite.draw = std::move(draw);
    return sprite;
}

}  // namespace

ResourceList ParticleResources() {
    ResourceList list = {
        Particle("bamboo", "bamboo pair: green leaf",
                 [](cairo_t* cr) { DrawLeaf(cr, 4, 26, 28, 7, -0.8, Hex(0x4ab84a)); }),
        Particle("circle", "circle pair: blue ring", [](cairo_t* cr) { Ring(cr, Hex(0x3a7ae8)); }),
        Particle("character", "character pair: gold spark", [](cairo_t* cr) { Spark(cr, Hex(0xf2c22a)); }),
        Particle("dragon_red", "red dragon pair: flame", [](cairo_t* cr) { Flame(cr, Hex(0xe8302a)); }),
        Particle("dragon_green", "green dragon pair: jade spark",
                 [](cairo_t* cr) { Spark(cr, Hex(0x2ab86a)); }),
        Particle("dragon_white", "white dragon pair: white glow",
                 [](cairo_t* cr) { Spark(cr, Hex(0xe8f0ff)); }),
        Particle("flower", "flower pair: petal",
                 [](cairo_t* cr) { DrawBlossom(cr, kMid, kMid, 13, Hex(0xf58ab0), Hex(0xf6d24a)); }),
        Particle("season", "season pair: maple leaf",
                 [](cairo_t* cr) { DrawMapleLeaf(cr, kMid, kMid + 1, 14, 0.3, Hex(0xef8a22)); }),
        Particle("wind", "wind pair: gust", [](cairo_t* cr) { Wisp(cr, Hex(0xd8eef8)); }),
        Particle("sleep", "touch on a blocked tile: sleepy Z", Sleep),
    };
    const std::pair<const char*, std::uint32_t> christmas[] = {{"red", 0xe8302a},
                                                               {"blue", 0x3a7ae8},
                                                               {"green", 0x2ab84a},
                                                               {"yellow", 0xf2c22a},
                                                               {"purple", 0xa04ae8}};
    // The colour is captured by value because the lambdas outlive this loop. Each colour adds two
    // entries, such as christmas_red and christmas_red_star, so the five colours add ten to the
    // ten above.
    for (const auto& [name, color] : christmas) {
        list.push_back(Particle(std::string("christmas_") + name,
                                std::string("Christmas pair: ") + name + " snowflake",
                                [color](cairo_t* cr) { Flake(cr, Hex(color)); }));
        list.push_back(Particle(std::string("christmas_") + name + "_star",
                                std::string("Christmas pair: ") + name + " star",
                                [color](cairo_t* cr) { Spark(cr, Hex(color)); }));
    }
    return list;
}

}  // namespace jw::art
