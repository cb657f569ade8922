/*
 * Reads the layout files of six chapters with 315 levels each and checks them as a set.
 * ReadShipped turns one file into grid positions, and the tests measure those positions, compare
 * shapes across all levels, or hand them to the solver. Each test reads the files again for
 * itself, so the tests can run alone or in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "solver/PuzzleSolver.h"

namespace jw {
namespace {

const std::filesystem::path kLayouts = std::filesystem::path(JADEWELL_SOURCE_DATA_DIR) / "PuzzleLayouts";

// A missing file records a failure and gives an empty list, so the loops go on and report every
// missing level in one run.
std::vector<GridPosition> ReadShipped(int chapter, int level) {
    const auto text =
        ReadWholeFile(kLayouts / (std::to_string(chapter) + "-" + std::to_string(level) + ".txt"));
    if (!text) {
        ADD_FAILURE() << "missing layout " << chapter << "-" << level;
        return {};
    }
    return PuzzleLayoutReader().ReadLayout(*text, TileSet::totaltiles);
}

// Two positions of one depth collide when both their row and column differ by at most 1, so a tile
// takes two grid steps each way. Rows and columns (0,0) and (1,1) overlap, while (0,0) and (0,2)
// only touch.
bool OverlapsWithinALayer(const std::vector<GridPosition>& positions) {
    for (size_t i = 0; i < positions.size(); ++i) {
        for (size_t j = i + 1; j < positions.size(); ++j) {
            if (positions[i].depth == positions[j].depth &&
                std::abs(positions[i].row - positions[j].row) <= 1 &&
                std::abs(positions[i].column - positions[j].column) <= 1) {
                return true;
            }
        }
    }
    return false;
}

// Works on its own copy, since sorting makes the key independent of the order in the file. The
// separators keep 1,12 apart from 11,2. Positions are not normalised, so the same shape moved by
// one column has another key.
std::string ShapeKey(std::vector<GridPosition> positions) {
    std::sort(positions.begin(), positions.end(), [](const GridPosition& a, const GridPosition& b) {
        return std::tie(a.depth, a.row, a.column) < std::tie(b.depth, b.row, b.column);
    });
    std::string key;
    for (const GridPosition& p : positions) {
        key += std::to_string(p.row) + "," + std::to_string(p.column) + "," + std::to_string(p.depth) + ";";
    }
    return key;
}

TEST(ShippedLayouts, EveryLevelReadsCleanlyFitsAPhoneAndHasAShapeOfItsOwn) {
    // The log is shared by the whole process, so earlier entries must go before the check after
    // the loops.
    Log::Get().Clear();
    std::set<std::string> shapes;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        for (int level = 1; level <= 315; ++level) {
            SCOPED_TRACE(std::to_string(chapter) + "-" + std::to_string(level));
            const std::vector<GridPosition> positions = ReadShipped(chapter, level);
            const int count = static_cast<int>(positions.size());
            EXPECT_EQ(count % 2, 0);
            EXPECT_GE(count, 24);
            EXPECT_LE(count, 138);
            for (const GridPosition& p : positions) {
                EXPECT_LE(p.depth, 4);
                EXPECT_LE(p.column, 30);
                EXPECT_LE(p.row, 18);
            }
            EXPECT_FALSE(OverlapsWithinALayer(positions));
            // The set spans all chapters, so a repeat is caught wherever its twin is.
            EXPECT_TRUE(shapes.insert(ShapeKey(positions)).second) << "a shape shipped twice";
        }
    }
    EXPECT_FALSE(Log::Get().Contains("Format Exception"));
}

TEST(ShippedLayouts, EveryShapeClearsInPairs) {
    for (int chapter = 1; chapter <= 6; ++chapter) {
        for (int level = 1; level <= 315; ++level) {
            const SolveResult result = PuzzleSolver(ReadShipped(chapter, level), 12).SolveShape(1000000);
            EXPECT_EQ(result.outcome, SolveOutcome::Cleared) << chapter << "-" << level;
        }
    }
}

TEST(ShippedLayouts, ChaptersGrowInSizeAndDepth) {
    double previousTiles = 0, previousLayers = 0;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        double tiles = 0, layers = 0;
        for (int level = 1; level <= 315; ++level) {
            const std::vector<GridPosition> positions = ReadShipped(chapter, level);
            tiles += static_cast<double>(positions.size());
            int depth = 0;
            for (const GridPosition& p : positions) {
                // Depth counts from 0, so a highest depth of 2 means three layers. An empty layout
                // adds none.
                depth = std::max(depth, p.depth + 1);
            }
            layers += depth;
        }
        // Each chapter sums the same number of levels, so comparing totals equals comparing
        // averages. An equal total fails too.
        EXPECT_GT(tiles, previousTiles) << "chapter " << chapter;
        EXPECT_GT(layers, previousLayers) << "chapter " << chapter;
        previousTiles = tiles;
        previousLayers = layers;
    }
    // The first levels stay small enough to clear well inside four-star time.
    EXPECT_LE(ReadShipped(1, 1).size(), 36u);
}

}  // namespace
}  // namespace jw
