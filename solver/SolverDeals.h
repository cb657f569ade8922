#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/GridPosition.h"

namespace jw {

// The match numbers of the first `count` tiles of the game's standard tile set, in set order.
std::vector<int> StandardSetNumbers(size_t count);

// The seed of deal `index` of a run seeded with `runSeed`: every deal can be made again on its own.
uint64_t DealSeed(uint64_t runSeed, uint64_t index);

// The numbers laid onto the positions in a uniformly random order.
std::vector<int> UniformDeal(std::vector<int> numbers, uint64_t seed);

// The game's own deal of a new board: the set's tiles placed in order, mixed and dealt as the game does.
struct GameDeal {
    // The match number at each position, in layout-file order.
    std::vector<int> faces;
    // The positions as dealt; a board of 8 tiles or fewer is laid out in two columns.
    std::vector<GridPosition> positions;
};
GameDeal DealAsTheGameDoes(const std::vector<GridPosition>& positions, const std::vector<int>& numbers,
                           uint64_t seed);

}  // namespace jw
