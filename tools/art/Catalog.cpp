#include "tools/art/Catalog.h"

#include "tools/art/Backgrounds.h"
#include "tools/art/BarnyardTiles.h"
#include "tools/art/ClassicTiles.h"
#include "tools/art/Interface.h"
#include "tools/art/LocalizedPictures.h"

#include <algorithm>

namespace jw::art {

ResourceList AllResources(const PaintedTexts& texts) {
    ResourceList all;
    auto append = [&all](ResourceList part) { std::move(part.begin(), part.end(), std::back_inserter(all)); };
    append(ClassicTileResources());
    append(BarnyardTileResources());
    append(ClassicBackdropResources());
    append(BarnyardBackdropResources());
    append(MascotResources());
    append(InterfaceResources());
    append(ParticleResources());
    append(LocalizedResources(texts));
    return all;
}

ResourceList InGroup(const ResourceList& resources, const std::string& group) {
    ResourceList chosen;
    std::copy_if(resources.begin(), resources.end(), std::back_inserter(chosen),
                 [&](const Resource& resource) { return resource.group == group; });
    return chosen;
}

void WriteManifest(const ResourceList& resources, std::ostream& out) {
    out << "# Generated pictures\n\n"
        << "Written by `jadewell-art --manifest` from the drawing tool's catalogue; do not edit by hand.\n"
        << "Paths are packed-resource paths without extension (files are PNG). Sizes are in pixels, drawn "
           "at\n"
        << "twice the base size for high-density screens. Nine-slice borders are left, top, right, bottom "
           "in\n"
        << "pixels. Localized pictures exist once per language folder: `{lang}` stands for the language "
           "code.\n\n"
        << "| Path | Width | Height | Nine-slice | What |\n|---|---|---|---|---|\n";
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
