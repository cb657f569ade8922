/*
 * Draws the symbols for the game's buttons as cairo paths in a square of 100 units centred on (50,
 * 50); the transform in force decides where and how large they appear. DrawGlyph splits an on/off
 * ending from the name, DrawBase sets the colour and runs the matching symbol function, and
 * DrawGlyph then adds the bar for "off". Most symbol functions paint with whatever colour is
 * already set, so they rely on DrawBase having set it. Those that switch colours themselves put
 * the symbol's colour back before returning.
 */
#include "tools/art/Icons.h"

#include "tools/art/Flora.h"

#include <cmath>
#include <map>

namespace jw::art {

namespace {

// Strokes the current path with round ends and corners, then leaves the path empty, so a shape
// needed twice must be built again. The width is in drawing units and shrinks with the transform:
// 8 becomes 6.4 under a scale of 0.8.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Adds a closed polygon without painting it, so several can share one fill. The new sub-path makes
// the first cairo_line_to act as a move; without it the polygon would be tied to the previous
// current point.
void Path(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points) {
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A circular arrow from angle `from` to `to` (clockwise when to > from) with its head at the end.
void CircleArrow(cairo_t* cr, double from, double to, double radius) {
    // cairo_arc adds full turns to an end angle that is below its start, so a falling angle needs
    // the negative variant to run anticlockwise.
    if (to > from) {
        cairo_arc(cr, 50, 50, radius, from, to);
    } else {
        cairo_arc_negative(cr, 50, 50, radius, from, to);
    }
    Stroke(cr, 10);
    const double x = 50 + radius * std::cos(to), y = 50 + radius * std::sin(to);
    // The direction of travel at the arc's end is a quarter turn from the radius, ahead or behind
    // depending on the sense of rotation.
    const double along = to > from ? to + M_PI / 2 : to - M_PI / 2;
    const double ax = std::cos(along), ay = std::sin(along);
    const double nx = std::cos(to), ny = std::sin(to);
    // The head's point lies 14 units ahead along the travel direction and its base reaches 12
    // units to both sides along the radius. For undo the arc ends near (23.4, 58.7) at the left,
    // and the point lands near (27.7, 72), facing down.
    Path(cr, {{x + ax * 14, y + ay * 14}, {x + nx * 12, y + ny * 12}, {x - nx * 12, y - ny * 12}});
    cairo_fill(cr);
}

void Play(cairo_t* cr) {
    Path(cr, {{34, 22}, {78, 50}, {34, 78}});
    cairo_fill(cr);
}

void SpeedPlay(cairo_t* cr) {
    Path(cr, {{18, 26}, {50, 50}, {18, 74}});
    Path(cr, {{50, 26}, {82, 50}, {50, 74}});
    cairo_fill(cr);
}

void Trophy(cairo_t* cr) {
    cairo_move_to(cr, 28, 20);
    cairo_line_to(cr, 72, 20);
    cairo_curve_to(cr, 72, 48, 62, 58, 50, 58);
    cairo_curve_to(cr, 38, 58, 28, 48, 28, 20);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
        cairo_arc(cr, 50 + side * 24, 34, 10, 0, 2 * M_PI);
        // Ends the first handle's sub-path; otherwise the second arc would begin with a line
        // across the cup from (36, 34) to (84, 34).
        cairo_new_sub_path(cr);
    }
    Stroke(cr, 6);
    cairo_rectangle(cr, 45, 56, 10, 14);
    cairo_rectangle(cr, 32, 70, 36, 10);
    cairo_fill(cr);
}

void Book(cairo_t* cr) {
    // The two pages are mirror images about the spine at x = 50 and are filled together.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50, 30);
        cairo_curve_to(cr, 50 + side * 12, 22, 50 + side * 26, 22, 50 + side * 36, 26);
        cairo_line_to(cr, 50 + side * 36, 76);
        cairo_curve_to(cr, 50 + side * 26, 72, 50 + side * 12, 72, 50, 80);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void Palette(cairo_t* cr, Color color) {
    cairo_move_to(cr, 50, 16);
    cairo_curve_to(cr, 90, 16, 92, 60, 76, 64);
    cairo_curve_to(cr, 62, 68, 72, 84, 50, 84);
    cairo_curve_to(cr, 22, 84, 12, 60, 16, 44);
    cairo_curve_to(cr, 20, 26, 34, 16, 50, 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    const Color dots[] = {Hex(0xe83a3a), Hex(0xf2cf3a), Hex(0x3aa84a), Hex(0x3a7ad8)};
    const double spots[][2] = {{34, 36}, {52, 28}, {70, 38}, {30, 58}};
    for (int i = 0; i < 4; ++i) {
        FillCircle(cr, spots[i][0], spots[i][1], 7, dots[i]);
    }
    // The dots were filled in their own colours, so the symbol's colour is set again for whatever
    // is drawn next.
    SetColor(cr, color);
}

void Diamond(cairo_t* cr) {
    Path(cr, {{30, 24}, {70, 24}, {86, 42}, {50, 84}, {14, 42}});
    cairo_fill(cr);
}

void Trash(cairo_t* cr) {
    cairo_rectangle(cr, 20, 24, 60, 8);
    cairo_rectangle(cr, 40, 16, 20, 8);
    Path(cr, {{26, 36}, {74, 36}, {68, 84}, {32, 84}});
    cairo_fill(cr);
}

void Power(cairo_t* cr) {
    // The arc stops 0.7 radians short of the top on both sides, leaving a gap of about 80 degrees
    // for the upright bar. Stroking it before the bar starts keeps the two from being joined.
    cairo_arc(cr, 50, 54, 28, -M_PI / 2 + 0.7, 3 * M_PI / 2 - 0.7);
    Stroke(cr, 10);
    cairo_move_to(cr, 50, 16);
    cairo_line_to(cr, 50, 50);
    Stroke(cr, 10);
}

// The keyhole is painted over the shield in the hole colour, not cut out of it, which is why this
// symbol takes two colours.
void Shield(cairo_t* cr, Color color, Color hole) {
    cairo_move_to(cr, 50, 12);
    cairo_line_to(cr, 82, 24);
    cairo_curve_to(cr, 82, 56, 70, 76, 50, 88);
    cairo_curve_to(cr, 30, 76, 18, 56, 18, 24);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    FillCircle(cr, 50, 44, 9, hole);
    Path(cr, {{45, 48}, {55, 48}, {58, 66}, {42, 66}});
    SetColor(cr, hole);
    cairo_fill(cr);
    SetColor(cr, color);
}

void Share(cairo_t* cr) {
    cairo_move_to(cr, 70, 26);
    cairo_line_to(cr, 30, 50);
    cairo_line_to(cr, 70, 74);
    Stroke(cr, 7);
    // The discs come after the lines to cover their ends, and are filled one at a time so that no
    // line links one arc to the next.
    for (const auto& [x, y] : {std::pair{70.0, 26.0}, std::pair{30.0, 50.0}, std::pair{70.0, 74.0}}) {
        cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Pause(cairo_t* cr) {
    RoundedRect(cr, 28, 22, 15, 56, 4);
    RoundedRect(cr, 57, 22, 15, 56, 4);
    cairo_fill(cr);
}

void Bulb(cairo_t* cr) {
    // Sweeps 252 degrees over the top from lower left to lower right; the two lines and the
    // closing edge then form the neck.
    cairo_arc(cr, 50, 42, 24, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, 62, 70);
    cairo_line_to(cr, 38, 70);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, 38, 74, 24, 6, 2);
    RoundedRect(cr, 41, 82, 18, 6, 3);
    cairo_fill(cr);
}

void Shuffle(cairo_t* cr) {
    cairo_move_to(cr, 16, 30);
    cairo_curve_to(cr, 44, 30, 52, 70, 76, 70);
    cairo_move_to(cr, 16, 70);
    cairo_curve_to(cr, 44, 70, 52, 30, 76, 30);
    Stroke(cr, 9);
    // The heads start at x = 72, before the curves end at 76, so they hide the round line ends.
    Path(cr, {{72, 18}, {90, 30}, {72, 42}});
    Path(cr, {{72, 58}, {90, 70}, {72, 82}});
    cairo_fill(cr);
}

void Frame(cairo_t* cr) {
    RoundedRect(cr, 14, 22, 72, 56, 6);
    Stroke(cr, 8);
    Path(cr, {{22, 72}, {42, 46}, {56, 62}, {64, 54}, {78, 72}});
    cairo_fill(cr);
    cairo_arc(cr, 66, 38, 7, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Letter(cairo_t* cr, const char* text, Color color, double size) {
    TextStyle style{"DejaVu Sans", size, true, color};
    DrawText(cr, text, 50, 52, 0, 0, style);
}

void Note(cairo_t* cr) {
    cairo_move_to(cr, 40, 70);
    cairo_line_to(cr, 40, 22);
    cairo_line_to(cr, 76, 14);
    cairo_line_to(cr, 76, 62);
    Stroke(cr, 8);
    Ellipse(cr, 30, 72, 12, 9);
    Ellipse(cr, 66, 64, 12, 9);
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 18, 36, 10);
    cairo_fill(cr);
}

void Speaker(cairo_t* cr) {
    Path(cr, {{14, 38}, {32, 38}, {54, 18}, {54, 82}, {32, 62}, {14, 62}});
    cairo_fill(cr);
    // Each wave is stroked by itself; in a shared path the second arc would be linked to the
    // first.
    for (const double r : {16.0, 30.0}) {
        cairo_arc(cr, 56, 50, r, -0.8, 0.8);
        Stroke(cr, 7);
    }
}

void Sparkle(cairo_t* cr) {
    StarPath(cr, 50, 50, 38, 10, 4);
    cairo_fill(cr);
    StarPath(cr, 78, 22, 12, 4, 4);
    cairo_fill(cr);
}

void Stopwatch(cairo_t* cr) {
    cairo_arc(cr, 50, 56, 30, 0, 2 * M_PI);
    Stroke(cr, 8);
    cairo_rectangle(cr, 42, 12, 16, 8);
    cairo_fill(cr);
    cairo_move_to(cr, 50, 56);
    cairo_line_to(cr, 50, 36);
    cairo_move_to(cr, 50, 56);
    cairo_line_to(cr, 64, 62);
    Stroke(cr, 7);
}

void Next(cairo_t* cr) {
    Path(cr, {{22, 22}, {64, 50}, {22, 78}});
    cairo_fill(cr);
    RoundedRect(cr, 66, 22, 12, 56, 3);
    cairo_fill(cr);
}

void Grid(cairo_t* cr) {
    // Squares of 26 at 20 and 54 leave a gap of 8 and fill 20 to 80, centred on 50.
    for (const double x : {20.0, 54.0}) {
        for (const double y : {20.0, 54.0}) {
            RoundedRect(cr, x, y, 26, 26, 5);
        }
    }
    cairo_fill(cr);
}

// A direction of 1 puts the tip at x = 68 and the open ends at 36; -1 mirrors this to 32 and 64.
void Chevron(cairo_t* cr, double direction) {
    cairo_move_to(cr, 50 - direction * 14, 18);
    cairo_line_to(cr, 50 + direction * 18, 50);
    cairo_line_to(cr, 50 - direction * 14, 82);
    Stroke(cr, 14);
}

void BackArrow(cairo_t* cr) {
    cairo_move_to(cr, 84, 50);
    cairo_line_to(cr, 30, 50);
    Stroke(cr, 12);
    Path(cr, {{12, 50}, {42, 24}, {42, 76}});
    cairo_fill(cr);
}

void Cross(cairo_t* cr) {
    cairo_move_to(cr, 26, 26);
    cairo_line_to(cr, 74, 74);
    cairo_move_to(cr, 74, 26);
    cairo_line_to(cr, 26, 74);
    Stroke(cr, 14);
}

void Podium(cairo_t* cr) {
    cairo_rectangle(cr, 38, 30, 24, 54);
    cairo_rectangle(cr, 12, 48, 24, 36);
    cairo_rectangle(cr, 64, 58, 24, 26);
    cairo_fill(cr);
    StarPath(cr, 50, 16, 10, 4, 5);
    cairo_fill(cr);
}

void Check(cairo_t* cr) {
    cairo_move_to(cr, 20, 52);
    cairo_line_to(cr, 42, 74);
    cairo_line_to(cr, 82, 28);
    Stroke(cr, 14);
}

void Home(cairo_t* cr) {
    Path(cr, {{50, 14},
              {88, 48},
              {76, 48},
              {76, 84},
              {58, 84},
              {58, 62},
              {42, 62},
              {42, 84},
              {24, 84},
              {24, 48},
              {12, 48}});
    cairo_fill(cr);
}

void Gear(cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, i * M_PI / 4);
        // Path points are transformed as they are added and cairo_restore leaves the path alone,
        // so the teeth keep their rotation and one fill after the loop paints them. They begin 24
        // units from the centre, inside the 28-unit disc, so no seam shows.
        cairo_rectangle(cr, -7, -40, 14, 16);
        cairo_restore(cr);
    }
    cairo_fill(cr);
    cairo_arc(cr, 50, 50, 28, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // Running this circle the opposite way makes the windings cancel under cairo's default fill
    // rule, which cuts the hole in the disc.
    cairo_arc_negative(cr, 50, 50, 11, 2 * M_PI, 0);
    cairo_fill(cr);
}

// The ring uses the colour already set and stays 6 wide at any radius, while the letter scales
// with r: 36 for a radius of 30, 21.6 for 18.
void Coin(cairo_t* cr, double cx, double cy, double r, Color color) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Stroke(cr, 6);
    TextStyle style{"DejaVu Sans", r * 1.2, true, color};
    DrawText(cr, "P", cx, cy, 0, 0, style);
    SetColor(cr, color);
}

// Symbols needing nothing but the context sit in the table; those taking a colour, an angle or a
// transform have their own branch. An unknown name draws nothing and reports nothing.
void DrawBase(cairo_t* cr, const std::string& name, Color color) {
    static const std::map<std::string, void (*)(cairo_t*)> plain = {
        {"play", Play},       {"speedplay", SpeedPlay}, {"weekly", Trophy},
        {"tutorial", Book},   {"quality", Diamond},     {"reset", Trash},
        {"quit", Power},      {"invite", Share},        {"pause", Pause},
        {"hint", Bulb},       {"reshuffle", Shuffle},   {"background", Frame},
        {"music", Note},      {"sounds", Speaker},      {"effects", Sparkle},
        {"timer", Stopwatch}, {"next", Next},           {"levels", Grid},
        {"back", BackArrow},  {"close", Cross},         {"leaderboard", Podium},
        {"ok", Check},        {"home", Home},           {"settings", Gear},
    };
    SetColor(cr, color);
    if (const auto found = plain.find(name); found != plain.end()) {
        found->second(cr);
    } else if (name == "undo") {
        CircleArrow(cr, 0.2, -M_PI * 1.1, 28);
    } else if (name == "redo") {
        // The undo arrow turned the other way round.
        cairo_save(cr);
        cairo_translate(cr, 100, 0);
        // With the shift before it, this maps x to 100 - x, a mirror about the middle of the
        // square. The restore keeps the flip from reaching later drawing.
        cairo_scale(cr, -1, 1);
        CircleArrow(cr, 0.2, -M_PI * 1.1, 28);
        cairo_restore(cr);
    } else if (name == "replay") {
        CircleArrow(cr, -M_PI * 0.4, M_PI * 1.25, 28);
    } else if (name == "switchlook") {
        Palette(cr, color);
    } else if (name == "privacy") {
        Shield(cr, color, Hex(0x000000, 0.45));
    } else if (name == "help") {
        Letter(cr, "?", color, 76);
    } else if (name == "arrow_left") {
        Chevron(cr, -1);
    } else if (name == "arrow_right") {
        Chevron(cr, 1);
    } else if (name == "time") {
        Stopwatch(cr);
    } else if (name == "points") {
        Coin(cr, 50, 50, 30, color);
    } else if (name == "time_points") {
        cairo_save(cr);
        // The stopwatch's centre (50, 56) moves to 0.8 * 50 - 14 = 26 and 0.8 * 56 - 10 = 34.8,
        // making room for the coin at the lower right.
        cairo_translate(cr, -14, -10);
        cairo_scale(cr, 0.8, 0.8);
        Stopwatch(cr);
        cairo_restore(cr);
        Coin(cr, 70, 70, 18, color);
    }
}

}  // namespace

// Toggles are listed once per state. DrawBase also draws "time", "points" and "time_points", which
// this list leaves out. The list is built on the first call, and the returned reference stays
// valid afterwards.
const std::vector<std::string>& GlyphNames() {
    static const std::vector<std::string> names = {
        "play",      "speedplay", "weekly",      "tutorial",   "switchlook",  "quality",
        "reset",     "quit",      "privacy",     "invite",     "pause",       "undo",
        "redo",      "hint",      "reshuffle",   "background", "help",        "music_on",
        "music_off", "sounds_on", "sounds_off",  "effects_on", "effects_off", "timer_on",
        "timer_off", "next",      "replay",      "levels",     "arrow_left",  "arrow_right",
        "back",      "close",     "leaderboard", "ok",         "home",        "settings"};
    return names;
}

void DrawGlyph(cairo_t* cr, const std::string& name, Color color) {
    // Only an ending of "on" or "off" counts as a state: "music_off" becomes "music" plus the bar,
    // while "arrow_left" and "time_points" go to DrawBase whole.
    const std::size_t underscore = name.rfind('_');
    const std::string state = underscore == std::string::npos ? "" : name.substr(underscore + 1);
    const bool toggle = state == "on" || state == "off";
    DrawBase(cr, toggle ? name.substr(0, underscore) : name, color);
    if (state == "off") {
        // The bar across an "off" symbol, with a dark edge so it reads over the symbol itself.
        for (const auto& [width, shade] :
             {std::pair{16.0, Hex(0x000000, 0.5)}, std::pair{9.0, Hex(0xe83a3a)}}) {
            // The line is built anew for each pass because Stroke uses it up. The wide dark pass
            // must come first, so that 3.5 units of it show on both sides of the red one.
            cairo_move_to(cr, 16, 16);
            cairo_line_to(cr, 84, 84);
            SetColor(cr, shade);
            Stroke(cr, width);
        }
    }
}

}  // namespace jw::art
