#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace jw {

enum class SolveOutcome { Cleared, Stuck, Undecided };

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Undecided;
    // Tile indices, pair by pair, in an order that clears the board.
    std::vector<std::pair<int, int>> order;
    // Boards looked at, or splits chosen when the search chose splits.
    uint64_t nodes = 0;
};

// No limit on the work a search may do.
inline constexpr uint64_t UNLIMITED_WORK = std::numeric_limits<uint64_t>::max();

}  // namespace jw
