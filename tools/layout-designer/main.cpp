/*
 * Command-line entry of the layout designer. It either designs all levels and writes a file for
 * each, or reads the layouts already in the folder and judges them again; both ways end with a
 * report. Reading is strict: ReadShippedLevel rebuilds a level from its file and accepts it only
 * if writing it again gives the same text. The exit code tells a script whether all files were
 * written and all levels were accepted.
 */
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "tools/layout-designer/DealJudge.h"
#include "tools/layout-designer/DesignReport.h"
#include "tools/layout-designer/DifficultyCurve.h"
#include "tools/layout-designer/LayoutDesigner.h"
#include "tools/layout-designer/ShapeCatalogue.h"

namespace {

constexpr const char* kUsage =
    "usage: jadewell-layout-designer [--output FOLDER] [--threads N] [--judge-shipped]\n"
    "Designs all 1890 levels and writes CHAPTER-LEVEL.txt and REPORT.md into FOLDER\n"
    "(default: the repository's data/PuzzleLayouts). With --judge-shipped it designs nothing: it judges the\n"
    "layouts already in FOLDER and writes only REPORT.md.\n";

// Chapter 3, level 42 gives "3-42.txt", without leading zeros. The layout-sheet tool builds the
// same name on its own, so both must change together.
std::string LevelFileName(int chapter, int level) {
    return std::to_string(chapter) + "-" + std::to_string(level) + ".txt";
}

// The shape and family of a layout file the designer wrote: its second comment line names the shape.
std::optional<jw::DesignedLevel> ReadShippedLevel(const std::filesystem::path& folder, int chapter,
                                                  int level) {
    const auto text = jw::ReadWholeFile(folder / LevelFileName(chapter, level));
    if (!text) {
        return std::nullopt;
    }
    std::vector<jw::ShapeTile> tiles;
    for (const jw::GridPosition& p : jw::PuzzleLayoutReader().ReadLayout(*text, jw::TileSet::totaltiles)) {
        tiles.push_back({p.row, p.column, p.depth});
    }
    // Searching for the line break as well passes over a comment on the very first line, and finds
    // the first one that starts a later line.
    const size_t descriptionStart = text->find("\n# ");
    // Starting one further on skips the line break just found, which would otherwise match at
    // once. If nothing was found, npos + 1 wraps to 0, so the search is still valid and the check
    // below rejects the file.
    const size_t descriptionEnd = text->find_first_of("\r\n", descriptionStart + 1);
    if (descriptionStart == std::string::npos || descriptionEnd == std::string::npos) {
        return std::nullopt;
    }
    jw::DesignedLevel designed;
    designed.chapter = chapter;
    designed.level = level;
    designed.target = jw::DifficultyCurve::TargetFor(chapter, level);
    designed.shape =
        jw::LayoutShape(tiles, text->substr(descriptionStart + 3, descriptionEnd - descriptionStart - 3));
    // "heart, mound 4, 12x9" gives "heart"; without a comma the whole description is taken as the
    // name.
    const std::string family = designed.shape.Description().substr(0, designed.shape.Description().find(','));
    for (const jw::ShapeFamily& known : jw::ShapeCatalogue()) {
        designed.group = known.name == family ? known.group : designed.group;
    }
    // The file must be exactly what the designer writes, or the judged shape is not the shipped one.
    if (designed.group.empty() || designed.shape.FileText() != *text) {
        return std::nullopt;
    }
    designed.candidates = {designed.shape};
    return designed;
}

}  // namespace

// Returns 2 for a wrong command line, 1 when a shipped file is refused, a write fails or a level
// is not accepted, and 0 otherwise.
int main(int argc, char** argv) {
    std::filesystem::path output = JADEWELL_SOURCE_DATA_DIR "/PuzzleLayouts";
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    bool judgeShipped = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // An option that needs a value but stands last fails this test and ends in the usage text.
        if (option == "--output" && i + 1 < argc) {
            output = argv[++i];
        } else if (option == "--threads" && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else if (option == "--judge-shipped") {
            judgeShipped = true;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // The designer's callback refers to this object, so it is declared first and thereby outlives
    // the designer.
    const jw::DealJudge judge;
    jw::LayoutDesigner designer(
        [&judge](const jw::LayoutShape& shape, uint64_t seed) { return judge(shape, seed); }, threads);
    std::vector<jw::DesignedLevel> levels;
    if (judgeShipped) {
        for (int chapter = 1; chapter <= jw::DifficultyCurve::CHAPTERS; ++chapter) {
            for (int level = 1; level <= jw::DifficultyCurve::LEVELS; ++level) {
                auto shipped = ReadShippedLevel(output, chapter, level);
                // The first file that cannot be used ends the run before any judging, so an
                // existing REPORT.md stays as it was.
                if (!shipped) {
                    std::fprintf(stderr, "%s is missing or not as the designer writes it\n",
                                 LevelFileName(chapter, level).c_str());
                    return 1;
                }
                levels.push_back(std::move(*shipped));
            }
        }
        designer.JudgeChosen(levels);
    } else {
        levels = designer.DesignAll();
    }
    bool written = true;
    int notAccepted = 0;
    for (const jw::DesignedLevel& level : levels) {
        if (!judgeShipped) {
            // The write stands before "&& written" on purpose: the other way round, one failure
            // would make the short circuit skip all later files.
            written = jw::WriteFileAtomically(output / LevelFileName(level.chapter, level.level),
                                              level.shape.FileText()) &&
                      written;
        }
        notAccepted += level.accepted ? 0 : 1;
    }
    // Written even after a failed level file, for the same reason.
    written = jw::WriteFileAtomically(output / "REPORT.md", jw::DesignReport(levels)) && written;
    std::printf("%zu layouts %s %s, %d below the win share\n", levels.size(),
                judgeShipped ? "judged in" : "written to", output.string().c_str(), notAccepted);
    return written && notAccepted == 0 ? 0 : 1;
}
