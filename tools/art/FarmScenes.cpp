/*
 * Builds the farm landscapes used as backdrops. A FarmDay holds the colours and switches of one
 * landscape, and FarmScene paints it from the sky forward to the flowers or snow. Farm turns a
 * FarmDay into a scene that is drawn later, and WithFlock and Planked wrap such a scene, painting
 * it first and their own birds or frame on top. BarnyardBackdropResources combines these into the
 * named list of backdrops.
 */
#include "tools/art/Backgrounds.h"
#include "tools/art/FarmAnimals.h"
#include "tools/art/Flora.h"

#include <cmath>

namespace jw::art {

namespace {

constexpr double W = kBackdropWidth;
constexpr double H = kBackdropHeight;

// One farm landscape, varied by time of day and season.
struct FarmDay {
    // The first five colours are filled in by position below, so their order matters. At night
    // sunColor is the colour of the moon.
    Color skyTop, skyBottom, hillFar, hillNear;
    Color sunColor;
    bool night = false;
    bool snow = false;
    Color treeLeaves = Hex(0x3f9a3a);
    // Stars use the seed itself, snow seed + 1 and flowers seed + 2, so each kind of scatter
    // starts from its own number.
    std::uint32_t seed = 1;
};

// Rises left of the middle and dips to the right, ending 0.3 of `bulge` higher than it began. The
// shape is filled down to the bottom edge, so a later hill covers whatever stands behind it.
void Hill(cairo_t* cr, double y, double bulge, double offset, Color fill) {
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, y);
    cairo_curve_to(cr, W * 0.3 + offset, y - bulge, W * 0.7 + offset, y + bulge * 0.6, W, y - bulge * 0.3);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

void Fence(cairo_t* cr, double y) {
    const Color wood = Hex(0xf4ecd8);
    for (double x = 4; x < W; x += 34) {
        cairo_move_to(cr, x, y + 40);
        cairo_line_to(cr, x, y + 4);
        cairo_line_to(cr, x + 5, y);
        cairo_line_to(cr, x + 10, y + 4);
        cairo_line_to(cr, x + 10, y + 40);
        cairo_close_path(cr);
        FillAndOutline(cr, wood, Hex(0x6b4a2a), 1.2);
    }
    // The rails come after the pickets and so run across their fronts.
    for (const double rail : {y + 12, y + 28}) {
        cairo_rectangle(cr, 0, rail, W, 5);
        FillAndOutline(cr, wood, Hex(0x6b4a2a), 1.2);
    }
}

void Tree(cairo_t* cr, double x, double baseY, double size, Color leaves) {
    cairo_rectangle(cr, x - size * 0.08, baseY - size * 0.5, size * 0.16, size * 0.5);
    FillAndOutline(cr, Hex(0x7a4a2a), Hex(0x3b2a20), 1.5);
    // The crown is a cloud in leaf colour, painted after the trunk to hide its top.
    DrawCloud(cr, x, baseY - size * 0.75, size * 0.55, leaves);
}

void Flowers(cairo_t* cr, std::uint32_t seed, double top) {
    Scatter scatter(seed);
    const Color colors[] = {Hex(0xf24a6a), Hex(0xf2d24a), Hex(0xffffff), Hex(0xa06af2)};
    for (int i = 0; i < 70; ++i) {
        DrawBlossom(cr, scatter.Between(0, W), scatter.Between(top, H), scatter.Between(4, 7), colors[i % 4],
                    Hex(0xf6d24a));
    }
}

void FarmScene(cairo_t* cr, const FarmDay& day) {
    // The sky stops at 0.7 of the height because the far hill, which starts at 0.58, fills
    // everything from there down.
    FillVerticalGradient(cr, 0, 0, W, H * 0.7, day.skyTop, day.skyBottom);
    if (day.night) {
        Scatter scatter(day.seed);
        for (int i = 0; i < 140; ++i) {
            FillCircle(cr, scatter.Between(0, W), scatter.Between(0, H * 0.5), scatter.Between(0.5, 1.6),
                       Hex(0xffffff, scatter.Between(0.3, 0.9)));
        }
        FillCircle(cr, W * 0.8, H * 0.16, 34, day.sunColor);
        // A second disc in the sky colour, moved 14 right and 8 up, bites into the moon and leaves
        // a crescent open to the upper right.
        FillCircle(cr, W * 0.8 + 14, H * 0.16 - 8, 30, day.skyTop);
    } else {
        DrawSun(cr, W * 0.82, H * 0.16, 40, day.sunColor, Lighter(day.sunColor, 0.4));
        DrawCloud(cr, W * 0.2, H * 0.14, 90, Hex(0xffffff, 0.9));
        DrawCloud(cr, W * 0.55, H * 0.1, 60, Hex(0xffffff, 0.8));
    }
    Hill(cr, H * 0.58, 50, 0, day.hillFar);
    // Buildings and trees stand between the two hills, so the near hill can cover their feet.
    DrawBarn(cr, Box{W * 0.12, H * 0.34, 150, 150});
    DrawWindmill(cr, Box{W * 0.74, H * 0.32, 140, 140});
    Tree(cr, W * 0.36, H * 0.58, 90, day.treeLeaves);
    Tree(cr, W * 0.62, H * 0.6, 70, day.treeLeaves);
    Hill(cr, H * 0.72, 40, 80, day.hillNear);
    Fence(cr, H * 0.7);
    // Snow comes last so that it falls in front of everything. Flowers appear only in scenes with
    // neither snow nor night.
    if (day.snow) {
        Scatter scatter(day.seed + 1);
        for (int i = 0; i < 240; ++i) {
            const double r = scatter.Between(1, 3.4);
            FillCircle(cr, scatter.Between(0, W), scatter.Between(0, H), r, Hex(0xffffff, 0.8));
        }
    } else if (!day.night) {
        Flowers(cr, day.seed + 2, H * 0.82);
    }
}

Scene Farm(FarmDay day) {
    // The day is captured by value, as the scene is drawn after this call has returned.
    return [day](cairo_t* cr) { FarmScene(cr, day); };
}

// The menu scenes gather the farmyard birds in the grass in front of the fence.
Scene WithFlock(Scene scene) {
    return [scene](cairo_t* cr) {
        scene(cr);
        DrawRooster(cr, Box{W * 0.16, H * 0.66, 150, 150});
        DrawHen(cr, Box{W * 0.7, H * 0.7, 130, 130});
        DrawChick(cr, Box{W * 0.83, H * 0.8, 70, 70});
        DrawChick(cr, Box{W * 0.3, H * 0.84, 60, 60});
    };
}

// A wooden sign frame around the menus, the barnyard counterpart of the classic lacquer frame.
Scene Planked(Scene scene) {
    return [scene](cairo_t* cr) {
        scene(cr);
        const double band = 20;
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_rectangle(cr, band, band, W - band * 2, H - band * 2);
        // Both rectangles run the same way round, so the default winding rule would fill the
        // inside too and paint over the scene. Even-odd leaves only the 20 wide band.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColor(cr, Hex(0x9a5a2a));
        cairo_fill(cr);
        // The fill rule stays set on the context, so it is put back for later drawing.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_rectangle(cr, band, band, W - band * 2, H - band * 2);
        SetColor(cr, Hex(0x5a3418));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (const double x : {band / 2, W - band / 2}) {
            for (const double y : {band / 2, H - band / 2}) {
                FillCircle(cr, x, y, 4, Hex(0x5a3418));
            }
        }
    };
}

}  // namespace

ResourceList BarnyardBackdropResources() {
    const FarmDay sunny{Hex(0x5ab4f0), Hex(0xc8ecff), Hex(0x8ccf5a), Hex(0x5aae3a), Hex(0xffd83a)};
    FarmDay morning{Hex(0xf8b8a0), Hex(0xfbe8c0), Hex(0x9ad86a), Hex(0x6abe4a), Hex(0xffe07a)};
    morning.seed = 2;
    // The same colours as the game background; only the seed, and with it the flowers, differs.
    FarmDay noon = sunny;
    noon.seed = 3;
    FarmDay autumn{Hex(0x7ab0d8), Hex(0xe8e0c8), Hex(0xc8a84a), Hex(0xa8862a), Hex(0xffc83a)};
    autumn.treeLeaves = Hex(0xe07a2a);
    autumn.seed = 4;
    FarmDay sunset{Hex(0x6a3a8a), Hex(0xf8a05a), Hex(0x6a8a3a), Hex(0x4a6a2a), Hex(0xff8a3a)};
    sunset.seed = 5;
    FarmDay winter{Hex(0x9ab8d8), Hex(0xe8f0f8), Hex(0xeef4fa), Hex(0xdfe8f4), Hex(0xfff0c0)};
    winter.snow = true;
    winter.treeLeaves = Hex(0xf4f8ff);
    winter.seed = 6;
    FarmDay night{Hex(0x0e1a3a), Hex(0x3a4a7a), Hex(0x2a4a3a), Hex(0x1f3a2a), Hex(0xfaf2d2)};
    night.night = true;
    night.treeLeaves = Hex(0x1f4a2a);
    night.seed = 7;
    ResourceList list;
    list.push_back(MakeBackdrop("Backgrounds/Barnyard/Game", "game background: sunny farm", Farm(sunny)));
    // Scenes and notes are paired by index, and the loop count of six must match both.
    const FarmDay chapters[] = {morning, noon, autumn, sunset, winter, night};
    const char* notes[] = {"spring morning", "summer noon", "autumn",
                           "sunset",         "winter snow", "starry night"};
    for (int i = 0; i < 6; ++i) {
        list.push_back(MakeBackdrop("Backgrounds/Barnyard/Chapter" + std::to_string(i + 1),
                                    std::string("chapter backdrop: ") + notes[i],
                                    Planked(Farm(chapters[i]))));
    }
    // The frame is the outer wrapper, so it lies over the birds as well as the landscape.
    list.push_back(MakeBackdrop("Backgrounds/Barnyard/MainMenu", "main menu backdrop",
                                Planked(WithFlock(Farm(morning)))));
    list.push_back(
        MakeBackdrop("Backgrounds/Barnyard/Tutorial", "tutorial backdrop", Planked(WithFlock(Farm(noon)))));
    return list;
}

}  // namespace jw::art
