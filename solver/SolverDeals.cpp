/*
 * Makes reproducible deals for the solver: the same numbers and seed give the same deal again,
 * because each deal starts its own generator.
 */
#include "solver/SolverDeals.h"

#include "board/BoardModel.h"
#include "board/TileDeal.h"
#include "board/TileKind.h"
#include "board/TileSet.h"
#include "platform/Random.h"

namespace jw {

std::vector<int> StandardSetNumbers(size_t count) {
    const TileSet set = TileSet::Standard();
    std::vector<int> numbers;
    for (const std::string& name : set.Names()) {
        // Tested before adding, so a count of 0 gives an empty list; a count beyond the set gives
        // just the whole set.
        if (numbers.size() == count) {
            break;
        }
        numbers.push_back(TileNumberOfKind(KindOfName(name)));
    }
    return numbers;
}

uint64_t DealSeed(uint64_t runSeed, uint64_t index) {
    // Wraps modulo 2^64; the multiplier is odd, so different run seeds never share a seed at the
    // same index.
    return runSeed * 0x9E3779B97F4A7C15ull + index;
}

std::vector<int> UniformDeal(std::vector<int> numbers, uint64_t seed) {
    SeededRandom random(seed);
    // The signed cast makes an empty list start at -1 and skip the loop.
    for (int i = static_cast<int>(numbers.size()) - 1; i > 0; --i) {
        // Uniformity needs draws from 0 to i inclusive, so a number may also stay put.
        std::swap(numbers[i], numbers[random.Range(0, i + 1)]);
    }
    return numbers;
}

GameDeal DealAsTheGameDoes(const std::vector<GridPosition>& positions, const std::vector<int>& numbers,
                           uint64_t seed) {
    SeededRandom random(seed);
    BoardModel board;
    board.Reset(positions, numbers);
    TileDeal dealer(random);
    // Both steps draw from the one generator, so swapping them would change the deal a seed gives.
    dealer.randomlyRearrangeAllPuzzleTiles2d(board);
    dealer.reshuffleTilePositions2d(board);
    GameDeal deal;
    deal.faces.resize(positions.size());
    deal.positions.resize(positions.size());
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        // Indexed by slot, not tile, so faces and positions stay paired.
        deal.faces[board.SlotOf(tile)] = board.NumberOf(tile);
        deal.positions[board.SlotOf(tile)] = board.PositionOf(tile);
    }
    return deal;
}

}  // namespace jw
