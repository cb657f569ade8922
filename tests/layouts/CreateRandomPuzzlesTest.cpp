/*
 * Checks the generator of random layouts at three levels: the positions drawn for one layer, the
 * text made from them, and the files it writes, read back with the game's own PuzzleLayoutReader.
 * A layer is a list of column and row positions that is repeated on each level of the tower, so
 * the layer size times the layer count must give the 144 tiles of a set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "board/PuzzleLayoutReader.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "tools/CreateRandomPuzzles/CreateRandomPuzzles.h"

namespace jw {
namespace {

bool Contains(const std::vector<TowerPosition>& list, TowerPosition position) {
    return std::find(list.begin(), list.end(), position) != list.end();
}

struct ShapeCase {
    const char* name;
    std::function<void(CreateRandomPuzzles&)> create;
    int mirrorRows;  // a position (r, c) has (mirrorRows - r, c) too; 0 for none
    bool mirrorColumns;
};

class CreateRandomPuzzlesShapes : public ::testing::TestWithParam<ShapeCase> {};

// Draws 40 layouts from one generator, because the size is chosen at random and both sizes have to
// turn up for the last check to pass.
TEST_P(CreateRandomPuzzlesShapes, FillEveryLayerWithoutOverlapsAndWithTheirMirrors) {
    SeededRandom random(11);
    CreateRandomPuzzles generator(random, ::testing::TempDir());
    bool sawSmall = false, sawLarge = false;
    for (int draw = 0; draw < 40; ++draw) {
        GetParam().create(generator);
        const bool small = generator.puzzleType == 0;
        (small ? sawSmall : sawLarge) = true;
        const std::vector<TowerPosition>& list = generator.list;
        ASSERT_EQ(static_cast<int>(list.size()), small ? 36 : 48);
        EXPECT_EQ(generator.puzzlePieces, static_cast<int>(list.size()));
        // 36 positions on four layers and 48 on three both make 144.
        EXPECT_EQ(generator.LayerCount() * generator.puzzlePieces, 144);
        // The sum of a column and its mirror: in a small layout column 3 pairs with 13, and column
        // 8 is its own mirror.
        const int mirrorColumn = small ? 16 : 20;
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t j = i + 1; j < list.size(); ++j) {
                // A tile covers two grid steps each way. Columns 4 and 5 in the same row overlap,
                // while 4 and 6 only touch.
                const bool overlap = std::abs(list[i].column - list[j].column) <= 1 &&
                                     std::abs(list[i].row - list[j].row) <= 1;
                ASSERT_FALSE(overlap) << "positions " << i << " and " << j;
            }
            if (GetParam().mirrorColumns) {
                EXPECT_TRUE(Contains(list, {mirrorColumn - list[i].column, list[i].row}));
            }
            if (GetParam().mirrorRows != 0) {
                EXPECT_TRUE(Contains(list, {list[i].column, GetParam().mirrorRows - list[i].row}));
            }
        }
    }
    EXPECT_TRUE(sawSmall && sawLarge);
}

INSTANTIATE_TEST_SUITE_P(
    AllFour, CreateRandomPuzzlesShapes,
    ::testing::Values(
        ShapeCase{"Chaotic", [](CreateRandomPuzzles& g) { g.createChaoticPuzzleArray(); }, 0, false},
        ShapeCase{"LeftRight", [](CreateRandomPuzzles& g) { g.createHSymmetricalPuzzleArray(); }, 0, true},
        ShapeCase{"TopBottom", [](CreateRandomPuzzles& g) { g.createVSymmetricalPuzzleArray(); }, 14, false},
        ShapeCase{"BothWays", [](CreateRandomPuzzles& g) { g.createHVSymmetricalPuzzleArray(); }, 14, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is set by hand, so no drawing is involved. Positions hold the column first but the text
// starts with the row: {3, 1} becomes "1 3 0". Type 1 is the large size, hence three layers.
TEST(CreateRandomPuzzles, WritesTheHeaderCrLfLinesAndAnEmptyLineAfterEachLayer) {
    SeededRandom random(5);
    CreateRandomPuzzles generator(random, ::testing::TempDir());
    generator.list = {{3, 1}, {7, 0}};
    generator.puzzleType = 1;
    EXPECT_EQ(generator.LayoutText(),
              "# row col lev\r\n\r\n"
              "1 3 0\r\n0 7 0\r\n\r\n"
              "1 3 1\r\n0 7 1\r\n\r\n"
              "1 3 2\r\n0 7 2\r\n\r\n");
}

TEST(CreateRandomPuzzles, EveryFileItWritesReadsBackAs144Tiles) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "random-puzzles";
    SeededRandom random(3);
    CreateRandomPuzzles generator(random, folder);
    ASSERT_TRUE(generator.GenerateAll());
    // Cleared after generating, so the check at the end covers just the reading back.
    Log::Get().Clear();
    for (int chapter = 1; chapter <= CreateRandomPuzzles::CHAPTERS; ++chapter) {
        for (int level = 1; level <= CreateRandomPuzzles::LEVELS_PER_CHAPTER; ++level) {
            const auto text =
                ReadWholeFile(folder / (std::to_string(chapter) + "-" + std::to_string(level) + ".txt"));
            ASSERT_TRUE(text.has_value()) << chapter << "-" << level;
            EXPECT_EQ(text->rfind("# row col lev\r\n\r\n", 0), 0u);
            EXPECT_EQ(PuzzleLayoutReader().ReadLayout(*text, 144).size(), 144u) << chapter << "-" << level;
        }
    }
    // Chapter 1 must stop before level 127, so extra files do not go unnoticed.
    EXPECT_FALSE(std::filesystem::exists(folder / "1-127.txt"));
    EXPECT_FALSE(Log::Get().Contains("Format Exception"));
}

}  // namespace
}  // namespace jw
