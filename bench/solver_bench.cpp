#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "board/BoardModel.h"
#include "board/TileDeal.h"
#include "board/TileKind.h"
#include "board/TileSet.h"
#include "platform/Random.h"
#include "tools/CreateRandomPuzzles/CreateRandomPuzzles.h"
#include "tools/solver/PuzzleSolver.h"

namespace jw {
namespace {

constexpr int kDeals = 1000;
constexpr uint64_t kNodeBudget = 100000;

// Four layers over a 12 by 8 base, 144 tiles: the kind of board a long level ends with.
std::vector<GridPosition> Pyramid() {
    std::vector<GridPosition> positions;
    auto block = [&](int depth, int firstX, int lastX, int firstY, int lastY) {
        for (int y = firstY; y <= lastY; ++y) {
            for (int x = firstX; x <= lastX; ++x) {
                positions.push_back({2 * y, 2 * x, depth});
            }
        }
    };
    block(0, 2, 9, 0, 0);
    block(0, 0, 11, 1, 6);
    block(0, 2, 9, 7, 7);
    block(1, 1, 10, 2, 5);
    block(2, 3, 8, 3, 4);
    block(3, 5, 6, 3, 4);
    return positions;
}

// The tower generator's layers: one pattern repeated straight up, the hardest boards we make.
std::vector<GridPosition> Towers(uint64_t seed, bool mirrored) {
    SeededRandom random(seed);
    CreateRandomPuzzles generator(random, "unused");
    do {
        mirrored ? generator.createHSymmetricalPuzzleArray() : generator.createChaoticPuzzleArray();
    } while (generator.puzzleType != 0);
    std::vector<GridPosition> positions;
    for (int layer = 0; layer < generator.LayerCount(); ++layer) {
        for (const TowerPosition& position : generator.list) {
            positions.push_back({position.row, position.column, layer});
        }
    }
    return positions;
}

void SolveDealtBoards(benchmark::State& state, const std::vector<GridPosition>& layout) {
    const TileSet set = TileSet::Standard();
    std::vector<int> numbers;
    for (const std::string& name : set.Names()) {
        numbers.push_back(TileNumberOfKind(KindOfName(name)));
    }
    numbers.resize(layout.size());
    std::vector<double> microseconds;
    int outcomes[3] = {};
    for (auto _ : state) {
        microseconds.clear();
        std::fill(std::begin(outcomes), std::end(outcomes), 0);
        for (int deal = 0; deal < kDeals; ++deal) {
            SeededRandom random(deal);
            BoardModel board;
            board.Reset(layout, numbers);
            TileDeal dealer(random);
            dealer.randomlyRearrangeAllPuzzleTiles2d(board);
            dealer.reshuffleTilePositions2d(board);
            std::vector<GridPosition> dealt;
            for (int tile = 0; tile < board.TileCount(); ++tile) {
                dealt.push_back(board.PositionOf(tile));
            }
            const auto start = std::chrono::steady_clock::now();
            const SolveResult result = PuzzleSolver(dealt, numbers).Solve(kNodeBudget);
            microseconds.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            ++outcomes[static_cast<int>(result.outcome)];
            benchmark::DoNotOptimize(result.nodes);
        }
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["tiles"] = static_cast<double>(layout.size());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["worst_us"] = microseconds.back();
    state.counters["cleared"] = outcomes[static_cast<int>(SolveOutcome::Cleared)];
    state.counters["stuck"] = outcomes[static_cast<int>(SolveOutcome::Stuck)];
    state.counters["undecided"] = outcomes[static_cast<int>(SolveOutcome::Undecided)];
}

void BM_SolvePyramidDeals(benchmark::State& state) {
    SolveDealtBoards(state, Pyramid());
}
void BM_SolveChaoticTowerDeals(benchmark::State& state) {
    SolveDealtBoards(state, Towers(1, false));
}
void BM_SolveMirroredTowerDeals(benchmark::State& state) {
    SolveDealtBoards(state, Towers(2, true));
}

BENCHMARK(BM_SolvePyramidDeals)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveChaoticTowerDeals)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveMirroredTowerDeals)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
