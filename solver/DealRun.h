#pragma once

#include <cstdint>
#include <vector>

#include "board/GridPosition.h"
#include "solver/PuzzleSolver.h"

namespace jw {

struct DealRunOptions {
    // The game's own deal instead of a uniformly random one.
    bool gameDeal = false;
    int deals = 1;
    // The number of the first deal: a run of deals 1220 to 1229 makes the same deals as part of a longer
    // run from 0.
    uint64_t firstDeal = 0;
    uint64_t seed = 0;
    int threads = 1;
    uint64_t nodeBudget = PuzzleSolver::UNLIMITED;
    int log2TableEntries = LostBoards::DEFAULT_LOG2_ENTRIES;
};

struct DealRecord {
    // The match number at each position, in layout-file order.
    std::vector<int> faces;
    SolveResult result;
    // CPU time of the thread that made and solved the deal.
    double milliseconds = 0;
};

// Deals a layout (the first tiles of the standard set) and decides every deal. Deal i is made from its own
// seed and each thread has its own solver, so the answers do not depend on the number of threads.
std::vector<DealRecord> SolveDeals(const std::vector<GridPosition>& positions, const DealRunOptions& options);

}  // namespace jw
