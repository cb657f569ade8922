/*
 * Checks the geometry of the board on small hand-made layouts: which tiles are free, how removal,
 * restoring and swapping change that, which free tiles match, and when a tile lies on its own
 * class. BoardOf puts the tile of interest at index 0 and the others from index 1 in the order
 * given. Questions about open matches follow a call of setupOpenTilesArray2d, which the tests
 * repeat after a removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardModel.h"

namespace jw {
namespace {

// Tile 0 is the one under test, at row 4, column 4, depth 0 (or the depth the case gives it).
struct FreeCase {
    const char* name;
    int depth;
    std::vector<GridPosition> others;
    bool free;
};

BoardModel BoardOf(const GridPosition& first, const std::vector<GridPosition>& others,
                   std::vector<int> numbers = {}) {
    std::vector<GridPosition> positions{first};
    positions.insert(positions.end(), others.begin(), others.end());
    // Only the missing numbers are filled with 1, so a board built without numbers has all its
    // tiles in one class.
    numbers.resize(positions.size(), 1);
    BoardModel board;
    board.Reset(positions, numbers);
    return board;
}

TEST(BoardModel, FreeTileRule) {
    // A neighbour closes a side when it is exactly two columns away and less than two rows off:
    // {3, 2, 0} and {5, 6, 0} together block {4, 4, 0}, while column 7 leaves the right side open.
    // A cover must overlap by less than two in both row and column and lie one or two layers
    // higher.
    const FreeCase cases[] = {
        {"alone", 0, {}, true},
        {"left neighbour only", 0, {{4, 2, 0}}, true},
        {"left neighbour half a row off", 0, {{5, 2, 0}}, true},
        {"both sides", 0, {{4, 2, 0}, {4, 6, 0}}, false},
        {"both sides, rows off by one", 0, {{3, 2, 0}, {5, 6, 0}}, false},
        {"both sides, one two rows off", 0, {{4, 2, 0}, {6, 6, 0}}, true},
        {"neighbour three columns away", 0, {{4, 2, 0}, {4, 7, 0}}, true},
        {"neighbours in another layer", 1, {{4, 2, 0}, {4, 6, 0}}, true},
        {"covered straight above", 0, {{4, 4, 1}}, false},
        {"half-tile overlap above", 0, {{5, 5, 1}}, false},
        {"above but two columns off", 0, {{4, 6, 1}}, true},
        {"covered two layers up", 0, {{4, 4, 2}}, false},
        {"covered three layers up", 0, {{4, 4, 3}}, true},
        {"tile below does not block", 1, {{4, 4, 0}}, true},
    };
    for (const FreeCase& c : cases) {
        BoardModel board = BoardOf({4, 4, c.depth}, c.others);
        EXPECT_EQ(board.isTileOpen2d(0), c.free) << c.name;
    }
}

TEST(BoardModel, RemovedTilesNoLongerBlockAndComeBackWhereTheyWere) {
    BoardModel board = BoardOf({4, 4, 0}, {{4, 2, 0}, {4, 6, 0}, {5, 5, 1}});
    EXPECT_FALSE(board.isTileOpen2d(0));
    board.Remove(3);
    // The cover is gone, but tiles 1 and 2 still close both sides.
    EXPECT_FALSE(board.isTileOpen2d(0));
    board.Remove(1);
    EXPECT_TRUE(board.isTileOpen2d(0));
    board.Restore(3);
    // The left side is still open here, so it is the restored cover alone that blocks.
    EXPECT_FALSE(board.isTileOpen2d(0));
    EXPECT_EQ(board.PositionOf(3), (GridPosition{5, 5, 1}));
    EXPECT_EQ(board.OnBoardCount(), 3);
}

TEST(BoardModel, SwappedTilesTakeEachOthersPlaceAndBlocking) {
    BoardModel board = BoardOf({0, 0, 0}, {{0, 0, 1}, {0, 8, 0}});
    EXPECT_FALSE(board.isTileOpen2d(0));
    // Tile 0 now stands alone at column 8, and tile 2 has taken the place under tile 1.
    board.SwapPositions(0, 2);
    EXPECT_EQ(board.PositionOf(0), (GridPosition{0, 8, 0}));
    EXPECT_TRUE(board.isTileOpen2d(0));
    EXPECT_FALSE(board.isTileOpen2d(2));
}

TEST(BoardModel, FreeListAndOpenMatches) {
    // A row of four: only the ends are free. Numbers 3, 7, 3, 9: the free tiles hold no pair.
    BoardModel board = BoardOf({0, 0, 0}, {{0, 2, 0}, {0, 4, 0}, {0, 6, 0}}, {3, 7, 3, 9});
    board.setupOpenTilesArray2d();
    EXPECT_EQ(std::vector<int>(board.OpenTiles().begin(), board.OpenTiles().end()), (std::vector<int>{0, 3}));
    EXPECT_FALSE(board.anyOpenTileHasAnOpenMatch2d());
    // Without tile 3 the right side of tile 2 opens, so tiles 0 and 2, both of number 3, are free
    // together.
    board.Remove(3);
    board.setupOpenTilesArray2d();
    EXPECT_TRUE(board.tileHasOpenMatch2d(0));
    EXPECT_TRUE(board.anyOpenTileHasAnOpenMatch2d());
}

TEST(BoardModel, TwoTilesAtOnePositionAreNoPair) {
    BoardModel board = BoardOf({0, 0, 0}, {{0, 0, 0}});
    board.setupOpenTilesArray2d();
    // Equal coordinates put neither tile beside or above the other, so both are free, and their
    // equal numbers still make no match.
    EXPECT_EQ(board.OpenTiles().size(), 2u);
    EXPECT_FALSE(board.anyOpenTileHasAnOpenMatch2d());
}

TEST(BoardModel, OwnClassCheckLooksOneLayerDownWithinHalfATile) {
    const struct {
        GridPosition lower;
        int lowerNumber;
        bool above;
        bool lowerRemoved = false;
    } cases[] = {
        {{5, 5, 0}, 1, true},  {{4, 4, 0}, 2, false},       {{4, 6, 0}, 1, false},
        {{4, 4, 1}, 1, false}, {{4, 4, 0}, 1, false, true},
    };
    for (const auto& c : cases) {
        BoardModel board = BoardOf({4, 4, 1}, {c.lower}, {1, c.lowerNumber});
        if (c.lowerRemoved) board.Remove(1);
        EXPECT_EQ(board.isTileAboveItself2d(0), c.above) << c.lower.row << "," << c.lower.column;
        // With a single lower tile the check of the whole board is the exact opposite of the check
        // of tile 0.
        EXPECT_EQ(board.checkNoTileIsDirectlyAboveItself2d(), !c.above);
    }
    // Two layers are close enough to cover a tile in the free rule, but not for this check.
    BoardModel twoLayersApart = BoardOf({4, 4, 2}, {{4, 4, 0}});
    EXPECT_FALSE(twoLayersApart.isTileAboveItself2d(0));
}

}  // namespace
}  // namespace jw
