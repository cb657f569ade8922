/*
 * Checks the built pictures against the manifest, a text table of paths and sizes. One test opens
 * every listed picture and compares its size, one makes sure that the names the screens look up
 * are listed, and one compares the committed table with the one the painter wrote. Folders and
 * manifests come from macros set by the build, and no engine is started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace jw {
namespace {

namespace fs = std::filesystem;

struct ManifestRow {
    // Relative to the data folder and without ".png"; it may hold "{lang}" for a picture drawn
    // once per language.
    std::string path;
    int width = 0;
    int height = 0;
};

// Binary mode keeps line ends as they are, which the PNG signature and the manifest comparison
// need. A file that cannot be opened reads as empty text.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strips spaces only, and text of nothing but spaces becomes empty. In "  ab " the first letter is
// at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are kept.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Rows of the manifest table: "| path | width | height | slices | what |".
std::vector<ManifestRow> ReadManifest(const fs::path& file) {
    std::vector<ManifestRow> rows;
    std::istringstream lines(ReadAll(file));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream parts(line);
        for (std::string cell; std::getline(parts, cell, '|');) {
            cells.push_back(Trim(cell));
        }
        // The leading bar makes cell 0 empty, so path, width and height are cells 1 to 3. Asking
        // for a digit in the width skips the heading, the rule below it and ordinary text.
        if (cells.size() >= 4 && !cells[2].empty() && std::isdigit(static_cast<unsigned char>(cells[2][0]))) {
            rows.push_back({cells[1], std::stoi(cells[2]), std::stoi(cells[3])});
        }
    }
    return rows;
}

// The language folders the painter draws for: those with a string file, or English alone.
std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    const fs::path root = fs::path(JADEWELL_SOURCE_DATA_DIR) / "Localization";
    // With an error code a missing folder does not throw; it ends the loop at once and leaves
    // English alone.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Depth counts from 0 at the root, so "en/Default" is at depth 1 and gives "en". Deeper
        // files of that name than depth 2 are passed over.
        if (it->path().filename() == "Default" && it.depth() <= 2) {
            codes.push_back(fs::relative(it->path().parent_path(), root).generic_string());
        }
    }
    return codes.empty() ? std::vector<std::string>{"en"} : codes;
}

std::vector<std::string> ExpandLanguages(const std::string& path) {
    const std::string marker = "{lang}";
    const std::size_t at = path.find(marker);
    if (at == std::string::npos) {
        return {path};
    }
    std::vector<std::string> paths;
    for (const std::string& code : Languages()) {
        // Replacing changes the string in place, so each language starts from a fresh copy.
        paths.push_back(std::string(path).replace(at, marker.size(), code));
    }
    return paths;
}

// Width and height from a PNG header, or nothing when the file is not a PNG.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    // The first 24 bytes are enough: 8 of signature, 8 of chunk length and type, then 4 each for
    // width and height.
    const std::string bytes = ReadAll(file).substr(0, 24);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return std::nullopt;
    }
    // PNG stores numbers with the highest byte first: 00 00 07 80 gives 7 * 256 + 128 = 1920. The
    // cast keeps bytes from 128 up from counting as negative.
    auto word = [&](std::size_t offset) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[offset + i]);
        }
        return value;
    };
    return std::pair{word(16), word(20)};
}

TEST(ArtAssets, EveryListedPictureIsBuiltAtItsSize) {
    const std::vector<ManifestRow> rows = ReadManifest(JADEWELL_ART_MANIFEST);
    // Without rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> faults;
    for (const ManifestRow& row : rows) {
        for (const std::string& path : ExpandLanguages(row.path)) {
            const fs::path file = fs::path(JADEWELL_GENERATED_DATA_DIR) / (path + ".png");
            const auto size = PngSize(file);
            if (!size) {
                faults.push_back(path + ": missing or not a PNG");
            } else if (size->first != row.width || size->second != row.height) {
                faults.push_back(path + ": " + std::to_string(size->first) + "x" +
                                 std::to_string(size->second));
            }
        }
    }
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

TEST(ArtAssets, ManifestHoldsThePicturesTheScreensLookUp) {
    std::vector<std::string> listed;
    for (const ManifestRow& row : ReadManifest(JADEWELL_ART_MANIFEST)) {
        listed.push_back(row.path);
    }
    std::vector<std::string> wanted;
    for (const char* suit : {"bamboo_", "character_", "circle_"}) {
        for (int digit = 1; digit <= 9; ++digit) {
            wanted.push_back(suit + std::to_string(digit));
        }
    }
    for (const char* honour :
         {"dragon_red", "dragon_green", "dragon_white", "wind_east", "wind_north", "wind_west", "wind_south",
          "flower_bambou", "flower_chrysanthemum", "flower_orchid", "flower_plum", "season_autumn",
          "season_spring", "season_summer", "season_winter"}) {
        wanted.push_back(honour);
    }
    for (std::string& kind : wanted) {
        kind = "Tiles/Classic/" + kind;
    }
    // Taken before the loop, which makes the list grow: 27 suit tiles and 15 others give 42 kinds,
    // each then wanted for the second tile set too.
    const std::size_t kinds = wanted.size();
    for (std::size_t i = 0; i < kinds; ++i) {
        wanted.push_back("Tiles/Barnyard/" + wanted[i].substr(std::string("Tiles/Classic/").size()));
    }
    for (const char* name : {"classic_U_ExitGame", "barnyard_U_exitBox", "U_finishScreen",
                             "U_finishScreen_Barnyard", "U_pauseMenu", "U_pauseMenu_Barnyard",
                             "classic_U_resetBox", "barnyard_U_resetBox", "classic_helpContent",
                             "barnyard_helpContent", "classic_U_savedGameBox", "barnyard_U_savedGameBox"}) {
        // The marker stays as it is, because the manifest lists these paths before they are
        // expanded.
        wanted.push_back(std::string("Localization/{lang}/") + name);
    }
    for (int background = 1; background <= 11; ++background) {
        wanted.push_back("Backgrounds/Classic/Bg" + std::to_string(background));
    }
    for (const std::string& path : wanted) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
    }
}

// Compares every character, so a change in the painter without a rewritten table fails here.
TEST(ArtAssets, CommittedManifestMatchesThePainter) {
    EXPECT_EQ(ReadAll(JADEWELL_ART_MANIFEST), ReadAll(JADEWELL_ART_BUILT_MANIFEST))
        << "run jadewell-art --manifest tools/art/RESOURCES.md";
}

}  // namespace
}  // namespace jw
