/*
 * Draws an overview picture of a folder of layouts, one thumbnail for the first level of each list
 * page. The loops read one file per cell, turn its positions into sheet tiles and draw them; the
 * picture is saved once at the end. Missing files are counted and do not stop the run.
 */
#include <cstdio>
#include <string>
#include <string_view>

#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "tools/layout-sheet/ContactSheet.h"

namespace {

constexpr int kChapters = 6;
constexpr int kPages = 15;
// With 15 pages this makes 315 levels a chapter, and 1890 over the 6 chapters.
constexpr int kLevelsPerPage = 21;
constexpr const char* kUsage =
    "usage: jadewell-layout-sheet [--input FOLDER] [--output FILE.png]\n"
    "Draws the first level of every level-list page of each chapter: a row per chapter, a column per page.\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path input = JADEWELL_SOURCE_DATA_DIR "/PuzzleLayouts";
    std::filesystem::path output = "layouts-sheet.png";
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--input" && i + 1 < argc) {
            input = argv[++i];
        } else if (option == "--output" && i + 1 < argc) {
            output = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Pages run across and chapters down, which makes the picture 15 * 150 = 2250 by 6 * 130 = 780
    // pixels.
    jw::ContactSheet sheet(kPages, kChapters);
    int missing = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int page = 0; page < kPages; ++page) {
            // Pages count from 0 and levels from 1, so the levels drawn are 1, 22, 43 and so on up
            // to 295.
            const int level = page * kLevelsPerPage + 1;
            const auto text =
                jw::ReadWholeFile(input / (std::to_string(chapter) + "-" + std::to_string(level) + ".txt"));
            // A file that could not be read is passed on as empty text, so its place in the grid
            // is kept and the later cells do not move.
            missing += text ? 0 : 1;
            std::vector<jw::SheetTile> tiles;
            for (const jw::GridPosition& position :
                 jw::PuzzleLayoutReader().ReadLayout(text.value_or(""), jw::TileSet::totaltiles)) {
                tiles.push_back({position.row, position.column, position.depth});
            }
            // Chapters count from 1, sheet rows from 0.
            sheet.Draw(page, chapter - 1, tiles);
        }
    }
    if (!sheet.Save(output)) {
        return 1;
    }
    std::printf("%s written, %d layouts missing\n", output.string().c_str(), missing);
    // The sheet has been saved by now even if layouts were missing; the exit code still reports
    // the gap.
    return missing == 0 ? 0 : 1;
}
