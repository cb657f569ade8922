/*
 * Measures the puzzle solver on shipped layouts, with one benchmark per layout. Each reads its
 * layout file, prepares a fixed series of deals and builds one solver, all before timing starts.
 * The timed loop solves the whole series and tallies outcomes and searched nodes, which become the
 * counters.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "solver/PuzzleSolver.h"
#include "solver/SolverDeals.h"

namespace jw {
namespace {

constexpr int kDeals = 500;
// Combined with the deal's index to seed each deal, so results stay comparable between runs only
// while this value is unchanged.
constexpr uint64_t kRunSeed = 1;

// Turns a name such as 6-315 into PuzzleLayouts/6-315.txt. A file that cannot be read gives an
// empty list, which the caller reports as a missing layout.
std::vector<GridPosition> ShippedLayout(const std::string& name) {
    const auto text =
        ReadWholeFile(std::filesystem::path(JADEWELL_SOURCE_DATA_DIR) / "PuzzleLayouts" / (name + ".txt"));
    return text ? PuzzleLayoutReader().ReadLayout(*text, TileSet::totaltiles) : std::vector<GridPosition>{};
}

// The same 500 uniformly random deals of one shipped layout every run, one thread, one solver as the
// jadewell-solver tool uses it. The time per deal is the benchmark's time divided by the deals.
void SolveUniformDeals(benchmark::State& state, const std::string& layoutName) {
    const std::vector<GridPosition> layout = ShippedLayout(layoutName);
    if (layout.empty()) {
        state.SkipWithError("layout missing");
        return;
    }
    const std::vector<int> numbers = StandardSetNumbers(layout.size());
    // Dealt ahead of the timed loop, so that shuffling is not counted as solving time.
    std::vector<std::vector<int>> deals;
    for (int deal = 0; deal < kDeals; ++deal) {
        deals.push_back(UniformDeal(numbers, DealSeed(kRunSeed, deal)));
    }
    PuzzleSolver solver(layout);
    int outcomes[3] = {};
    uint64_t nodes = 0;
    for (auto _ : state) {
        // Each pass solves the same deals, so the tallies restart here; the counters then describe
        // one pass and not the sum of all iterations.
        std::fill(std::begin(outcomes), std::end(outcomes), 0);
        nodes = 0;
        for (const std::vector<int>& faces : deals) {
            const SolveResult result = solver.Solve(faces);
            // The outcome's numeric value is the index, so the three outcomes must keep values 0
            // to 2 or the array must grow.
            ++outcomes[static_cast<int>(result.outcome)];
            nodes += result.nodes;
        }
    }
    // One iteration handles 500 deals, so the reported items per second are deals per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDeals);
    state.counters["deals"] = kDeals;
    state.counters["solvable"] = outcomes[static_cast<int>(SolveOutcome::Cleared)];
    state.counters["unsolvable"] = outcomes[static_cast<int>(SolveOutcome::Stuck)];
    state.counters["undecided"] = outcomes[static_cast<int>(SolveOutcome::Undecided)];
    // The cast keeps the fraction: 1250 nodes over 500 deals give 2.5, not 2.
    state.counters["nodes_per_deal"] = static_cast<double>(nodes) / kDeals;
}

// The large layouts (138 tiles, five layers); the full 3,000-deal runs of each are measured with
// jadewell-solver.
BENCHMARK_CAPTURE(SolveUniformDeals, turtle_6_315, std::string("6-315"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The string selects the layout file, while the second macro argument only labels the benchmark.
// With one iteration the reported time is that of a single pass: 1000 ms would mean 2 ms per deal.
BENCHMARK_CAPTURE(SolveUniformDeals, arrow_6_302, std::string("6-302"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, letter_u_6_292, std::string("6-292"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, triangle_6_312, std::string("6-312"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, flower_6_282, std::string("6-282"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, butterfly_6_290, std::string("6-290"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, fortress_6_304, std::string("6-304"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// This is file 5-314, a different layout from the 6-314 used for the hexagon below.
BENCHMARK_CAPTURE(SolveUniformDeals, star_5_314, std::string("5-314"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, letter_l_6_286, std::string("6-286"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, hourglass_6_294, std::string("6-294"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, letter_h_6_298, std::string("6-298"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, chevron_6_308, std::string("6-308"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, bowtie_6_313, std::string("6-313"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveUniformDeals, hexagon_6_314, std::string("6-314"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
