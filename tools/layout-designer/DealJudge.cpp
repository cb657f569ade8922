#include "tools/layout-designer/DealJudge.h"

#include "board/BoardModel.h"
#include "board/PuzzleLayoutReader.h"
#include "board/TileDeal.h"
#include "board/TileKind.h"
#include "board/TileSet.h"
#include "platform/Random.h"
#include "tools/solver/PuzzleSolver.h"

namespace jw {

DealJudge::DealJudge() {
    const TileSet set = TileSet::Standard();
    for (const std::string& name : set.Names()) {
        setNumbers_.push_back(TileNumberOfKind(KindOfName(name)));
    }
}

DealVerdict DealJudge::operator()(const LayoutShape& shape, uint64_t seed) const {
    PuzzleLayoutReader reader;
    const std::vector<GridPosition> positions = reader.ReadLayout(shape.FileText(), setNumbers_.size());
    DealVerdict verdict;
    verdict.shapeClearable =
        PuzzleSolver::ForShape(positions).Solve(NODE_BUDGET).outcome == SolveOutcome::Cleared;
    if (!verdict.shapeClearable) {
        return verdict;
    }
    const std::vector<int> numbers(setNumbers_.begin(), setNumbers_.begin() + positions.size());
    for (int deal = 0; deal < DEALS; ++deal) {
        SeededRandom random(seed * DEALS + deal);
        BoardModel board;
        board.Reset(positions, numbers);
        TileDeal dealer(random);
        dealer.randomlyRearrangeAllPuzzleTiles2d(board);
        dealer.reshuffleTilePositions2d(board);
        std::vector<GridPosition> dealtPositions;
        for (int tile = 0; tile < board.TileCount(); ++tile) {
            dealtPositions.push_back(board.PositionOf(tile));
        }
        const SolveResult result = PuzzleSolver(dealtPositions, numbers).Solve(NODE_BUDGET);
        ++verdict.deals;
        verdict.wins += result.outcome == SolveOutcome::Cleared;
    }
    return verdict;
}

}  // namespace jw
