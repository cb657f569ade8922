/*
 * Draws the remastered look with cairo and packs the drawings into two resource lists, one for the
 * interface and one for the backdrops. The interface list starts as the themed set built from
 * RemasteredTheme; pictures with this look's own shapes then replace entries that have the same
 * path, so an entry that is not replaced keeps its themed version. The drawings are stored as
 * functions to be called later, which is why their lambdas capture by value. Shapes are painted
 * from back to front, with a shadow below and the face on top.
 */
#include "tools/art/RemasteredArt.h"

#include "tools/art/Backgrounds.h"
#include "tools/art/Icons.h"
#include "tools/art/TileBody.h"

#include <algorithm>
#include <cmath>

namespace jw::art {

namespace {

constexpr int kButtonSize = 64;
const Color kBrass = Hex(0xd2aa52);
const Color kBrassDark = Hex(0x7c5a1e);
const Color kLacquer = Hex(0x15231f);
const Color kCeladon = Hex(0xe4eee4);
const Color kJade = Hex(0x2f8f72);

Resource Picture(const std::string& name, int w, int h, const std::string& note,
                 std::function<void(cairo_t*)> draw) {
    return InterfacePicture("Remastered", name, w, h, note, std::move(draw));
}

// Each corner loses a triangle with legs of `cut`. The eight sides come out nearly equal when cut
// is about 0.29 of size: 58 with a cut of 17 leaves straight sides of 24 and diagonals of about
// 24.04.
void OctagonPath(cairo_t* cr, double x, double y, double size, double cut) {
    cairo_move_to(cr, x + cut, y);
    cairo_line_to(cr, x + size - cut, y);
    cairo_line_to(cr, x + size, y + cut);
    cairo_line_to(cr, x + size, y + size - cut);
    cairo_line_to(cr, x + size - cut, y + size);
    cairo_line_to(cr, x + cut, y + size);
    cairo_line_to(cr, x, y + size - cut);
    cairo_line_to(cr, x, y + cut);
    cairo_close_path(cr);
}

// Fills the current path and consumes it, so the path has to be built before the call and is gone
// afterwards. y0 and y1 are in the context's current coordinates, so the shading moves along with
// a translated shape. The gradient stays set as the source, so a stroke that follows needs its own
// colour.
void FillLinear(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// An octagonal jade plaque in a brass rim; pressed, it sinks onto its shadow and darkens.
void DrawPlaqueButton(cairo_t* cr, const std::string& glyph, bool pressed) {
    const double size = kButtonSize;
    // The shadow is drawn before the shift and stays put, so pressing narrows the gap: the rim's
    // lower edge goes from 60 to 61.5 while the shadow ends at 64.
    OctagonPath(cr, 3, 5, size - 5, 17);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    cairo_save(cr);
    if (pressed) cairo_translate(cr, 0.8, 1.5);
    OctagonPath(cr, 2, 2, size - 6, 17);
    FillLinear(cr, 2, size - 4, Lighter(kBrass, pressed ? 0 : 0.2), kBrassDark);
    const Color jade = pressed ? Darker(kJade, 0.25) : kJade;
    OctagonPath(cr, 7, 7, size - 16, 13);
    FillLinear(cr, 7, size - 9, Lighter(jade, 0.22), Darker(jade, 0.35));
    if (!pressed) {
        OctagonPath(cr, 10, 9, size - 22, 10);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    const double glyphSize = size * 0.5;
    // Places a 32-unit square at 14, then scales by 0.32 so that a glyph laid out on 100 units
    // fills it. The translation comes first, since after the scale its offset would shrink too. A
    // pressed glyph also carries the earlier shift.
    cairo_translate(cr, (size - 4) / 2 - glyphSize / 2, (size - 4) / 2 - glyphSize / 2);
    cairo_scale(cr, glyphSize / 100, glyphSize / 100);
    DrawGlyph(cr, glyph, pressed ? Hex(0xe8dcb8) : Hex(0xfbf3dc));
    cairo_restore(cr);
}

// A jade bar with bevelled ends in a brass edge.
void DrawBarButton(cairo_t* cr, double w, double h) {
    auto bar = [&](double x, double y, double bw, double bh, double cut) {
        cairo_move_to(cr, x + cut, y);
        cairo_line_to(cr, x + bw - cut, y);
        cairo_line_to(cr, x + bw, y + bh / 2);
        cairo_line_to(cr, x + bw - cut, y + bh);
        cairo_line_to(cr, x + cut, y + bh);
        cairo_line_to(cr, x, y + bh / 2);
        cairo_close_path(cr);
    };
    bar(1, 3, w - 2, h - 3, 8);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    bar(1, 1, w - 2, h - 4, 8);
    FillLinear(cr, 1, h - 3, Lighter(kBrass, 0.2), kBrassDark);
    bar(5, 4, w - 10, h - 10, 6);
    FillLinear(cr, 4, h - 6, Lighter(kJade, 0.15), Darker(kJade, 0.4));
    // The highlight keeps 16 units from both ends, clear of the bevels, which reach 11 units in.
    cairo_move_to(cr, 16, 7);
    cairo_line_to(cr, w - 16, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Dark lacquer with a brass inlay and brass brackets at the corners, around a celadon middle.
void DrawLacquerPanel(cairo_t* cr, double w, double h) {
    // The body stops 3 units above the bottom to leave room for the shadow, and the middle gives
    // up the same 3 units: at 96 by 96 the body ends at y = 93, the inlay at 89 and the middle at
    // 83.
    RoundedRect(cr, 2, 4, w - 4, h - 5, 6);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 4, 6);
    FillLinear(cr, 1, h - 3, Lighter(kLacquer, 0.12), kLacquer);
    RoundedRect(cr, 5, 5, w - 10, h - 12, 4);
    SetColor(cr, kBrass);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    const double inset = 10;
    cairo_rectangle(cr, inset, inset, w - inset * 2, h - inset * 2 - 3);
    FillLinear(cr, inset, h - inset, kCeladon, Mix(kCeladon, kJade, 0.12));
    SetColor(cr, kBrass);
    cairo_set_line_width(cr, 2.2);
    // Arms are 12 units long unless the shorter side is under 60, where a fifth of it is used: a
    // side of 40 gives 8.
    const double arm = std::min(12.0, std::min(w, h) / 5);
    for (const double x : {inset, w - inset}) {
        for (const double y : {inset, h - inset - 3}) {
            // Both arms point towards the middle, so one loop serves the four corners: at 96 wide
            // the left brackets run from 22 to 10 and the right ones from 74 to 86.
            const double dx = x < w / 2 ? arm : -arm, dy = y < h / 2 ? arm : -arm;
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
            cairo_stroke(cr);
        }
    }
}

const TileLook kJadeTile{
    Hex(0xf4efe0), Hex(0xdcd4bc), Hex(0xe9e0c8), Hex(0x2f8f72), Hex(0x175440), Hex(0x0c1f18, 0.8), 7, 9, 6};

// A modelled tile seen from above and in front, standing on its shadow: the chapter's number is carved in
// its face.
void DrawTileBox(cairo_t* cr, double x, double y, double w, double h, double depth,
                 const std::string& carving, double carvingSize) {
    // x, y, w and h describe the top face alone. The front hangs `depth` below it and flares by
    // 0.3 of depth on each side, so the whole figure is larger: the chapter tile's face ends at y
    // = 90 and its front at 102.
    FillEllipse(cr, x + w / 2 + depth, y + h + depth * 0.9, w * 0.62, depth * 1.1, Hex(0x000000, 0.35));
    // The front side, then the top face.
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x + w + depth * 0.3, y + h + depth);
    cairo_line_to(cr, x - depth * 0.3, y + h + depth);
    cairo_close_path(cr);
    FillLinear(cr, y + h, y + h + depth, kJade, Darker(kJade, 0.5));
    RoundedRect(cr, x, y, w, h, 7);
    FillLinear(cr, y, y + h, Hex(0xfbf7ea), Hex(0xddd4b8));
    RoundedRect(cr, x + 5, y + 5, w - 10, h - 10, 5);
    SetColor(cr, Hex(0xb89a54, 0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    TextStyle carved{"Noto Serif", carvingSize, true, kJade};
    carved.outline = 1.2;
    carved.outlineColor = Darker(kJade, 0.5);
    DrawText(cr, carving, x + w / 2, y + h / 2 + 1, w - 10, h - 10, carved);
}

void DrawChapterPlaque(cairo_t* cr, int chapter) {
    DrawLacquerPanel(cr, 220, 130);
    DrawTileBox(cr, 82, 18, 56, 72, 12, std::to_string(chapter), 44);
    SetColor(cr, kBrass);
    for (const double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            // The diamonds stand 14 apart and mirror each other about x = 110, the middle of the
            // panel: 158, 172 and 186 on the right, 62, 48 and 34 on the left. They gather in one
            // path and are filled together after the loops.
            const double cx = 110 + side * (48 + i * 14), cy = 58;
            cairo_move_to(cr, cx, cy - 4);
            cairo_line_to(cr, cx + 4, cy);
            cairo_line_to(cr, cx, cy + 4);
            cairo_line_to(cr, cx - 4, cy);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);
}

void DrawJadeLevelButton(cairo_t* cr) {
    // DrawTile hands over the face's box, so the frame follows the face, 4 units in, wherever it
    // lies in the picture.
    DrawTile(cr, 72, 84, kJadeTile, [](cairo_t* c, const Box& face) {
        RoundedRect(c, face.x + 4, face.y + 4, face.w - 8, face.h - 8, 4);
        SetColor(c, Hex(0xb89a54, 0.9));
        cairo_set_line_width(c, 1.2);
        cairo_stroke(c);
    });
}

void DrawRemasteredLogo(cairo_t* cr) {
    TextStyle title{"Noto Serif", 88, true, Hex(0xeef6ea)};
    title.outline = 7;
    title.outlineColor = Hex(0x0f3a2c);
    DrawText(cr, "Jadewell", 240, 68, 470, 118, title);
    cairo_move_to(cr, 70, 124);
    cairo_line_to(cr, 410, 124);
    SetColor(cr, kBrass);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle subtitle{"Noto Sans", 26, true, kBrass};
    subtitle.outline = 3;
    subtitle.outlineColor = Hex(0x1a1408);
    DrawText(cr, "R E M A S T E R E D", 240, 144, 420, 32, subtitle);
}

// The switch to the augmented-reality screen: a tile standing on a grid seen through a phone's frame.
void DrawARSwitch(cairo_t* cr) {
    DrawLacquerPanel(cr, 120, 120);
    RoundedRect(cr, 28, 16, 64, 86, 8);
    SetColor(cr, Hex(0x1a1a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, 32, 24, 56, 70);
    FillLinear(cr, 24, 94, Hex(0x8a9096), Hex(0x5a6066));
    SetColor(cr, Hex(0xffffff, 0.35));
    cairo_set_line_width(cr, 0.8);
    // The floor grid: rows lie at y = 62 to 94 in steps of 8, and the receding lines stand 8 apart
    // at the back and 22 apart at the front. They all go into one stroke, so the translucent white
    // does not add up where lines cross.
    for (int i = 0; i <= 4; ++i) {
        const double y = 62 + i * 8;
        cairo_move_to(cr, 32, y);
        cairo_line_to(cr, 88, y);
        cairo_move_to(cr, 60 + (i - 2) * 8, 62);
        cairo_line_to(cr, 60 + (i - 2) * 22, 94);
    }
    cairo_stroke(cr);
    DrawTileBox(cr, 48, 36, 24, 30, 6, "中", 18);
}

// Where the board will stand while it is being placed: brass corners around a faint glass.
void DrawPlacementFrame(cairo_t* cr) {
    cairo_rectangle(cr, 4, 4, 56, 56);
    SetColor(cr, Hex(0xffffff, 0.08));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The dark pass comes first and the brass is laid over it. Alpha tells the two apart: below 1
    // means the shade, which is moved by 1, so kBrass has to stay opaque to keep its corners in
    // place.
    for (const Color& stroke : {Hex(0x000000, 0.35), kBrass}) {
        const double shift = stroke.a < 1 ? 1 : 0;
        SetColor(cr, stroke);
        cairo_set_line_width(cr, 3);
        for (const double x : {4.0, 60.0}) {
            for (const double y : {4.0, 60.0}) {
                const double dx = x < 32 ? 16 : -16, dy = y < 32 ? 16 : -16;
                cairo_move_to(cr, x + dx + shift, y + shift);
                cairo_line_to(cr, x + shift, y + shift);
                cairo_line_to(cr, x + shift, y + dy + shift);
            }
        }
        cairo_stroke(cr);
    }
}

// Keeps a replaced picture's place in the list and appends one whose path is new. The first match
// alone is replaced, which is enough while paths are unique.
void ReplaceByPath(ResourceList& list, Resource picture) {
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const Resource& resource) { return resource.path == picture.path; });
    if (same == list.end()) {
        list.push_back(std::move(picture));
    } else {
        *same = std::move(picture);
    }
}

// The main menu: a felt table top in lamplight, seen from a chair; the menu's buttons lie on it.
void TableInLamplight(cairo_t* cr) {
    const double W = kBackdropWidth, H = kBackdropHeight;
    cairo_rectangle(cr, 0, 0, W, H);
    FillLinear(cr, 0, H, Hex(0x0e1412), Hex(0x1c1410));
    // The table is laid out in fixed numbers, symmetrical about x = 480, so a change of
    // kBackdropWidth would not move it. Its lower edge lies 10 units past the bottom, so the table
    // runs out of the picture.
    cairo_move_to(cr, 150, 230);
    cairo_line_to(cr, 810, 230);
    cairo_line_to(cr, 990, H + 10);
    cairo_line_to(cr, -30, H + 10);
    cairo_close_path(cr);
    FillLinear(cr, 230, H, Hex(0x3a2416), Hex(0x1e120a));
    cairo_move_to(cr, 175, 244);
    cairo_line_to(cr, 785, 244);
    cairo_line_to(cr, 940, H + 10);
    cairo_line_to(cr, 20, H + 10);
    cairo_close_path(cr);
    FillLinear(cr, 244, H, Hex(0x6a1a1e), Hex(0x3a0c10));
    FillRadialGlow(cr, 480, 300, 420, Hex(0xffe6b0, 0.28), Hex(0xffe6b0, 0));
}

Scene TableTopFromAbove(Color felt) {
    return [felt](cairo_t* cr) {
        const double W = kBackdropWidth, H = kBackdropHeight;
        cairo_rectangle(cr, 0, 0, W, H);
        SetColor(cr, Hex(0x2a1a10));
        cairo_fill(cr);
        RoundedRect(cr, 28, 28, W - 56, H - 56, 22);
        FillLinear(cr, 28, H - 28, Lighter(felt, 0.08), Darker(felt, 0.3));
        FillRadialGlow(cr, W / 2, H * 0.45, 520, Hex(0xfff0c8, 0.22), Hex(0xfff0c8, 0));
        RoundedRect(cr, 40, 40, W - 80, H - 80, 16);
        SetColor(cr, Hex(0xd2aa52, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
}

// No camera: a plain grey room with a floor that recedes, so the placed board reads as standing on it.
void NeutralCameraView(cairo_t* cr) {
    const double W = kBackdropWidth, H = kBackdropHeight;
    cairo_rectangle(cr, 0, 0, W, H);
    FillLinear(cr, 0, H, Hex(0x9aa0a4), Hex(0x6c7276));
    cairo_rectangle(cr, 0, H * 0.42, W, H * 0.58);
    FillLinear(cr, H * 0.42, H, Hex(0x7e8488), Hex(0x585e62));
    SetColor(cr, Hex(0xffffff, 0.12));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 8; ++i) {
        // Squaring t bunches the lines at the back: the first gap is 1/49 of the floor's depth,
        // the last 13/49. The last line, at t = 1, falls on the bottom edge.
        const double t = i / 7.0, y = H * 0.42 + (H * 0.58) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, W / 2 + i * 40, H * 0.42);
        cairo_line_to(cr, W / 2 + i * 160, H);
    }
    cairo_stroke(cr);
}

}  // namespace

Theme RemasteredTheme() {
    // The values are matched by position, with several colours in a row, so swapping two of them
    // would still compile and just recolour the interface.
    return {"Remastered", kJade,    kBrass,        Hex(0xfbf3dc), kLacquer,
            kBrass,       kCeladon, Hex(0x1e2a26), kJade,         "Noto Sans"};
}

ResourceList RemasteredInterfaceResources() {
    ResourceList list = ThemeResources(RemasteredTheme());
    // The remastered look has no tutorial of its own.
    std::erase_if(list,
                  [](const Resource& resource) { return resource.path.ends_with("/tutorial_pause_menu"); });
    // Makes both states of one button, the second with "_pressed" added to its name. The glyph's
    // name is copied into the drawing, because the parameter is a reference to the caller's
    // string.
    auto plaque = [&](const std::string& name, const std::string& glyph, const std::string& note) {
        for (const bool pressed : {false, true}) {
            ReplaceByPath(list, Picture(name + (pressed ? "_pressed" : ""), kButtonSize, kButtonSize,
                                        note + (pressed ? ", pressed" : ""), [glyph, pressed](cairo_t* cr) {
                                            DrawPlaqueButton(cr, glyph, pressed);
                                        }));
        }
    };
    for (const std::string& glyph : GlyphNames()) plaque("button_" + glyph, glyph, "jade plaque: " + glyph);
    for (const std::string mode : {"time_points", "time", "points"})
        plaque("display_" + mode, mode, "level list display mode");
    // The size is written twice, for the picture and for the drawing, and the two have to agree.
    // DrawChapterPlaque and the other drawings passed without a size hold theirs inside.
    ReplaceByPath(list, Sliced(Picture("button_wide", 96, 40, "text button: a jade bar",
                                       [](cairo_t* cr) { DrawBarButton(cr, 96, 40); }),
                               16));
    ReplaceByPath(list, Sliced(Picture("panel", 96, 96, "lacquer panel",
                                       [](cairo_t* cr) { DrawLacquerPanel(cr, 96, 96); }),
                               28));
    ReplaceByPath(list, Sliced(Picture("dialog", 160, 120, "lacquer dialog box",
                                       [](cairo_t* cr) { DrawLacquerPanel(cr, 160, 120); }),
                               36));
    for (int chapter = 1; chapter <= 6; ++chapter) {
        ReplaceByPath(list, Picture("chapter_button_" + std::to_string(chapter), 220, 130,
                                    "chapter button: a modelled tile on lacquer",
                                    [chapter](cairo_t* cr) { DrawChapterPlaque(cr, chapter); }));
    }
    ReplaceByPath(list,
                  Picture("level_button", 72, 84, "level button: a jade-backed tile", DrawJadeLevelButton));
    ReplaceByPath(list, Picture("logo", 480, 160, "game title", DrawRemasteredLogo));
    ReplaceByPath(list,
                  Picture("switch_ar", 120, 120, "switch to the augmented-reality screen", DrawARSwitch));
    ReplaceByPath(
        list,
        Sliced(Picture("placement_frame", 64, 64, "where the board will be placed", DrawPlacementFrame), 22));
    return list;
}

ResourceList RemasteredBackdropResources() {
    ResourceList list;
    list.push_back(MakeBackdrop("Backgrounds/Remastered/MainMenu",
                                "remastered main menu: a table in lamplight", TableInLamplight));
    // One colour for each chapter, read at chapter - 1, so the loop's upper bound has to match the
    // number of entries.
    const Color felts[] = {Hex(0x801e22), Hex(0x1c3e70), Hex(0x1e603a),
                           Hex(0x5a2a6a), Hex(0x6a4a1a), Hex(0x245a60)};
    for (int chapter = 1; chapter <= 6; ++chapter) {
        list.push_back(MakeBackdrop("Backgrounds/Remastered/Chapter" + std::to_string(chapter),
                                    "remastered level list: a table top",
                                    TableTopFromAbove(felts[chapter - 1])));
    }
    list.push_back(MakeBackdrop("Backgrounds/Remastered/Camera",
                                "augmented-reality screen without a camera: a neutral room",
                                NeutralCameraView));
    return list;
}

}  // namespace jw::art
