#include "tools/art/Catalog.h"

#include "tools/art/AppIcons.h"
#include "tools/art/Backgrounds.h"
#include "tools/art/BarnyardTiles.h"
#include "tools/art/ClassicTiles.h"
#include "tools/art/HighContrastTiles.h"
#include "tools/art/Interface.h"
#include "tools/art/LocalizedPictures.h"
#include "tools/art/RemasteredArt.h"
#include "tools/art/RemasteredTiles.h"

#include <algorithm>

namespace jw::art {

ResourceList AllResources(const PaintedTexts& texts) {
    ResourceList all;
    auto append = [&all](ResourceList part) { std::move(part.begin(), part.end(), std::back_inserter(all)); };
    append(ClassicTileResources());
    append(BarnyardTileResources());
    append(RemasteredTileResources());
    append(HighContrastTileResources());
    append(TableTopResources());
    append(ClassicBackdropResources());
    append(BarnyardBackdropResources());
    append(MascotResources());
    append(InterfaceResources());
    append(RemasteredInterfaceResources());
    append(RemasteredBackdropResources());
    append(ParticleResources());
    append(LocalizedResources(texts));
    append(AppIconResources());
    return all;
}

ResourceList InGroup(const ResourceList& resources, const std::string& group) {
    ResourceList chosen;
    std::copy_if(resources.begin(), resources.end(), std::back_inserter(chosen),
                 [&](const Resource& resource) { return resource.group == group; });
    return chosen;
}

namespace {

constexpr const char* kManifestHeader = R"(# Generated pictures

Written by `jadewell-art --manifest` from the drawing tool's catalogue; do not edit by hand.
Paths are packed-resource paths without extension (files are PNG). Sizes are in pixels, drawn at
twice the base size for high-density screens. Nine-slice borders are left, top, right, bottom in
pixels. Localized pictures exist once per language folder: `{lang}` stands for the language code.

- `Tiles/Classic/`, `Tiles/Barnyard/`: the 42 faces, named by tile kind; the body's thickness shows to
  the lower right, where the flat styles' layer shift leaves it uncovered. `Tiles/Remastered/`: the same
  42 faces as the tops of the modelled tiles, ivory to the edge (the game models edge and sides).
  `Tiles/HighContrast/` and `Tiles/HighContrastModelled/`: the high-contrast set (large black signs on white,
  strong edges), flat and as modelled tops.
- `Backgrounds/Remastered/TableRed`, `TableBlue`, `TableGreen`: the table cloths of the remastered game
  screen; `TableWood` the bare table under them.
- `Backgrounds/Classic/Bg1` to `Bg11` in the order of the background choice (`Bg8` to `Bg11` are the
  Christmas scenes), `Chapter1` to `Chapter6`, `MainMenu`, `Tutorial`; the same for
  `Backgrounds/Barnyard/` with one `Game` background; `Backgrounds/Remastered/` with `MainMenu`,
  `Chapter1` to `Chapter6` and `Camera` (the augmented-reality screen without a camera);
  `Backgrounds/Splash` for the start-up screen; `Mascots/` for the tutorial.
- `Interface/Classic/`, `Interface/Barnyard/`, `Interface/Remastered/` (octagonal plaques): round
  buttons (`button_<symbol>`, each with a `_pressed` picture; the toggles as `_on` and `_off`),
  nine-slice boxes, stars, `Numbers/` (digits, `dash`, `tournament`), `PageIndicator/page_1` to
  `page_15`, display-mode, level, chapter and style-switch buttons (`switch_ar` in the remastered
  set only), the logo and the tutorial's pause-menu illustration (not in the remastered set).
- `Particles/`: one sprite per tile effect, the sleep effect and the Christmas colours.
- `Localization/{lang}/`: the pictures with painted words.
- `Web/icon-192`, `Web/icon-512`: the icon of the browser game on a home screen (served beside its page).

| Path | Width | Height | Nine-slice | What |
|---|---|---|---|---|
)";

}  // namespace

void WriteManifest(const ResourceList& resources, std::ostream& out) {
    out << kManifestHeader;
    std::vector<std::string> seen;
    for (const Resource& resource : resources) {
        std::string path = resource.path;
        if (resource.group == "localized") {
            path = "Localization/{lang}/" + path.substr(path.rfind('/') + 1);
        }
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) {
            continue;
        }
        seen.push_back(path);
        out << "| " << path << " | " << resource.PixelWidth() << " | " << resource.PixelHeight() << " | ";
        if (resource.sliced) {
            out << resource.slices.left << " " << resource.slices.top << " " << resource.slices.right << " "
                << resource.slices.bottom;
        } else {
            out << "-";
        }
        out << " | " << resource.note << " |\n";
    }
}

}  // namespace jw::art
