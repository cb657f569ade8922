#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/BoardModel.h"

namespace jw {

// The game's solver keeps small tables of lost boards (2^14 entries, about 2 MB in all), and gives up after
// this much work: a deal of the standard set is decided well within it, while a board of the reduced faces
// of speed play, whose large classes the search of moves takes, may now and then run past it.
inline constexpr int kGameLostBoardsLog2 = 14;
inline constexpr uint64_t kGameSolveBudget = 100000;

// The solver's word on the tiles still on a board.
struct PositionVerdict {
    bool solvable = false;
    // False when the search gave up within its budget: neither solvable nor proved lost.
    bool decided = true;
    // Board tiles, pair by pair, in an order that clears the board; empty when it cannot be cleared.
    std::vector<std::pair<int, int>> line;
};

// Decides exactly whether the tiles on `board` can be cleared by the game's rules, within `budget`.
PositionVerdict SolvePosition(const BoardModel& board, uint64_t budget = kGameSolveBudget);

// A deal of the tiles on a board that was proved clearable.
struct WinnableDeal {
    // The place (BoardModel::SlotOf) each tile takes.
    std::vector<int> slotOf;
    // A winning line of the deal.
    std::vector<std::pair<int, int>> line;
    // Deals decided, the first one included.
    int attempts = 0;
    // False when no deal of kMostAttempts could be cleared; slotOf is then the last one made.
    bool proved = false;
};

// At most this many deals are tried before the last one is kept.
inline constexpr int kMostDealAttempts = 500;

// Deals the tiles on `board` with the game's deal, drawing from `seed`, until a deal is proved clearable (one
// the search gives up on counts as not proved). With
// `keepFirst` the board as it comes is the first deal tried. Meant for boards of more than eight tiles on the
// board: a smaller one is laid out in two columns, where every tile is free.
WinnableDeal DealUntilWinnable(BoardModel board, uint64_t seed, bool keepFirst);

}  // namespace jw
