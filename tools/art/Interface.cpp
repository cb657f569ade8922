/*
 * Builds the list of interface pictures for the Classic and Barnyard themes. InterfaceResources
 * calls ThemeResources once per theme, and that describes each picture by path, size, note and a
 * drawing function stored for later. Nothing is painted while the list is built; the Draw
 * functions here run when a picture's stored function is called with a cairo context. Both themes
 * produce the same picture names, so the theme name in the path keeps them apart. That name also
 * selects colors and shapes wherever a function compares it with "Classic".
 */
#include "tools/art/Interface.h"

#include "tools/art/BarnyardTiles.h"
#include "tools/art/ClassicTiles.h"
#include "tools/art/Flora.h"
#include "tools/art/Icons.h"
#include "tools/art/TileBody.h"

#include <algorithm>
#include <cmath>

namespace jw::art {

namespace {

// Width and height of a round button picture. The tutorial illustration also uses it as the base
// for scaling buttons.
constexpr int kButtonSize = 64;

Resource Picture(const Theme& theme, const std::string& name, int w, int h, const std::string& note,
                 std::function<void(cairo_t*)> draw) {
    return InterfacePicture(theme.name, name, w, h, note, std::move(draw));
}

// A pressed button sinks onto its shadow and darkens, the look a finger on it expects.
void DrawRoundButton(cairo_t* cr, double size, const Theme& theme, const std::string& glyph, bool pressed) {
    const double c = size / 2;
    // The shadow is drawn before the save, so it stays in place when a pressed button moves. The
    // shift of (0.8, 1.5) covers most of the shadow's offset of (1, 2).
    FillCircle(cr, c + 1, c + 2, c - 2, Hex(0x000000, 0.3));
    cairo_save(cr);
    if (pressed) {
        cairo_translate(cr, 0.8, 1.5);
    }
    const Color base = pressed ? Darker(theme.button, 0.2) : theme.button;
    FillCircle(cr, c, c, c - 2, pressed ? Darker(theme.buttonRim, 0.15) : theme.buttonRim);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 4, 0, size - 4);
    const Color top = Lighter(base, pressed ? 0.1 : 0.25), bottom = Darker(base, 0.25);
    cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
    // The face has radius c - 6 and lies on a disc of radius c - 2, which leaves a rim 4 wide.
    cairo_arc(cr, c, c, c - 6, 0, 2 * M_PI);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this gives up
    // only the one from its creation. Leaving it out would leak a pattern for every button drawn.
    cairo_pattern_destroy(face);
    if (!pressed) {
        FillEllipse(cr, c, c * 0.55, c * 0.6, c * 0.25, Hex(0xffffff, 0.18));
    }
    // The symbol is drawn on a 100 x 100 square, so it is scaled to 56 percent of the button and
    // centred. For size 64 that is 35.84 units wide, starting at 14.08.
    const double glyphSize = size * 0.56;
    cairo_translate(cr, c - glyphSize / 2, c - glyphSize / 2);
    cairo_scale(cr, glyphSize / 100, glyphSize / 100);
    DrawGlyph(cr, glyph, pressed ? Darker(theme.glyph, 0.12) : theme.glyph);
    cairo_restore(cr);
}

void DrawWideButton(cairo_t* cr, double w, double h, const Theme& theme) {
    // Shadow, rim and face are stacked in that order. For h = 40 the shadow ends at 39.5, the rim
    // at 38 and the face at 35, so the shadow shows as a thin edge below.
    RoundedRect(cr, 1, 2.5, w - 2, h - 3, 14);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 3, 14);
    SetColor(cr, theme.buttonRim);
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 4, 0, h - 5);
    const Color top = Lighter(theme.button, 0.25), bottom = Darker(theme.button, 0.2);
    cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
    RoundedRect(cr, 4, 4, w - 8, h - 9, 11);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

void DrawStar(cairo_t* cr, double size, bool lit) {
    const double c = size / 2;
    StarPath(cr, c, c + 1.5, c - 3, c * 0.45, 5);
    if (lit) {
        FillAndOutline(cr, Hex(0xf8c82a), Hex(0xa8620a), 2);
        // A smaller, partly transparent star brightens the middle of the lit one. The unlit star
        // is only a translucent shape, so the background shows through it.
        StarPath(cr, c, c + 1.5, c * 0.55, c * 0.25, 5);
        SetColor(cr, Hex(0xfff2a0, 0.8));
        cairo_fill(cr);
    } else {
        FillAndOutline(cr, Hex(0x000000, 0.35), Hex(0xffffff, 0.55), 1.6);
    }
}

// Also draws the dash, so `text` is not always a digit. The letter size is 0.92 of the height,
// about 51.5 for the 56 high pictures.
void DrawDigit(cairo_t* cr, const std::string& text, double w, double h, const Theme& theme) {
    TextStyle style{theme.font, h * 0.92, true, theme.name == "Classic" ? Hex(0xf6d36a) : Hex(0xffffff)};
    style.outline = 5;
    style.outlineColor = theme.name == "Classic" ? Hex(0x7a1010) : Hex(0x6a3a18);
    DrawText(cr, text, w / 2, h / 2, 0, 0, style);
}

void DrawTournamentMark(cairo_t* cr, double w, double h, const Theme& theme) {
    cairo_save(cr);
    // The symbol's square is 0.9 of the height, so at 40 x 56 it is 50.4 wide and starts at -5.2.
    // The trophy uses only about 13 to 87 of that square, which puts the dark copy between roughly
    // 1.3 and 38.7.
    cairo_translate(cr, w / 2 - h * 0.45, h * 0.05);
    cairo_scale(cr, h * 0.9 / 100, h * 0.9 / 100);
    DrawGlyph(cr, "weekly", theme.name == "Classic" ? Hex(0x7a1010) : Hex(0x6a3a18));
    // The light copy is moved in the scaled coordinates, so 3 units become about 1.5 in the
    // picture. The dark copy drawn first shows below and to the left as a shadow.
    cairo_translate(cr, 3, -3);
    DrawGlyph(cr, "weekly", theme.name == "Classic" ? Hex(0xf6d36a) : Hex(0xffffff));
    cairo_restore(cr);
}

void DrawPageIndicator(cairo_t* cr, int current, const Theme& theme) {
    for (int page = 1; page <= 15; ++page) {
        // The dots are 13 apart, from x = 10 for page 1 to x = 192 for page 15, which fits the
        // picture width of 200.
        const double x = 10 + (page - 1) * 13;
        if (page == current) {
            FillCircle(cr, x, 10, 6.5, theme.panelRim);
            FillCircle(cr, x, 10, 5, theme.accent);
        } else {
            FillCircle(cr, x, 10, 3.6, Hex(0xffffff, 0.75));
            // The fill has used up its own path, so the circle is laid down again for the thin
            // dark line that keeps a white dot visible on a light background.
            Ellipse(cr, x, 10, 3.6, 3.6);
            SetColor(cr, Hex(0x000000, 0.35));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
}

void DrawLevelButton(cairo_t* cr, const Theme& theme) {
    const bool classic = theme.name == "Classic";
    const TileLook look = classic ? TileLook{Hex(0xfbf4e2),
                                             Hex(0xe6dcc2),
                                             Hex(0xf0e4c8),
                                             Hex(0x2f8f6a),
                                             Hex(0x1c5e45),
                                             Hex(0x3a3426, 0.75),
                                             6,
                                             7,
                                             7}
                                  : TileLook{Hex(0xfff6dc),
                                             Hex(0xf0dfb0),
                                             Hex(0xf6e2b0),
                                             Hex(0xb06a34),
                                             Hex(0x7a4420),
                                             Hex(0x4a2e18, 0.8),
                                             6,
                                             7,
                                             7};
    // DrawTile hands the callback the face area, and the thin frame is placed 4 units inside it.
    // Positions come from `face`, so they follow the tile's geometry.
    DrawTile(cr, 72, 84, look, [&](cairo_t* c, const Box& face) {
        RoundedRect(c, face.x + 4, face.y + 4, face.w - 8, face.h - 8, 4);
        SetColor(c, Mix(theme.accent, Hex(0xffffff), 0.8));
        cairo_set_line_width(c, 1.2);
        cairo_stroke(c);
    });
}

void DrawChapterButton(cairo_t* cr, int chapter, const Theme& theme) {
    DrawPanel(cr, 220, 130, theme);
    FillCircle(cr, 110, 62, 40, theme.panelRim);
    FillCircle(cr, 110, 62, 34, theme.button);
    TextStyle digit{theme.font, 48, true, theme.glyph};
    digit.outline = 2;
    digit.outlineColor = Darker(theme.button, 0.4);
    DrawText(cr, std::to_string(chapter), 110, 64, 0, 0, digit);
    for (const double side : {-1.0, 1.0}) {
        for (int i = 0; i < 4; ++i) {
            // The four stars on each side sit 58, 70, 82 and 94 from the middle, clear of the disc
            // of radius 40. All eight go into one path and are filled together after the loops.
            StarPath(cr, 110 + side * (58 + i * 12), 62, 5, 2, 5);
        }
    }
    SetColor(cr, theme.accent);
    cairo_fill(cr);
}

void DrawLogo(cairo_t* cr, const Theme& theme) {
    const bool classic = theme.name == "Classic";
    TextStyle title{classic ? "Noto Serif" : "DejaVu Sans", 86, true,
                    classic ? Hex(0xf6d36a) : Hex(0xfff4d0)};
    title.outline = 8;
    title.outlineColor = classic ? Hex(0x6a0e10) : Hex(0x5a3418);
    DrawText(cr, "Jadewell", 240, 70, 470, 120, title);
    TextStyle subtitle{theme.font, 30, true, classic ? Hex(0xfbf4e2) : Hex(0xffd83a)};
    subtitle.outline = 5;
    // The subtitle takes the title's outline color, so a change to the title's outline carries
    // over.
    subtitle.outlineColor = title.outlineColor;
    DrawText(cr, classic ? "麻將" : "Barnyard", 240, 135, 400, 40, subtitle);
}

void DrawInputField(cairo_t* cr, const Theme& theme) {
    // The measurements are fixed for the 64 x 40 picture listed in ThemeResources, so both places
    // have to change together.
    RoundedRect(cr, 1, 1, 62, 38, 8);
    FillAndOutline(cr, Hex(0xffffff), theme.panelRim, 2);
    RoundedRect(cr, 3, 3, 58, 6, 3);
    SetColor(cr, Hex(0x000000, 0.08));
    cairo_fill(cr);
}

void DrawListRow(cairo_t* cr, const Theme& theme) {
    // Drawn for a 64 x 32 picture, with the size repeated in ThemeResources.
    RoundedRect(cr, 1, 1, 62, 30, 6);
    FillAndOutline(cr, Mix(theme.paper, theme.panelRim, 0.15), Mix(theme.panelRim, theme.paper, 0.3), 1.2);
}

// The name must belong to one of the kinds in AllTileKinds(), since there is no fallback for one
// that is not found.
const TileKind& KindNamed(const std::string& name) {
    const auto& kinds = AllTileKinds();
    return *std::find_if(kinds.begin(), kinds.end(), [&](const TileKind& kind) { return kind.name == name; });
}

// The style switch shows a tile of the look it leads to; the modelled look gets a carved jade tile.
void DrawLookSwitch(cairo_t* cr, const Theme& theme, const std::string& look) {
    DrawPanel(cr, 120, 120, theme);
    cairo_save(cr);
    // Centres a 67 x 85 tile enlarged by 1.1 on the 120 x 120 panel. Half of the enlarged size is
    // 0.55 of the original, so the tile starts at (23.15, 13.25).
    cairo_translate(cr, 60 - 67 * 0.55, 60 - 85 * 0.55);
    cairo_scale(cr, 1.1, 1.1);
    if (look == "classic") {
        DrawClassicTile(cr, KindNamed("dragon_red"));
    } else if (look == "barnyard") {
        // Any name other than "classic" and "barnyard" ends up in the last branch. ThemeResources
        // passes "remastered" for it.
        DrawBarnyardTile(cr, KindNamed("character_3"));
    } else {
        const TileLook jade{Hex(0x4fb08a),
                            Hex(0x2f7a5e),
                            Hex(0x3a9272),
                            Hex(0x1f4a3a),
                            Hex(0x10281f),
                            Hex(0x0c1f18, 0.8),
                            7,
                            9,
                            6};
        DrawTile(cr, 67, 85, jade, [](cairo_t* c, const Box& face) {
            TextStyle glyph{"Noto Serif CJK TC", 44, true, Hex(0xf2cf6a)};
            glyph.outline = 1.5;
            glyph.outlineColor = Hex(0x7a5a1a);
            DrawText(c, "中", face.CenterX(), face.CenterY(), 0, 0, glyph);
        });
    }
    cairo_restore(cr);
}

// The page of the tutorial that introduces the pause menu: the pause button and the menu it opens.
void DrawPauseMenuIllustration(cairo_t* cr, const Theme& theme) {
    // Reuses the real button drawing at its normal size and scales the context, so rims and
    // shadows shrink in proportion. Size 32, for example, gives a scale of 0.5.
    auto button = [&](const std::string& glyph, double x, double y, double size) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, size / kButtonSize, size / kButtonSize);
        DrawRoundButton(cr, kButtonSize, theme, glyph, false);
        cairo_restore(cr);
    };
    button("pause", 14, 30, 64);
    cairo_move_to(cr, 86, 62);
    cairo_curve_to(cr, 110, 40, 130, 40, 148, 56);
    SetColor(cr, theme.accent);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 140, 44);
    cairo_line_to(cr, 154, 60);
    cairo_line_to(cr, 136, 64);
    cairo_close_path(cr);
    // The arrow head is filled with the accent color still set from the curved line.
    cairo_fill(cr);
    cairo_save(cr);
    // From here on positions are relative to the menu panel, which covers x = 160 to 296 of the
    // 300 wide picture.
    cairo_translate(cr, 160, 0);
    DrawPanel(cr, 136, 236, theme);
    const char* rows[] = {"play", "replay", "levels"};
    for (int i = 0; i < 3; ++i) {
        // The buttons start at y = 12, 58 and 104. At 44 wide from x = 46 they are centred on the
        // panel's middle at 68.
        button(rows[i], 46, 12 + i * 46, 44);
    }
    const char* toggles[] = {"music_on", "sounds_on", "effects_on", "timer_on"};
    for (int i = 0; i < 4; ++i) {
        // `i % 2` gives the column and `i / 2` the row, so the four toggles form two rows of two.
        // The last one starts at (74, 190).
        button(toggles[i], 30 + (i % 2) * 44, 154 + (i / 2) * 36, 32);
    }
    cairo_restore(cr);
}

}  // namespace

// Only records the description and takes over the drawing function without calling it. `look`
// becomes the folder, giving paths such as "Interface/Classic/logo".
Resource InterfacePicture(const std::string& look, const std::string& name, int w, int h,
                          const std::string& note, std::function<void(cairo_t*)> draw) {
    Resource picture;
    picture.path = "Interface/" + look + "/" + name;
    picture.group = "interface";
    picture.width = w;
    picture.height = h;
    picture.note = note;
    picture.draw = std::move(draw);
    return picture;
}

// Marks a picture for stretching with fixed borders of equal width on all four sides. The border
// is given in drawing units and converted to pixels. Twice the border has to stay below the
// smaller side so that a middle remains: 28 on the 96 x 96 panel leaves 40, and 16 on the 96 x 40
// button leaves 64 x 8.
Resource Sliced(Resource picture, int border) {
    picture.sliced = true;
    const int pixels = border * kPixelsPerUnit;
    picture.slices = {pixels, pixels, pixels, pixels};
    return picture;
}

ResourceList ThemeResources(const Theme& theme) {
    ResourceList list;
    // Adds two pictures per call, the normal one under `name` and the other with "_pressed" added.
    // `name` and `glyph` are separate because the file name carries a prefix that DrawGlyph does
    // not know.
    auto roundButton = [&](const std::string& name, const std::string& glyph, const std::string& note) {
        for (const bool pressed : {false, true}) {
            list.push_back(Picture(theme, name + (pressed ? "_pressed" : ""), kButtonSize, kButtonSize,
                                   note + (pressed ? ", pressed" : ""), [theme, glyph, pressed](cairo_t* cr) {
                                       // Theme, symbol and state are captured by value because the
                                       // function is called after the loop and after
                                       // ThemeResources has returned. The theme can be a
                                       // temporary, as it is in InterfaceResources, so a captured
                                       // reference would dangle.
                                       DrawRoundButton(cr, kButtonSize, theme, glyph, pressed);
                                   }));
        }
    };
    for (const std::string& glyph : GlyphNames()) {
        roundButton("button_" + glyph, glyph, "round button: " + glyph);
    }
    // These three symbols are not part of GlyphNames(), so they are added here under a "display_"
    // name.
    for (const std::string mode : {"time_points", "time", "points"}) {
        roundButton("display_" + mode, mode, "level list display mode");
    }
    // The size is written twice in these entries, once for the picture and once for the drawing.
    // The two have to agree, or the shape is cut off or leaves an empty margin.
    list.push_back(Sliced(Picture(theme, "button_wide", 96, 40, "text button",
                                  [theme](cairo_t* cr) { DrawWideButton(cr, 96, 40, theme); }),
                          16));
    list.push_back(Sliced(
        Picture(theme, "panel", 96, 96, "panel", [theme](cairo_t* cr) { DrawPanel(cr, 96, 96, theme); }),
        28));
    list.push_back(Sliced(Picture(theme, "dialog", 160, 120, "dialog box",
                                  [theme](cairo_t* cr) { DrawPanel(cr, 160, 120, theme); }),
                          36));
    list.push_back(Sliced(Picture(theme, "tooltip", 48, 32, "tooltip box",
                                  [theme](cairo_t* cr) {
                                      RoundedRect(cr, 1, 1, 46, 30, 8);
                                      FillAndOutline(cr, theme.paper, theme.panelRim, 2);
                                  }),
                          12));
    list.push_back(Sliced(Picture(theme, "input_field", 64, 40, "text input box",
                                  [theme](cairo_t* cr) { DrawInputField(cr, theme); }),
                          12));
    list.push_back(Sliced(Picture(theme, "list_row", 64, 32, "leaderboard row",
                                  [theme](cairo_t* cr) { DrawListRow(cr, theme); }),
                          10));
    // Each theme gets all three switches, including the one for its own look.
    for (const std::string look : {"classic", "barnyard", "remastered"}) {
        list.push_back(Picture(theme, "switch_" + look, 120, 120, "style switch to the " + look + " look",
                               [theme, look](cairo_t* cr) { DrawLookSwitch(cr, theme, look); }));
    }
    list.push_back(Picture(theme, "tutorial_pause_menu", 300, 240, "tutorial page five: the pause menu",
                           [theme](cairo_t* cr) { DrawPauseMenuIllustration(cr, theme); }));
    // The stars take nothing from the theme, so both themes get the same drawing under different
    // paths.
    list.push_back(
        Picture(theme, "star_on", 48, 48, "lit star", [](cairo_t* cr) { DrawStar(cr, 48, true); }));
    list.push_back(
        Picture(theme, "star_off", 48, 48, "unlit star", [](cairo_t* cr) { DrawStar(cr, 48, false); }));
    // The slash in the name adds a subfolder, so the digits end up under "Numbers" inside the
    // theme's folder. The dash and the tournament mark use the same 40 x 56 size and can stand in
    // a row with them.
    for (int digit = 0; digit <= 9; ++digit) {
        list.push_back(
            Picture(theme, "Numbers/" + std::to_string(digit), 40, 56, "digit picture",
                    [theme, digit](cairo_t* cr) { DrawDigit(cr, std::to_string(digit), 40, 56, theme); }));
    }
    list.push_back(Picture(theme, "Numbers/dash", 40, 56, "dash between chapter and level",
                           [theme](cairo_t* cr) { DrawDigit(cr, "-", 40, 56, theme); }));
    list.push_back(Picture(theme, "Numbers/tournament", 40, 56, "tournament mark in place of the chapter",
                           [theme](cairo_t* cr) { DrawTournamentMark(cr, 40, 56, theme); }));
    // This page count has to match the number of dots in DrawPageIndicator. A page beyond the last
    // dot would have none highlighted.
    for (int page = 1; page <= 15; ++page) {
        list.push_back(Picture(theme, "PageIndicator/page_" + std::to_string(page), 200, 20, "page indicator",
                               [theme, page](cairo_t* cr) { DrawPageIndicator(cr, page, theme); }));
    }
    list.push_back(Picture(theme, "level_button", 72, 84, "level button (stars and time are drawn over it)",
                           [theme](cairo_t* cr) { DrawLevelButton(cr, theme); }));
    for (int chapter = 1; chapter <= 6; ++chapter) {
        list.push_back(Picture(theme, "chapter_button_" + std::to_string(chapter), 220, 130, "chapter button",
                               [theme, chapter](cairo_t* cr) { DrawChapterButton(cr, chapter, theme); }));
    }
    list.push_back(
        Picture(theme, "logo", 480, 160, "game title", [theme](cairo_t* cr) { DrawLogo(cr, theme); }));
    return list;
}

// The values are matched to the fields of Theme by position, so their order matters. The name has
// to stay exactly "Classic", as the drawing functions compare against it and treat every other
// name as Barnyard.
Theme ClassicTheme() {
    return {"Classic",     Hex(0xb3202a), Hex(0xe2b44a), Hex(0xfff4da), Hex(0x7a1218),
            Hex(0xe2b44a), Hex(0xf8ecd0), Hex(0x3a1a10), Hex(0xc0262d), "Noto Serif"};
}

Theme BarnyardTheme() {
    return {"Barnyard",    Hex(0x4aa83a), Hex(0x7a4a22), Hex(0xffffff), Hex(0xb07a44),
            Hex(0x6a3a18), Hex(0xfff6dc), Hex(0x4a2a14), Hex(0xe8502a), "DejaVu Sans"};
}

// Draws the framed box used for panels, dialogs, chapter buttons, style switches and the tutorial
// menu. It works in layers: shadow, frame, planks or none, and then the paper that covers all but
// the edge of the frame.
void DrawPanel(cairo_t* cr, double w, double h, const Theme& theme) {
    const bool classic = theme.name == "Classic";
    const double radius = classic ? 10 : 16;
    RoundedRect(cr, 2, 4, w - 4, h - 5, radius);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 4, radius);
    FillAndOutline(cr, theme.panel, Darker(theme.panel, 0.45), 1.5);
    if (!classic) {
        // Planks across the wooden frame.
        cairo_save(cr);
        RoundedRect(cr, 1, 1, w - 2, h - 4, radius);
        // The clip keeps the plank lines inside the rounded corners. The restore after the stroke
        // lifts it again, otherwise the paper would be clipped too.
        cairo_clip(cr);
        SetColor(cr, Darker(theme.panel, 0.2));
        cairo_set_line_width(cr, 1);
        for (double y = 12; y < h; y += 12) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const double inset = classic ? 9 : 10;
    // The extra 3 off the height allows for the frame, which ends at h - 3 to leave room for the
    // shadow. For a Classic panel 96 high the paper runs from 9 to 84 and the frame ends at 93.
    RoundedRect(cr, inset, inset, w - inset * 2, h - inset * 2 - 3, radius * 0.6);
    FillAndOutline(cr, theme.paper, theme.panelRim, classic ? 2.5 : 2);
    if (classic) {
        // Studs sit on the four corners of the paper. On a 96 x 96 panel they are at x = 9 and 87
        // and y = 9 and 84.
        for (const double x : {inset, w - inset}) {
            for (const double y : {inset, h - inset - 3}) {
                FillCircle(cr, x, y, 4.5, theme.panelRim);
            }
        }
    }
}

// Classic pictures come first, followed by the Barnyard ones in the same order. The second list is
// moved rather than copied, which avoids duplicating its strings and stored functions.
ResourceList InterfaceResources() {
    ResourceList list = ThemeResources(ClassicTheme());
    ResourceList barnyard = ThemeResources(BarnyardTheme());
    std::move(barnyard.begin(), barnyard.end(), std::back_inserter(list));
    return list;
}

}  // namespace jw::art
