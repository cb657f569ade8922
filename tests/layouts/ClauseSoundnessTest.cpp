#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "solver/PuzzleSolver.h"
#include "solver/SolverDeals.h"

namespace jw {
namespace {

using Literal = SplitSearch::TileLiteral;
using Clause = std::vector<Literal>;
// For each tile of a class of four, the tile it leaves with.
using Partners = std::map<int, int>;

std::vector<GridPosition> ShippedLayout(const std::string& name) {
    const auto text =
        ReadWholeFile(std::filesystem::path(JADEWELL_SOURCE_DATA_DIR) / "PuzzleLayouts" / (name + ".txt"));
    return text ? PuzzleLayoutReader().ReadLayout(*text, TileSet::totaltiles) : std::vector<GridPosition>{};
}

// Whether a clause holds under a choice of splits: one of its classes pairs its tiles in an allowed way.
bool Holds(const Clause& clause, const Partners& partners) {
    for (const Literal& literal : clause) {
        for (int split = 0; split < 3; ++split) {
            const int* order = SplitSearch::kSplitPairs[split];
            if ((literal.allowed & (1u << split)) != 0 &&
                partners.at(literal.members[order[0]]) == literal.members[order[1]])
                return true;
        }
    }
    return false;
}

std::vector<std::vector<int>> ClassesOfFour(const std::vector<int>& numbers) {
    std::map<int, std::vector<int>> classes;
    for (int tile = 0; tile < static_cast<int>(numbers.size()); ++tile)
        classes[numbers[tile]].push_back(tile);
    std::vector<std::vector<int>> four;
    for (const auto& [number, members] : classes)
        if (members.size() == 4) four.push_back(members);
    return four;
}

// With the pairs fixed, taking any free pair clears the board whenever some order does.
bool ClearsGreedily(const std::vector<GridPosition>& positions, const std::vector<int>& numbers,
                    const Partners& partners) {
    BoardModel board;
    board.Reset(positions, numbers);
    auto partnerOf = [&](int tile) {
        if (auto found = partners.find(tile); found != partners.end()) return found->second;
        for (int other = 0; other < board.TileCount(); ++other)
            if (other != tile && numbers[other] == numbers[tile]) return other;
        return -1;
    };
    for (bool progress = true; progress && board.OnBoardCount() > 0;) {
        progress = false;
        for (int tile = 0; tile < board.TileCount(); ++tile) {
            const int partner = partnerOf(tile);
            if (board.IsOnBoard(tile) && board.IsOnBoard(partner) && board.isTileOpen2d(tile) &&
                board.isTileOpen2d(partner)) {
                board.Remove(tile);
                board.Remove(partner);
                progress = true;
            }
        }
    }
    return board.OnBoardCount() == 0;
}

// The splits a winning line made.
Partners SplitsOfLine(const std::vector<int>& numbers, const SolveResult& result) {
    Partners partners;
    for (const std::vector<int>& members : ClassesOfFour(numbers))
        for (const auto& [first, second] : result.order)
            if (numbers[first] == numbers[members[0]]) {
                partners[first] = second;
                partners[second] = first;
            }
    return partners;
}

struct Checked {
    int solvable = 0;
    int clauses = 0;
    int checks = 0;
    std::string firstViolation;
};

// Solves deals of one layout, and checks each clause the search adds against the winning splits `known`
// gives for the deal.
template <typename Known>
void CheckClauses(const std::vector<GridPosition>& layout, int deals, Known known, Checked& checked) {
    const std::vector<int> standard = StandardSetNumbers(layout.size());
    PuzzleSolver solver(layout);
    std::vector<Clause> clauses;
    solver.SetClauseObserver([&](const Clause& clause) { clauses.push_back(clause); });
    for (int deal = 0; deal < deals; ++deal) {
        const std::vector<int> numbers = UniformDeal(standard, DealSeed(11, deal));
        clauses.clear();
        const SolveResult result = solver.Solve(numbers);
        ASSERT_NE(result.outcome, SolveOutcome::Undecided);
        if (result.outcome != SolveOutcome::Cleared) continue;
        ++checked.solvable;
        checked.clauses += static_cast<int>(clauses.size());
        for (const Partners& winning : known(numbers, result)) {
            for (const Clause& clause : clauses) {
                ++checked.checks;
                if (!Holds(clause, winning) && checked.firstViolation.empty())
                    checked.firstViolation = "deal " + std::to_string(deal) + ": a clause of " +
                                             std::to_string(clause.size()) + " literals";
            }
        }
    }
}

// The winning splits known for a deal: those of the line found, and every choice that differs from them in
// one class of four and still clears the board.
std::vector<Partners> KnownWinningSplits(const std::vector<GridPosition>& layout,
                                         const std::vector<int>& numbers, const SolveResult& result) {
    const Partners line = SplitsOfLine(numbers, result);
    std::vector<Partners> known{line};
    for (const std::vector<int>& members : ClassesOfFour(numbers)) {
        for (int split = 0; split < 3; ++split) {
            Partners changed = line;
            const int* order = SplitSearch::kSplitPairs[split];
            for (int half = 0; half < 4; half += 2) {
                changed[members[order[half]]] = members[order[half + 1]];
                changed[members[order[half + 1]]] = members[order[half]];
            }
            if (changed != line && ClearsGreedily(layout, numbers, changed)) known.push_back(changed);
        }
    }
    return known;
}

// Large layouts, where hard deals make long searches with many clauses.
TEST(ClauseSoundnessTest, EveryClauseLearnedHoldsForEveryKnownWinningChoiceOfSplits) {
    Checked checked;
    for (const char* name : {"5-314", "6-315", "6-302", "6-292"}) {
        SCOPED_TRACE(name);
        const std::vector<GridPosition> layout = ShippedLayout(name);
        ASSERT_FALSE(layout.empty());
        CheckClauses(
            layout, 150,
            [&](const std::vector<int>& numbers, const SolveResult& result) {
                return KnownWinningSplits(layout, numbers, result);
            },
            checked);
    }
    EXPECT_EQ(checked.firstViolation, "");
    // The check saw the search at work: many clauses, each against several winning choices.
    EXPECT_GT(checked.clauses, 1000);
    EXPECT_GT(checked.checks, 3 * checked.clauses);
    std::cout << checked.solvable << " solvable deals, " << checked.clauses << " clauses, " << checked.checks
              << " checks\n";
}

}  // namespace
}  // namespace jw
