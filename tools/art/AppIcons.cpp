#include "tools/art/AppIcons.h"

#include "tools/art/ClassicTiles.h"
#include "tools/art/Painter.h"
#include "tools/art/TileKinds.h"

#include <algorithm>

namespace jw::art {

namespace {

// The classic tile's size in base units, so the icon can scale it.
constexpr double kTileWidth = 67;
constexpr double kTileHeight = 85;

// The icon fills its square to the edge: a home screen may cut it to a circle or a rounded square, so the
// tile stays inside the middle four fifths, which every such mask keeps.
void DrawAppIcon(cairo_t* cr, double size) {
    FillVerticalGradient(cr, 0, 0, size, size, Hex(0x1e6e56), Hex(0x0f3a2e));
    FillRadialGlow(cr, size * 0.5, size * 0.42, size * 0.5, Hex(0x3fa37f, 0.55), Hex(0x3fa37f, 0.0));
    const double scale = size * 0.62 / kTileHeight;
    const auto& kinds = AllTileKinds();
    auto dragon =
        std::find_if(kinds.begin(), kinds.end(), [](const TileKind& k) { return k.name == "dragon_red"; });
    cairo_save(cr);
    cairo_translate(cr, (size - kTileWidth * scale) / 2, (size - kTileHeight * scale) / 2);
    cairo_scale(cr, scale, scale);
    DrawClassicTile(cr, *dragon);
    cairo_restore(cr);
}

Resource AppIcon(int pixels) {
    const int units = pixels / kPixelsPerUnit;
    return {"Web/icon-" + std::to_string(pixels),
            "app-icons",
            units,
            units,
            [units](cairo_t* cr) { DrawAppIcon(cr, units); },
            {},
            false,
            "the game's icon on a home screen"};
}

}  // namespace

ResourceList AppIconResources() {
    return {AppIcon(192), AppIcon(512)};
}

}  // namespace jw::art
