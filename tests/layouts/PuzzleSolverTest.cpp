#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "platform/Random.h"
#include "tools/solver/PuzzleSolver.h"

namespace jw {
namespace {

// Plays `order` on a fresh board by the game's rules: both tiles on the board, free and matching.
bool ClearsTheBoard(const std::vector<GridPosition>& positions, const std::vector<int>& numbers,
                    const std::vector<std::pair<int, int>>& order) {
    BoardModel board;
    board.Reset(positions, numbers);
    for (const auto& [first, second] : order) {
        if (first == second || !board.IsOnBoard(first) || !board.IsOnBoard(second) ||
            !board.isTileOpen2d(first) || !board.isTileOpen2d(second) ||
            board.NumberOf(first) != board.NumberOf(second)) {
            return false;
        }
        board.Remove(first);
        board.Remove(second);
    }
    return board.OnBoardCount() == 0;
}

// Tries every free matching pair at every step, remembering nothing: slow, but plainly right.
bool ClearsByTryingEverything(BoardModel& board) {
    if (board.OnBoardCount() == 0) {
        return true;
    }
    for (int first = 0; first < board.TileCount(); ++first) {
        if (!board.IsOnBoard(first) || !board.isTileOpen2d(first)) {
            continue;
        }
        for (int second = first + 1; second < board.TileCount(); ++second) {
            if (!board.IsOnBoard(second) || !board.isTileOpen2d(second) ||
                board.NumberOf(first) != board.NumberOf(second)) {
                continue;
            }
            board.Remove(first);
            board.Remove(second);
            const bool cleared = ClearsByTryingEverything(board);
            board.Restore(first);
            board.Restore(second);
            if (cleared) {
                return true;
            }
        }
    }
    return false;
}

struct BoardCase {
    const char* name;
    std::vector<GridPosition> positions;
    std::vector<int> numbers;
    bool clearable;
};

class PuzzleSolverBoards : public ::testing::TestWithParam<BoardCase> {};

TEST_P(PuzzleSolverBoards, DecidesAndGivesAWinningOrder) {
    const BoardCase& board = GetParam();
    const SolveResult result = PuzzleSolver(board.positions, board.numbers).Solve();
    EXPECT_EQ(result.outcome, board.clearable ? SolveOutcome::Cleared : SolveOutcome::Stuck);
    if (board.clearable) {
        EXPECT_TRUE(ClearsTheBoard(board.positions, board.numbers, result.order));
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, PuzzleSolverBoards,
    ::testing::Values(
        BoardCase{"Empty", {}, {}, true}, BoardCase{"SideBySide", {{0, 0, 0}, {0, 2, 0}}, {7, 7}, true},
        BoardCase{"OneOnTheOther", {{0, 0, 0}, {0, 0, 1}}, {7, 7}, false},
        BoardCase{"HalfTileOverlapFromAbove", {{0, 0, 0}, {1, 1, 1}}, {7, 7}, false},
        BoardCase{"TwoColumnsAwayOneLayerUp", {{0, 0, 0}, {0, 2, 1}}, {7, 7}, true},
        BoardCase{"OddClass", {{0, 0, 0}, {0, 4, 0}, {0, 8, 0}, {0, 12, 0}}, {1, 1, 1, 2}, false},
        BoardCase{"RowOutsidesMatch", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}}, {1, 2, 2, 1}, true},
        BoardCase{"RowOutsidesDiffer", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}}, {1, 2, 1, 2}, false},
        // Each stack holds the other's partner underneath.
        BoardCase{"CrossedStacks", {{0, 0, 0}, {0, 0, 1}, {0, 6, 0}, {0, 6, 1}}, {2, 1, 1, 2}, false},
        // Taking the two outer top tiles frees four tiles at once and looks best, but leaves the middle
        // stack's two tiles of that face on top of each other; the middle top tile must go first.
        BoardCase{"TrapForGreedy",
                  {{0, 1, 1}, {0, 0, 0}, {0, 2, 0}, {0, 7, 1}, {0, 7, 0}, {0, 13, 1}, {0, 12, 0}, {0, 14, 0}},
                  {5, 6, 6, 5, 5, 5, 6, 6},
                  true},
        // Three of the four 1s are free; only the lone one at the left holds nothing and may wait for the
        // covered 1. Keeping the one that lies on a 2 instead locks the 2s.
        BoardCase{
            "KeepsTheFreeTileThatHoldsNothing",
            {{0, 0, 0}, {0, 20, 1}, {0, 10, 1}, {0, 30, 0}, {0, 30, 1}, {0, 10, 0}, {0, 20, 0}, {0, 40, 0}},
            {1, 1, 1, 1, 2, 2, 3, 3},
            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleSolver, AgreesWithTryingEverythingOnSmallRandomBoards) {
    SeededRandom random(2024);
    int clearable = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<GridPosition> positions;
        const int wanted = 2 * random.Range(3, 7);
        for (int attempt = 0; attempt < 200 && static_cast<int>(positions.size()) < wanted; ++attempt) {
            const GridPosition drawn{random.Range(0, 4), random.Range(0, 9), random.Range(0, 3)};
            bool overlaps = false;
            for (const GridPosition& placed : positions) {
                overlaps =
                    overlaps || (placed.depth == drawn.depth && std::abs(placed.row - drawn.row) <= 1 &&
                                 std::abs(placed.column - drawn.column) <= 1);
            }
            if (!overlaps) {
                positions.push_back(drawn);
            }
        }
        positions.resize(positions.size() / 2 * 2);
        std::vector<int> numbers;
        for (size_t i = 0; i < positions.size(); ++i) {
            numbers.push_back(static_cast<int>(i / 2) % 3);
        }
        for (size_t i = 1; i < numbers.size(); ++i) {
            std::swap(numbers[i], numbers[random.Range(0, static_cast<int>(i) + 1)]);
        }
        BoardModel board;
        board.Reset(positions, numbers);
        const bool expected = ClearsByTryingEverything(board);
        const SolveResult result = PuzzleSolver(positions, numbers).Solve();
        ASSERT_EQ(result.outcome, expected ? SolveOutcome::Cleared : SolveOutcome::Stuck)
            << "round " << round;
        if (expected) {
            ASSERT_TRUE(ClearsTheBoard(positions, numbers, result.order)) << "round " << round;
        }
        clearable += expected;
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(clearable, 60);
    EXPECT_LT(clearable, 240);
}

TEST(PuzzleSolver, ShapesClearWhenAnyTwoFreeTilesMayGoTogether) {
    struct ShapeCase {
        std::vector<GridPosition> positions;
        bool clearable;
    };
    const std::vector<ShapeCase> shapes = {
        {{{0, 0, 0}, {0, 0, 1}}, false},
        {{{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {2, 2, 0}}, true},
        {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 8, 0}}, false},
        {{{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 2, 1}}, true},
    };
    for (const ShapeCase& shape : shapes) {
        const SolveResult result = PuzzleSolver::ForShape(shape.positions).Solve();
        EXPECT_EQ(result.outcome, shape.clearable ? SolveOutcome::Cleared : SolveOutcome::Stuck);
    }
}

TEST(PuzzleSolver, ABudgetTooSmallLeavesTheBoardUndecided) {
    const std::vector<GridPosition> row = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}, {0, 8, 0}, {0, 10, 0}};
    PuzzleSolver solver(row, {1, 2, 3, 3, 2, 1});
    EXPECT_EQ(solver.Solve(1).outcome, SolveOutcome::Undecided);
    EXPECT_EQ(solver.Solve().outcome, SolveOutcome::Cleared);
}

}  // namespace
}  // namespace jw
