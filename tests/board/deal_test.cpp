/*
 * Checks how TileDeal mixes the tiles that are still on the board. Larger boards exchange tiles
 * among the places already occupied and try again until a free pair exists and no tile lies on its
 * own class, up to a fixed number of attempts. Eight tiles or fewer are set up in two columns
 * instead. Seeded sources test the general rules, and two scripted ones force the rare paths of
 * giving up and of repairing a single tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/BoardModel.h"
#include "board/PuzzleLayoutReader.h"
#include "board/TileDeal.h"
#include "board/TileKind.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"

namespace jw {
namespace {

// Layout line and set name are joined by index: tile i gets the i-th position read and the class
// number of the i-th name.
BoardModel FullBoard() {
    auto text = ReadWholeFile(JADEWELL_TEST_DIR "/fixtures/turtle144.txt");
    PuzzleLayoutReader reader;
    std::vector<GridPosition> positions = reader.ReadLayout(text.value_or(""), TileSet::totaltiles);
    std::vector<int> numbers;
    const TileSet set = TileSet::Standard();
    for (const std::string& name : set.Names()) numbers.push_back(TileNumberOfKind(KindOfName(name)));
    BoardModel board;
    board.Reset(positions, numbers);
    return board;
}

// Collects which places are occupied, without saying by which tile, so two boards compare equal
// when tiles have only traded places. Row and column share one number: row 4, column 10 gives
// 4010, which is unambiguous for columns from 0 to 999.
std::multiset<std::pair<int, int>> PlacesOfOnBoardTiles(const BoardModel& board) {
    std::multiset<std::pair<int, int>> places;
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        if (board.IsOnBoard(tile))
            places.insert({board.PositionOf(tile).row * 1000 + board.PositionOf(tile).column,
                           board.PositionOf(tile).depth});
    }
    return places;
}

TEST(Deal, MixesInPlaceAndLeavesAFreePairWithNoTileOnItsOwnClass) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        BoardModel board = FullBoard();
        SeededRandom random(seed);
        TileDeal deal(random);
        auto before = PlacesOfOnBoardTiles(board);
        deal.randomlyRearrangeAllPuzzleTiles2d(board);
        DealResult result = deal.reshuffleTilePositions2d(board);
        EXPECT_EQ(PlacesOfOnBoardTiles(board), before);
        EXPECT_FALSE(result.centered);
        // One first mixing plus the further attempts is the most a deal can take.
        EXPECT_LE(result.mixings, 1 + TileDeal::kFurtherAttempts);
        EXPECT_TRUE(board.checkNoTileIsDirectlyAboveItself2d()) << seed;
        EXPECT_TRUE(board.anyOpenTileHasAnOpenMatch2d()) << seed;
    }
}

TEST(Deal, RemovedTilesNeverMove) {
    BoardModel board = FullBoard();
    SeededRandom random(3);
    TileDeal deal(random);
    std::map<int, GridPosition> removed;
    // Removes every third tile, 48 in all, which leaves 96 and keeps the deal out of the
    // two-column case.
    for (int tile = 0; tile < 144; tile += 3) {
        board.Remove(tile);
        // A removed tile keeps its position, which is where an undo puts it back.
        removed[tile] = board.PositionOf(tile);
    }
    for (int round = 0; round < 5; ++round) deal.reshuffleTilePositions2d(board);
    for (const auto& [tile, position] : removed) EXPECT_EQ(board.PositionOf(tile), position);
}

TEST(Deal, SmallBoardsStandInTwoColumns) {
    const struct {
        // Nine and eight are the two sides of the limit; five also leaves a last row with one
        // tile.
        int onBoard;
        bool centered;
    } cases[] = {{9, false}, {8, true}, {5, true}, {2, true}};
    for (const auto& c : cases) {
        BoardModel board = FullBoard();
        for (int tile = c.onBoard; tile < 144; ++tile) board.Remove(tile);
        SeededRandom random(11);
        TileDeal deal(random);
        DealResult result = deal.reshuffleTilePositions2d(board);
        EXPECT_EQ(result.centered, c.centered) << c.onBoard;
        EXPECT_EQ(result.tileCount, c.onBoard);
        // Nine tiles stay in the places of the layout, so the checks below do not apply to them.
        if (!c.centered) continue;
        EXPECT_EQ(result.mixings, 1);
        std::multiset<std::pair<int, int>> places, expected;
        for (int i = 0; i < c.onBoard; ++i) {
            const GridPosition& p = board.PositionOf(i);
            EXPECT_EQ(p.depth, 0);
            EXPECT_TRUE(board.isTileOpen2d(i));
            places.insert({p.row, p.column});
            // Two tiles to a row, three apart in both directions: i = 4 gives row 6, column 0 and
            // i = 5 gives row 6, column 3. At three columns apart they do not block each other.
            // The places are compared as sets because the mixing decides which tile gets which.
            expected.insert({3 * (i / 2), i % 2 == 0 ? 0 : 3});
        }
        EXPECT_EQ(places, expected) << c.onBoard;
        EXPECT_EQ(board.OpenTiles().size(), static_cast<size_t>(c.onBoard));
    }
}

// Always the same two indices: every exchange is the same, so no mixing ever passes the checks.
class StuckRandom : public RandomSource {
  public:
    // Returns the minimum and the minimum plus one in turn and ignores the upper limit, so it
    // suits only ranges with at least two values.
    int Range(int minInclusive, int) override { return minInclusive + (calls_++ % 2); }
    float Value() override { return 0; }

  private:
    int calls_ = 0;
};

TEST(Deal, GivesUpAfterFiftyFurtherAttempts) {
    // Two stacks of the same class, one on the other: every mixing leaves a tile on its own class.
    std::vector<GridPosition> positions;
    std::vector<int> numbers;
    // Five stacks of two make ten tiles, which is above the limit for the two-column deal, so the
    // attempts are really made.
    for (int column = 0; column < 10; column += 2) {
        positions.push_back({0, column, 0});
        positions.push_back({0, column, 1});
        numbers.push_back(column);
        numbers.push_back(column);
    }
    BoardModel board;
    board.Reset(positions, numbers);
    StuckRandom random;
    TileDeal deal(random);
    // The first mixing and fifty further ones.
    EXPECT_EQ(deal.reshuffleTilePositions2d(board).mixings, 51);
}

// Every mixing exchanges the first two tiles an even number of times and so changes nothing; the draw of the
// repair pass (the first one after two mixings of ten tiles) names the fourth tile.
class RepairScriptedRandom : public RandomSource {
  public:
    // Each mixing draws two indices for each of the ten tiles, so two mixings use calls 0 to 39
    // and the repair pass makes call 40.
    static constexpr int kRepairDraw = 2 * 2 * 10;
    int Range(int minInclusive, int) override {
        const int call = calls_++;
        return minInclusive + (call == kRepairDraw ? 3 : call % 2);
    }
    float Value() override { return 0; }

  private:
    int calls_ = 0;
};

TEST(Deal, RepairPassMovesExactlyTheTileLyingOnItsOwnClass) {
    // Eight free tiles in pairs, and tile 9 on tile 8 of its own class.
    std::vector<GridPosition> positions;
    std::vector<int> numbers;
    for (int tile = 0; tile < 8; ++tile) {
        // Four columns between neighbours keep both sides of each tile open, and the division
        // below gives tiles 0 and 1 the number 1, up to 4 for tiles 6 and 7.
        positions.push_back({6, 4 * tile, 0});
        numbers.push_back(1 + tile / 2);
    }
    positions.insert(positions.end(), {{0, 0, 0}, {0, 0, 1}});
    numbers.insert(numbers.end(), {5, 5});
    BoardModel board;
    board.Reset(positions, numbers);
    RepairScriptedRandom random;
    TileDeal deal(random);
    EXPECT_EQ(deal.reshuffleTilePositions2d(board).mixings, 2);
    for (int tile = 0; tile < 10; ++tile) {
        // Tiles 9 and 3 trade places and the others stay. Tile 3 has number 1 + 3 / 2 = 2, so it
        // may lie on tile 8 of number 5.
        const int expectedPlace = tile == 9 ? 3 : tile == 3 ? 9 : tile;
        EXPECT_EQ(board.PositionOf(tile), positions[expectedPlace]) << tile;
    }
    EXPECT_TRUE(board.checkNoTileIsDirectlyAboveItself2d());
}

}  // namespace
}  // namespace jw
