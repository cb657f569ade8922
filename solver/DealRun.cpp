/*
 * Makes a run of deals for one layout and solves each, spreading the work over threads. SolveDeals
 * sizes the result list first; then the calling thread and its helpers take indexes from a shared
 * counter until none are left. Each thread writes only to the record whose index it took, so the
 * records need no lock and come back in deal order.
 */
#include "solver/DealRun.h"

#include <atomic>
#include <ctime>
#include <thread>

#include "solver/SolverDeals.h"

namespace jw {

namespace {

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

std::vector<DealRecord> SolveDeals(const std::vector<GridPosition>& positions,
                                   const DealRunOptions& options) {
    const std::vector<int> numbers = StandardSetNumbers(positions.size());
    // A negative number of deals gives an empty list.
    std::vector<DealRecord> records(static_cast<size_t>(std::max(0, options.deals)));
    std::atomic<size_t> next{0};
    auto work = [&] {
        PuzzleSolver solver(positions, options.log2TableEntries);
        // The atomic increment gives each index to one thread. With firstDeal 1220, index 3 is
        // deal 1223, whichever thread takes it.
        for (size_t deal = next++; deal < records.size(); deal = next++) {
            const uint64_t seed = DealSeed(options.seed, options.firstDeal + deal);
            DealRecord& record = records[deal];
            const double start = ThreadCpuMilliseconds();
            if (options.gameDeal) {
                const GameDeal dealt = DealAsTheGameDoes(positions, numbers, seed);
                record.faces = dealt.faces;
                // A board of eight tiles or fewer is laid out anew, and needs a solver of its own.
                record.result = dealt.positions == positions
                                    ? solver.Solve(dealt.faces, options.nodeBudget)
                                    : PuzzleSolver(dealt.positions, options.log2TableEntries)
                                          .Solve(dealt.faces, options.nodeBudget);
            } else {
                record.faces = UniformDeal(numbers, seed);
                record.result = solver.Solve(record.faces, options.nodeBudget);
            }
            record.milliseconds = ThreadCpuMilliseconds() - start;
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: four threads means three helpers.
    for (int t = 1; t < options.threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return records;
}

}  // namespace jw
