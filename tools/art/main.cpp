// jadewell-art: draws the pictures of the classic and barnyard looks.
//
//   jadewell-art --out DIR --group NAME [--jobs N]   write one group's pictures under DIR
//   jadewell-art --manifest FILE                     write the list of every picture
//   jadewell-art --contact-sheets DIR                write overview sheets to look the pictures over
//
// --strings DIR names the localization folder: one sub-folder per language, each with a "Default" file; by
// default the one of the source tree.
#include "tools/art/Catalog.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/Renderer.h"

#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace {

using jw::art::ResourceList;

// A sheet shows one group, or the pictures whose path starts with `selection`.
struct Sheet {
    const char* selection;
    const char* file;
    double cellHeight;
    int columns;
};

ResourceList Select(const ResourceList& all, const std::string& selection) {
    ResourceList chosen = jw::art::InGroup(all, selection);
    for (const jw::art::Resource& resource : all) {
        if (resource.path.rfind(selection, 0) == 0) {
            chosen.push_back(resource);
        }
    }
    return chosen;
}

int WriteSheets(const ResourceList& all, const std::filesystem::path& folder) {
    const Sheet sheets[] = {
        {"tiles-classic", "tiles-classic.png", 170, 9},
        {"tiles-classic", "tiles-classic-40px.png", 40, 9},
        {"tiles-barnyard", "tiles-barnyard.png", 172, 9},
        {"tiles-barnyard", "tiles-barnyard-40px.png", 40, 9},
        {"tiles-remastered", "tiles-remastered.png", 160, 9},
        {"tiles-remastered", "tiles-remastered-40px.png", 40, 9},
        {"backgrounds", "backgrounds.png", 160, 6},
        {"Interface/Classic/", "interface-classic.png", 96, 12},
        {"Interface/Barnyard/", "interface-barnyard.png", 96, 12},
        {"Interface/Remastered/", "interface-remastered.png", 96, 12},
        {"Particles/", "particles.png", 64, 10},
        {"localized", "localized.png", 300, 4},
    };
    int failures = 0;
    for (const Sheet& sheet : sheets) {
        const std::filesystem::path file = folder / sheet.file;
        if (!jw::art::WriteContactSheet(Select(all, sheet.selection), sheet.cellHeight, sheet.columns,
                                        file)) {
            std::cerr << "cannot write " << file << "\n";
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    if (!options.count("--strings")) {
        options["--strings"] = std::string(JADEWELL_SOURCE_DATA_DIR) + "/Localization";
    }
    const jw::art::PaintedTexts texts = jw::art::LoadPaintedTexts(options["--strings"]);
    const ResourceList all = jw::art::AllResources(texts);
    if (options.count("--manifest")) {
        std::ofstream out(options["--manifest"]);
        jw::art::WriteManifest(all, out);
        return out ? 0 : 1;
    }
    if (options.count("--contact-sheets")) {
        return WriteSheets(all, options["--contact-sheets"]) == 0 ? 0 : 1;
    }
    if (options.count("--out") && options.count("--group")) {
        const ResourceList chosen = jw::art::InGroup(all, options["--group"]);
        if (chosen.empty()) {
            std::cerr << "no pictures in group " << options["--group"] << "\n";
            return 1;
        }
        const int jobs = options.count("--jobs") ? std::stoi(options["--jobs"])
                                                 : int(std::max(1u, std::thread::hardware_concurrency()));
        return jw::art::WriteResources(chosen, options["--out"], jobs) == 0 ? 0 : 1;
    }
    std::cerr << "usage: jadewell-art (--out DIR --group NAME | --manifest FILE | --contact-sheets DIR)"
                 " [--strings DIR] [--jobs N]\n";
    return 2;
}
