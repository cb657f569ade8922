/*
 * Judges a layout in two stages: the bare shape must prove clearable first, and only then are its
 * seeded deals solved and the wins counted.
 */
#include "tools/layout-designer/DealJudge.h"

#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "solver/PuzzleSolver.h"
#include "solver/SolverDeals.h"

namespace jw {

DealVerdict DealJudge::operator()(const LayoutShape& shape, uint64_t seed) const {
    PuzzleLayoutReader reader;
    const std::vector<GridPosition> positions = reader.ReadLayout(shape.FileText(), TileSet::totaltiles);
    PuzzleSolver solver(positions, LOG2_TABLE_ENTRIES);
    DealVerdict verdict;
    verdict.shapeClearable = solver.SolveShape().outcome == SolveOutcome::Cleared;
    if (!verdict.shapeClearable) {
        return verdict;
    }
    const std::vector<int> numbers = StandardSetNumbers(positions.size());
    for (int deal = 0; deal < DEALS; ++deal) {
        // Each seed gets its own block of deal numbers: seed 3 covers 150 to 199, seed 4 starts at
        // 200.
        const GameDeal dealt = DealAsTheGameDoes(positions, numbers, seed * DEALS + deal);
        // The shared solver is built for the positions as read, so a deal with different positions
        // needs a solver of its own.
        const SolveResult result = dealt.positions == positions
                                       ? solver.Solve(dealt.faces)
                                       : PuzzleSolver(dealt.positions, LOG2_TABLE_ENTRIES).Solve(dealt.faces);
        ++verdict.deals;
        verdict.wins += result.outcome == SolveOutcome::Cleared;
    }
    return verdict;
}

}  // namespace jw
