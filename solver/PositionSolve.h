#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/BoardModel.h"

namespace jw {

// The solver's word on the tiles still on a board.
struct PositionVerdict {
    bool solvable = false;
    // Board tiles, pair by pair, in an order that clears the board; empty when it cannot be cleared.
    std::vector<std::pair<int, int>> line;
};

// Decides exactly whether the tiles on `board` can be cleared by the game's rules.
PositionVerdict SolvePosition(const BoardModel& board);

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

// Deals the tiles on `board` with the game's deal, drawing from `seed`, until a deal can be cleared. With
// `keepFirst` the board as it comes is the first deal tried. Meant for boards of more than eight tiles on the
// board: a smaller one is laid out in two columns, where every tile is free.
WinnableDeal DealUntilWinnable(BoardModel board, uint64_t seed, bool keepFirst);

}  // namespace jw
