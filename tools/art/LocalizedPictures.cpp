/*
 * Builds the pictures that carry painted words, six for each pair of language and look.
 * LocalizedResources walks the pairs, and LanguagePictures turns each into Resource entries with a
 * path, a size and a draw callback. Nothing is painted while the list is built: a callback runs
 * only when its picture is rendered, so it holds its own texts and theme. The drawing functions
 * place things at fixed base-unit positions that fit the sizes given in LanguagePictures, so
 * change both together.
 */
#include "tools/art/LocalizedPictures.h"

#include "tools/art/BarnyardTiles.h"
#include "tools/art/ClassicTiles.h"
#include "tools/art/Icons.h"
#include "tools/art/Interface.h"
#include "tools/art/TileKinds.h"

#include <algorithm>
#include <cmath>

namespace jw::art {

namespace {

// The name has to be one of AllTileKinds(), spelled exactly, because the search result is
// dereferenced directly. The reference points into that list, not to a copy.
const TileKind& Kind(const std::string& name) {
    const auto& kinds = AllTileKinds();
    return *std::find_if(kinds.begin(), kinds.end(), [&](const TileKind& kind) { return kind.name == name; });
}

// Any theme name other than "Classic" takes the barnyard branch everywhere below: colours, tiles,
// texts and picture names.
bool IsClassic(const Theme& theme) {
    return theme.name == "Classic";
}

TextStyle TitleStyle(const Theme& theme, double size) {
    TextStyle style{theme.font, size, true, IsClassic(theme) ? Hex(0xf6d36a) : Hex(0xffffff)};
    // The outline grows with the letters: 2.88 units at size 24, 4.08 at size 34.
    style.outline = size * 0.12;
    style.outlineColor = IsClassic(theme) ? Hex(0x5a0c10) : Hex(0x5a3418);
    return style;
}

TextStyle BodyStyle(const Theme& theme, double size) {
    return {theme.font, size, false, theme.ink};
}

// A ribbon across the top of a box that carries its title.
void TitleRibbon(cairo_t* cr, double cx, double y, double width, const std::string& title,
                 const Theme& theme) {
    // The tails are one notched shape painted first, so the band drawn after it covers its middle.
    // They stick out 14 units on each side: with cx 160 and width 220 the band runs from 50 to 270
    // and the tails from 36 to 284, which must still fit the box.
    const double h = 40;
    cairo_move_to(cr, cx - width / 2 - 14, y + 4);
    cairo_line_to(cr, cx - width / 2, y + h / 2 + 2);
    cairo_line_to(cr, cx - width / 2 - 14, y + h);
    cairo_line_to(cr, cx + width / 2 + 14, y + h);
    cairo_line_to(cr, cx + width / 2, y + h / 2 + 2);
    cairo_line_to(cr, cx + width / 2 + 14, y + 4);
    cairo_close_path(cr);
    FillAndOutline(cr, Darker(theme.button, 0.25), Darker(theme.button, 0.55), 1.5);
    RoundedRect(cr, cx - width / 2, y, width, h, 6);
    FillAndOutline(cr, theme.button, theme.buttonRim, 2.5);
    DrawText(cr, title, cx, y + h / 2, width - 16, h - 6, TitleStyle(theme, 24));
}

// A question box: ribbon title, the question, room at the bottom for the yes and no buttons.
void DrawQuestionBox(cairo_t* cr, const Theme& theme, const std::string& title, const std::string& question,
                     const std::string& glyph) {
    DrawPanel(cr, 320, 200, theme);
    TitleRibbon(cr, 160, 14, 220, title, theme);
    cairo_save(cr);
    // The 100-unit symbol shrinks to 50 and covers x 26 to 76. The question's column, 200 wide
    // around 180, starts at 80, just clear of it. The restore brings back full scale before that
    // text is laid out.
    cairo_translate(cr, 26, 70);
    cairo_scale(cr, 0.5, 0.5);
    DrawGlyph(cr, glyph, Mix(theme.accent, theme.paper, 0.25));
    cairo_restore(cr);
    DrawText(cr, question, 180, 96, 200, 70, BodyStyle(theme, 17));
}

void DrawFinishBanner(cairo_t* cr, const Theme& theme, const std::string& title,
                      const std::string& subtitle) {
    // Side -1 and 1 mirror one tail about x = 180. The outer tips land at 2 and 358, just inside
    // the 360-unit picture, and the inner ends at 60 and 300 disappear under the band, which is
    // painted afterwards from 40 to 320.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 180 + side * 120, 40);
        cairo_line_to(cr, 180 + side * 178, 44);
        cairo_line_to(cr, 180 + side * 160, 70);
        cairo_line_to(cr, 180 + side * 178, 96);
        cairo_line_to(cr, 180 + side * 120, 96);
        cairo_close_path(cr);
        FillAndOutline(cr, Darker(theme.button, 0.3), Darker(theme.button, 0.6), 1.5);
    }
    RoundedRect(cr, 40, 30, 280, 62, 12);
    FillAndOutline(cr, theme.button, theme.buttonRim, 3);
    DrawText(cr, title, 180, 60, 260, 52, TitleStyle(theme, 34));
    for (int i = 0; i < 5; ++i) {
        // The stars form a shallow arch: x runs 110, 145, 180, 215, 250 while y runs 22, 18, 14,
        // 18, 22, so the middle one sits highest.
        StarPath(cr, 110 + i * 35, 14 + std::abs(i - 2) * 4, 9, 4, 5);
        FillAndOutline(cr, Hex(0xf8c82a), Hex(0xa8620a), 1.2);
    }
    // The subtitle lies on the dialog's paper under the ribbon: the ink of the body texts, in bold, reads
    // there in every script, where the ribbon's outlined gold did not.
    TextStyle subtitleStyle = BodyStyle(theme, 18);
    subtitleStyle.bold = true;
    DrawText(cr, subtitle, 180, 108, 260, 24, subtitleStyle);
}

void DrawPauseSide(cairo_t* cr, const Theme& theme, const std::string& title) {
    DrawPanel(cr, 240, 540, theme);
    TitleRibbon(cr, 120, 22, 170, title, theme);
    // Faint lines that part the menu's rows: resume, replay, levels, then the four switches.
    SetColor(cr, Mix(theme.panelRim, theme.paper, 0.5));
    cairo_set_line_width(cr, 1.2);
    // Each move starts a separate piece of the same path, so the single stroke after the loop
    // paints all three lines.
    for (const double y : {150.0, 240.0, 330.0}) {
        cairo_move_to(cr, 40, y);
        cairo_line_to(cr, 200, y);
    }
    cairo_stroke(cr);
}

void Tile(cairo_t* cr, const Theme& theme, const std::string& kind, double x, double y, double scale) {
    cairo_save(cr);
    // Moving before scaling keeps x and y in the units of the page; the other way round they would
    // shrink along with the tile.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    if (IsClassic(theme)) {
        DrawClassicTile(cr, Kind(kind));
    } else {
        DrawBarnyardTile(cr, Kind(kind));
    }
    cairo_restore(cr);
}

void Mark(cairo_t* cr, const std::string& glyph, double cx, double cy, Color color) {
    FillCircle(cr, cx, cy, 9, Hex(0xffffff));
    cairo_save(cr);
    // At 0.14 the 100-unit symbol is 14 units across, so stepping back 7 centres it on the white
    // disc of radius 9.
    cairo_translate(cr, cx - 7, cy - 7);
    cairo_scale(cr, 0.14, 0.14);
    DrawGlyph(cr, glyph, color);
    cairo_restore(cr);
}

void DrawHelpPage(cairo_t* cr, const Theme& theme, const LanguageTexts& texts) {
    const bool classic = IsClassic(theme);
    DrawPanel(cr, 480, 320, theme);
    TitleRibbon(cr, 240, 12, 240, texts.Get("artHelpTitle"), theme);
    const double scale = 0.5, tileTop = -22;
    const TextStyle body = BodyStyle(theme, 14);
    // Row centres, shared by the pictures on the left and the rule on the right. They lie at least
    // 58 apart, which leaves room for rule texts up to 56 high; a tighter spacing could let long
    // translations touch.
    const double rows[] = {90, 150, 210, 268};
    auto rule = [&](double y, const std::string& key) {
        TextStyle left = body;
        left.align = Align::Left;
        DrawText(cr, texts.Get(key), 322, y, 250, 56, left);
    };
    // A matching pair.
    Tile(cr, theme, "circle_5", 60, rows[0] + tileTop, scale);
    Tile(cr, theme, "circle_5", 100, rows[0] + tileTop, scale);
    rule(rows[0], "artHelpPairs");
    // Three tiles in a row: the ends are free, the middle one is blocked.
    for (int i = 0; i < 3; ++i) {
        // Tiles start at x 40, 76 and 112. Index 1 is the blocked one, with a red "close" mark;
        // the two ends match each other and get a green "ok".
        Tile(cr, theme, i == 1 ? "dragon_red" : "bamboo_3", 40 + i * 36, rows[1] + tileTop, scale);
        Mark(cr, i == 1 ? "close" : "ok", 56 + i * 36, rows[1] + 20, i == 1 ? Hex(0xd8302a) : Hex(0x2a9a3a));
    }
    const TextStyle label = BodyStyle(theme, 9);
    // The label is squeezed into x 147 to 193, between the last mark, which ends at 137, and the
    // rule column, which starts at 197.
    DrawText(cr, texts.Get("artHelpFreeLabel") + " / " + texts.Get("artHelpBlockedLabel"), 170, rows[1], 46,
             30, label);
    rule(rows[1], "artHelpFree");
    // Two different bonus tiles that still match.
    Tile(cr, theme, "flower_plum", 60, rows[2] + tileTop, scale);
    // The looks differ in the second flower and in the rule's text key, so the two choices belong
    // together.
    Tile(cr, theme, classic ? "flower_orchid" : "flower_chrysanthemum", 100, rows[2] + tileTop, scale);
    rule(rows[2], classic ? "artHelpBonus" : "artHelpBonusBarnyard");
    for (int i = 0; i < 4; ++i) {
        StarPath(cr, 62 + i * 26, rows[3], 11, 5, 5);
        FillAndOutline(cr, Hex(0xf8c82a), Hex(0xa8620a), 1.2);
    }
    rule(rows[3], "artHelpStars");
}

Resource Localized(const LanguageTexts& language, const std::string& name, int w, int h,
                   const std::string& note, std::function<void(cairo_t*)> draw) {
    Resource picture;
    // The look is not part of the path, so the name alone must tell the two looks apart; equal
    // names would write to the same file.
    picture.path = "Localization/" + language.code + "/" + name;
    picture.group = "localized";
    picture.width = w;
    picture.height = h;
    picture.note = note;
    picture.draw = std::move(draw);
    return picture;
}

ResourceList LanguagePictures(const LanguageTexts& language, const Theme& theme) {
    const bool classic = IsClassic(theme);
    const auto& t = language;
    ResourceList list;
    // The callbacks capture by value, which copies the whole language table and theme even though
    // t is a reference. Capturing by reference would dangle, since the theme lives only as long as
    // the loop in LocalizedResources.
    list.push_back(Localized(t, classic ? "classic_U_ExitGame" : "barnyard_U_exitBox", 320, 200,
                             "quit dialog", [t, theme](cairo_t* cr) {
                                 DrawQuestionBox(cr, theme, t.Get("artQuitTitle"), t.Get("artQuitQuestion"),
                                                 "quit");
                             }));
    list.push_back(Localized(t, classic ? "U_finishScreen" : "U_finishScreen_Barnyard", 360, 120,
                             "level-complete banner", [t, theme](cairo_t* cr) {
                                 DrawFinishBanner(cr, theme, t.Get("artFinishTitle"),
                                                  t.Get("artFinishSubtitle"));
                             }));
    list.push_back(Localized(t, classic ? "U_pauseMenu" : "U_pauseMenu_Barnyard", 240, 540,
                             "pause menu side panel",
                             [t, theme](cairo_t* cr) { DrawPauseSide(cr, theme, t.Get("artPauseTitle")); }));
    list.push_back(Localized(t, classic ? "classic_U_resetBox" : "barnyard_U_resetBox", 320, 200,
                             "reset-scores dialog", [t, theme](cairo_t* cr) {
                                 DrawQuestionBox(cr, theme, t.Get("artResetTitle"), t.Get("artResetQuestion"),
                                                 "reset");
                             }));
    list.push_back(Localized(t, classic ? "classic_helpContent" : "barnyard_helpContent", 480, 320,
                             "help page", [t, theme](cairo_t* cr) { DrawHelpPage(cr, theme, t); }));
    list.push_back(Localized(t, classic ? "classic_U_savedGameBox" : "barnyard_U_savedGameBox", 320, 200,
                             "resume-saved-game dialog", [t, theme](cairo_t* cr) {
                                 DrawQuestionBox(cr, theme, t.Get("artSavedTitle"), t.Get("artSavedQuestion"),
                                                 "play");
                             }));
    return list;
}

}  // namespace

ResourceList LocalizedResources(const PaintedTexts& texts) {
    ResourceList list;
    for (const LanguageTexts& language : texts) {
        for (const Theme& theme : {ClassicTheme(), BarnyardTheme()}) {
            ResourceList pictures = LanguagePictures(language, theme);
            // Moves the entries, so the text tables held by their callbacks need not be copied
            // again. The order is language, then look, then picture.
            std::move(pictures.begin(), pictures.end(), std::back_inserter(list));
        }
    }
    return list;
}

}  // namespace jw::art
