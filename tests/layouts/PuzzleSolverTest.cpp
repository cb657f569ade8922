#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/BoardModel.h"
#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "platform/Random.h"
#include "solver/DealRun.h"
#include "solver/FreeTileMasks.h"
#include "solver/PuzzleSolver.h"
#include "solver/SolverDeals.h"

namespace jw {
namespace {

// The search of moves as it runs, with the ruling out of splits on every board from the start, and starting
// again after every board or two, so that small boards go through many starts with the order shuffled.
constexpr uint64_t kQuickSearches[] = {PuzzleSolver::QUICK_SEARCH_NODES, 0, 1};

// The free-tile rule written out again from the game's rules, apart from the board model and the solver:
// nothing on the tile one or two layers up within half a tile, and not a neighbour two columns to the left
// and another two columns to the right in its own layer, each within half a tile of its row.
bool FreeByTheRules(const std::vector<GridPosition>& positions, const std::vector<bool>& onBoard, int tile) {
    const GridPosition& t = positions[tile];
    bool left = false, right = false;
    for (size_t other = 0; other < positions.size(); ++other) {
        const GridPosition& o = positions[other];
        if (!onBoard[other] || static_cast<int>(other) == tile || std::abs(o.row - t.row) > 1) {
            continue;
        }
        if ((o.depth == t.depth + 1 || o.depth == t.depth + 2) && std::abs(o.column - t.column) <= 1) {
            return false;
        }
        left = left || (o.depth == t.depth && o.column == t.column - 2);
        right = right || (o.depth == t.depth && o.column == t.column + 2);
    }
    return !(left && right);
}

// Plays `order` on the whole board: both tiles on the board, free and of one number, and nothing left.
bool ClearsByTheRules(const std::vector<GridPosition>& positions, const std::vector<int>& numbers,
                      const std::vector<std::pair<int, int>>& order) {
    std::vector<bool> onBoard(positions.size(), true);
    for (const auto& [first, second] : order) {
        if (first == second || !onBoard[first] || !onBoard[second] || numbers[first] != numbers[second] ||
            !FreeByTheRules(positions, onBoard, first) || !FreeByTheRules(positions, onBoard, second)) {
            return false;
        }
        onBoard[first] = onBoard[second] = false;
    }
    return order.size() * 2 == positions.size();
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

// The same, remembering the boards found lost (as sets of the tiles left, at most 32 tiles).
bool ClearsByTryingEverythingOnce(BoardModel& board, uint32_t left, std::unordered_set<uint32_t>& lost) {
    if (left == 0) {
        return true;
    }
    if (lost.contains(left)) {
        return false;
    }
    for (int first = 0; first < board.TileCount(); ++first) {
        for (int second = first + 1;
             (left >> first & 1) && board.isTileOpen2d(first) && second < board.TileCount(); ++second) {
            if (!(left >> second & 1) || !board.isTileOpen2d(second) ||
                board.NumberOf(first) != board.NumberOf(second)) {
                continue;
            }
            board.Remove(first);
            board.Remove(second);
            const bool cleared =
                ClearsByTryingEverythingOnce(board, left & ~(1u << first) & ~(1u << second), lost);
            board.Restore(first);
            board.Restore(second);
            if (cleared) {
                return true;
            }
        }
    }
    lost.insert(left);
    return false;
}

// Up to `wanted` tiles at random places of a small board, none overlapping another in its layer.
std::vector<GridPosition> RandomPlaces(SeededRandom& random, int wanted, int rows, int columns, int layers) {
    std::vector<GridPosition> positions;
    for (int attempt = 0; attempt < 400 && static_cast<int>(positions.size()) < wanted; ++attempt) {
        const GridPosition drawn{random.Range(0, rows), random.Range(0, columns), random.Range(0, layers)};
        bool overlaps = false;
        for (const GridPosition& placed : positions) {
            overlaps = overlaps || (placed.depth == drawn.depth && std::abs(placed.row - drawn.row) <= 1 &&
                                    std::abs(placed.column - drawn.column) <= 1);
        }
        if (!overlaps) {
            positions.push_back(drawn);
        }
    }
    positions.resize(positions.size() / 2 * 2);
    return positions;
}

std::vector<GridPosition> ShippedLayout(const std::string& name) {
    const auto text =
        ReadWholeFile(std::filesystem::path(JADEWELL_SOURCE_DATA_DIR) / "PuzzleLayouts" / (name + ".txt"));
    EXPECT_TRUE(text.has_value()) << name;
    return text ? PuzzleLayoutReader().ReadLayout(*text, TileSet::totaltiles) : std::vector<GridPosition>{};
}

::testing::AssertionResult OutcomeIs(const SolveResult& result, const std::vector<GridPosition>& positions,
                                     const std::vector<int>& numbers, bool clearable) {
    if (result.outcome != (clearable ? SolveOutcome::Cleared : SolveOutcome::Stuck)) {
        return ::testing::AssertionFailure() << "outcome " << static_cast<int>(result.outcome);
    }
    if (clearable && !ClearsByTheRules(positions, numbers, result.order)) {
        return ::testing::AssertionFailure() << "the winning order breaks the rules";
    }
    return ::testing::AssertionSuccess();
}

// The solver decides the board as `clearable` says, and so does its search of moves under every
// quick-search setting; each winning order either gives replays by the rules.
::testing::AssertionResult SolverAgrees(const std::vector<GridPosition>& positions,
                                        const std::vector<int>& numbers, int log2TableEntries,
                                        bool clearable) {
    if (auto agrees = OutcomeIs(PuzzleSolver(positions, log2TableEntries).Solve(numbers), positions, numbers,
                                clearable);
        !agrees) {
        return agrees;
    }
    for (uint64_t quickSearchNodes : kQuickSearches) {
        const SolveResult result =
            PuzzleSolver(positions, log2TableEntries, quickSearchNodes).SolveByMoves(numbers);
        if (auto agrees = OutcomeIs(result, positions, numbers, clearable); !agrees) {
            return agrees << " (search of moves, quick search " << quickSearchNodes << ")";
        }
    }
    return ::testing::AssertionSuccess();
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
    BoardModel model;
    model.Reset(board.positions, board.numbers);
    ASSERT_EQ(ClearsByTryingEverything(model), board.clearable) << "the case's answer is wrong";
    EXPECT_TRUE(SolverAgrees(board.positions, board.numbers, 10, board.clearable));
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, PuzzleSolverBoards,
    ::testing::Values(
        BoardCase{"Empty", {}, {}, true}, BoardCase{"SideBySide", {{0, 0, 0}, {0, 2, 0}}, {7, 7}, true},
        BoardCase{"OneOnTheOther", {{0, 0, 0}, {0, 0, 1}}, {7, 7}, false},
        BoardCase{"HalfTileOverlapFromAbove", {{0, 0, 0}, {1, 1, 1}}, {7, 7}, false},
        BoardCase{"TwoLayersUpStillCovers", {{0, 0, 0}, {0, 0, 2}}, {7, 7}, false},
        BoardCase{"ThreeLayersUpDoesNotCover", {{0, 0, 0}, {0, 0, 3}}, {7, 7}, true},
        BoardCase{"TwoColumnsAwayOneLayerUp", {{0, 0, 0}, {0, 2, 1}}, {7, 7}, true},
        BoardCase{"OddClass", {{0, 0, 0}, {0, 4, 0}, {0, 8, 0}, {0, 12, 0}}, {1, 1, 1, 2}, false},
        BoardCase{"RowOutsidesMatch", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}}, {1, 2, 2, 1}, true},
        BoardCase{"RowOutsidesDiffer", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}}, {1, 2, 1, 2}, false},
        // Each stack holds the other's partner underneath.
        BoardCase{"CrossedStacks", {{0, 0, 0}, {0, 0, 1}, {0, 6, 0}, {0, 6, 1}}, {2, 1, 1, 2}, false},
        // Three stacks, each face under the next one's: a ring that no order of moves breaks, although a
        // free pair of another face stands beside it.
        BoardCase{"ThreeStacksInARing",
                  {{0, 0, 0}, {0, 0, 1}, {0, 6, 0}, {0, 6, 1}, {0, 12, 0}, {0, 12, 1}, {4, 0, 0}, {4, 12, 0}},
                  {2, 1, 3, 2, 1, 3, 4, 4},
                  false},
        // Three of a class in one stack: every split pairs two of them, one above the other.
        BoardCase{"ThreeOfFourInOneStack", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 6, 0}}, {1, 1, 1, 1}, false},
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
            true},
        // Playing the two free 1s together leaves the other two on top of each other; each free 1 must wait
        // for one of the stack's, which the 2 on top keeps until the other 2 is free.
        BoardCase{"TheFreePairMustSplit",
                  {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 20, 1}, {0, 20, 2}, {0, 40, 0}},
                  {1, 1, 1, 1, 2, 2},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleSolver, AgreesWithTryingEverythingOnSmallRandomBoards) {
    SeededRandom random(2024);
    int clearable = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<GridPosition> positions;
        const int wanted = 2 * random.Range(3, 8);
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
        // Classes of two, four and six tiles.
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
        ASSERT_TRUE(SolverAgrees(positions, numbers, 8, expected)) << "round " << round;
        clearable += expected;
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(clearable, 50);
    EXPECT_LT(clearable, 260);
}

// Boards of many classes, where a board is often lost for reasons that lie in a few of them and the search
// skips choices of the others: the skipping must never turn a clearable board into a lost one, nor the
// other way round.
TEST(PuzzleSolver, AgreesWithTryingEverythingOnBoardsOfManyClasses) {
    SeededRandom random(77);
    int clearable = 0;
    constexpr int kRounds = 250;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<GridPosition> positions = RandomPlaces(random, 2 * random.Range(8, 15), 4, 9, 4);
        // Classes of four, and one of two when the count asks for it.
        std::vector<int> numbers;
        for (size_t i = 0; i < positions.size(); ++i) {
            numbers.push_back(static_cast<int>(i / 4));
        }
        for (size_t i = 1; i < numbers.size(); ++i) {
            std::swap(numbers[i], numbers[random.Range(0, static_cast<int>(i) + 1)]);
        }
        BoardModel board;
        board.Reset(positions, numbers);
        std::unordered_set<uint32_t> lost;
        const uint32_t all = positions.size() == 32 ? ~0u : (1u << positions.size()) - 1;
        const bool expected = ClearsByTryingEverythingOnce(board, all, lost);
        ASSERT_TRUE(SolverAgrees(positions, numbers, 8, expected)) << "round " << round;
        clearable += expected;
    }
    EXPECT_GT(clearable, kRounds / 5);
    EXPECT_LT(clearable, kRounds * 4 / 5);
}

TEST(PuzzleSolver, ReadsTheBoardsFreeTileRule) {
    // A five-layer layout and one with staggered rows (half-tile offsets), on random parts of the board.
    for (const char* name : {"6-315", "6-302"}) {
        const std::vector<GridPosition> positions = ShippedLayout(name);
        const FreeTileMasks masks(positions);
        BoardModel board;
        board.Reset(positions, std::vector<int>(positions.size(), 0));
        SeededRandom random(7);
        for (int round = 0; round < 100; ++round) {
            TileBits remaining;
            const int keepOneIn = random.Range(1, 5);
            for (int tile = 0; tile < board.TileCount(); ++tile) {
                const bool keep = random.Range(0, keepOneIn) == 0;
                keep ? board.Restore(tile) : board.Remove(tile);
                if (keep) {
                    remaining.Set(tile);
                }
            }
            remaining.ForEach([&](int tile) {
                ASSERT_EQ(masks.IsFree(tile, remaining), board.isTileOpen2d(tile))
                    << name << " tile " << tile;
            });
        }
    }
}

// Uniform deals of the largest shipped layouts: solvable and unsolvable both occur, every winning line
// replays, and the answers are the same whether one thread or eight decide them.
TEST(PuzzleSolver, DecidesShippedDealsAlikeOnOneAndEightThreads) {
    for (bool gameDeal : {false, true}) {
        const std::vector<GridPosition> positions = ShippedLayout("6-315");
        DealRunOptions options;
        options.gameDeal = gameDeal;
        options.deals = 40;
        options.seed = 3;
        options.log2TableEntries = 14;
        const std::vector<DealRecord> alone = SolveDeals(positions, options);
        options.threads = 8;
        const std::vector<DealRecord> together = SolveDeals(positions, options);
        ASSERT_EQ(alone.size(), together.size());
        int verdicts[3] = {};
        for (size_t deal = 0; deal < alone.size(); ++deal) {
            const SolveResult& result = alone[deal].result;
            EXPECT_EQ(alone[deal].faces, together[deal].faces);
            EXPECT_EQ(result.outcome, together[deal].result.outcome) << "deal " << deal;
            EXPECT_EQ(result.order, together[deal].result.order) << "deal " << deal;
            if (result.outcome == SolveOutcome::Cleared) {
                EXPECT_TRUE(ClearsByTheRules(positions, alone[deal].faces, result.order)) << "deal " << deal;
            }
            ++verdicts[static_cast<int>(result.outcome)];
        }
        EXPECT_GT(verdicts[static_cast<int>(SolveOutcome::Cleared)], 0);
        EXPECT_EQ(verdicts[static_cast<int>(SolveOutcome::Undecided)], 0);
        if (!gameDeal) {
            EXPECT_GT(verdicts[static_cast<int>(SolveOutcome::Stuck)], 0);
        }
    }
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
        const SolveResult result = PuzzleSolver(shape.positions, 8).SolveShape();
        EXPECT_EQ(result.outcome, shape.clearable ? SolveOutcome::Cleared : SolveOutcome::Stuck);
    }
}

// The searches of splits and of moves, two ways of deciding a deal that share only the free-tile masks,
// agree on whole deals of shipped layouts, far larger than the boards tried in full above.
TEST(PuzzleSolver, SplitsAndMovesAgreeOnShippedDeals) {
    for (const char* name : {"6-315", "6-282"}) {
        const std::vector<GridPosition> positions = ShippedLayout(name);
        PuzzleSolver solver(positions, 16);
        int stuck = 0;
        for (uint64_t deal = 0; deal < 60; ++deal) {
            const std::vector<int> numbers =
                UniformDeal(StandardSetNumbers(positions.size()), DealSeed(5, deal));
            const SolveOutcome bySplits = solver.Solve(numbers).outcome;
            EXPECT_EQ(bySplits, solver.SolveByMoves(numbers).outcome) << name << " deal " << deal;
            stuck += bySplits == SolveOutcome::Stuck;
        }
        EXPECT_GT(stuck, 0) << name;
    }
}

TEST(PuzzleSolver, ABudgetTooSmallLeavesTheBoardUndecided) {
    // Two rows of four of a class: each class must be split, and either way clears.
    const std::vector<GridPosition> rows = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0},
                                            {4, 0, 0}, {4, 2, 0}, {4, 4, 0}, {4, 6, 0}};
    const std::vector<int> fours = {1, 1, 1, 1, 2, 2, 2, 2};
    // A row of six of a class goes to the search of moves.
    const std::vector<GridPosition> row = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}, {0, 8, 0}, {0, 10, 0}};
    const std::vector<int> six(6, 3);
    for (const auto& [positions, numbers] : {std::pair{rows, fours}, std::pair{row, six}}) {
        PuzzleSolver solver(positions, 8);
        EXPECT_EQ(solver.Solve(numbers, 1).outcome, SolveOutcome::Undecided);
        EXPECT_EQ(solver.Solve(numbers).outcome, SolveOutcome::Cleared);
    }
}

}  // namespace
}  // namespace jw
