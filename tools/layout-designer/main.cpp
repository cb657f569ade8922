#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "platform/FileIO.h"
#include "tools/layout-designer/DealJudge.h"
#include "tools/layout-designer/DesignReport.h"
#include "tools/layout-designer/LayoutDesigner.h"

namespace {

constexpr const char* kUsage =
    "usage: jadewell-layout-designer [--output FOLDER] [--threads N]\n"
    "Designs all 1890 levels and writes CHAPTER-LEVEL.txt and REPORT.md into FOLDER\n"
    "(default: the repository's data/PuzzleLayouts).\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path output = JADEWELL_SOURCE_DATA_DIR "/PuzzleLayouts";
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--output" && i + 1 < argc) {
            output = argv[++i];
        } else if (option == "--threads" && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    const jw::DealJudge judge;
    jw::LayoutDesigner designer(
        [&judge](const jw::LayoutShape& shape, uint64_t seed) { return judge(shape, seed); }, threads);
    const std::vector<jw::DesignedLevel> levels = designer.DesignAll();
    bool written = true;
    int notAccepted = 0;
    for (const jw::DesignedLevel& level : levels) {
        const std::string name = std::to_string(level.chapter) + "-" + std::to_string(level.level) + ".txt";
        written = jw::WriteFileAtomically(output / name, level.shape.FileText()) && written;
        notAccepted += level.accepted ? 0 : 1;
    }
    written = jw::WriteFileAtomically(output / "REPORT.md", jw::DesignReport(levels)) && written;
    std::printf("%zu layouts written to %s, %d below the win share\n", levels.size(), output.string().c_str(),
                notAccepted);
    return written && notAccepted == 0 ? 0 : 1;
}
