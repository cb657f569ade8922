/*
 * Reads the command line, builds a seeded random source and a generator on top of it, and turns
 * the result into an exit code: 0 when all layouts were written, 1 when a write failed, 2 for
 * arguments it does not accept.
 */
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "tools/CreateRandomPuzzles/CreateRandomPuzzles.h"

namespace {

constexpr const char* kUsage =
    "usage: CreateRandomPuzzles [--output FOLDER] [--seed N]\n"
    "Writes 126 random tower layouts per chapter (1-1.txt to 6-126.txt) into FOLDER\n"
    "(default MahjongPuzzleLayouts). Without --seed every run differs.\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path output = "MahjongPuzzleLayouts";
    uint64_t seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // An option in last place has no value to take, so it ends in the usage text; ++i steps
        // past the value.
        if (option == "--output" && i + 1 < argc) {
            output = argv[++i];
        } else if (option == "--seed" && i + 1 < argc) {
            // Text that does not start with a number yields seed 0.
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    jw::SeededRandom random(seed);
    jw::CreateRandomPuzzles generator(random, output);
    if (!generator.GenerateAll()) {
        std::fprintf(stderr, "some layouts could not be written to %s\n", output.string().c_str());
        return 1;
    }
    std::printf("wrote %d layouts to %s\n",
                jw::CreateRandomPuzzles::CHAPTERS * jw::CreateRandomPuzzles::LEVELS_PER_CHAPTER,
                output.string().c_str());
    return 0;
}
