// jadewell-solver: decides deals of one layout file and says how they end.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "solver/DealRun.h"

namespace {

// Printed to stderr, with exit code 2, when ParseOptions rejects the command line. The upper
// limits on deals and threads are enforced there and not listed in this text.
constexpr const char* kUsage =
    "usage: jadewell-solver LAYOUT_FILE [--uniform | --game-deal] --deals N --seed S [--threads T] [--json]\n"
    "                       [--first-deal K] [--node-budget B]\n"
    "Deals the layout N times (uniformly at random, or with the game's own deal) and decides every deal.\n"
    "--json prints one line a deal and a summary line; --node-budget leaves a deal undecided after B boards\n"
    "(without it every deal is decided); --first-deal K makes deals K to K+N-1 of that seed.\n";

struct Options {
    std::string layout;
    bool gameDeal = false;
    // Stays at -1 until --deals is read, so the final check in ParseOptions can tell that it was
    // left out.
    long long deals = -1;
    unsigned long long seed = 0;
    // Needed because 0 is a valid seed and so cannot mark a missing one.
    bool seedGiven = false;
    int threads = 1;
    bool json = false;
    uint64_t nodeBudget = jw::PuzzleSolver::UNLIMITED;
    uint64_t firstDeal = 0;
};

// Accepts text only if strtoll consumes it to the end: "12x" stops at x and an empty string yields
// no digits, so both fail. The value is overwritten even on failure, so callers must check the
// result first.
bool ReadNumber(const char* text, long long minimum, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= minimum;
}

// Takes options in any order; when one is repeated, the last wins, so --game-deal followed by
// --uniform deals uniformly. Layout, deal count and seed are required.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        if (option == "--uniform") {
            options.gameDeal = false;
        } else if (option == "--game-deal") {
            options.gameDeal = true;
        } else if (option == "--json") {
            // The ++i runs only after the name has matched and a value exists. If the value is
            // then refused, no later branch can match, because option still holds the name with
            // its leading dashes, and parsing ends in the final else. The upper bound keeps the
            // count within the int that main casts it to.
            options.json = true;
        } else if (option == "--deals" && hasValue && ReadNumber(argv[++i], 1, value) && value <= 100000000) {
            options.deals = value;
        } else if (option == "--seed" && hasValue && ReadNumber(argv[++i], 0, value)) {
            options.seed = static_cast<unsigned long long>(value);
            options.seedGiven = true;
        } else if (option == "--threads" && hasValue && ReadNumber(argv[++i], 1, value) && value <= 256) {
            options.threads = static_cast<int>(value);
        } else if (option == "--first-deal" && hasValue && ReadNumber(argv[++i], 0, value)) {
            options.firstDeal = static_cast<uint64_t>(value);
        } else if (option == "--node-budget" && hasValue && ReadNumber(argv[++i], 1, value)) {
            options.nodeBudget = static_cast<uint64_t>(value);
        } else if (!option.starts_with("--") && options.layout.empty()) {
            options.layout = argv[i];
        } else {
            return false;
        }
    }
    return !options.layout.empty() && options.deals > 0 && options.seedGiven;
}

const char* VerdictName(jw::SolveOutcome outcome) {
    switch (outcome) {
        case jw::SolveOutcome::Cleared: return "solvable";
        case jw::SolveOutcome::Stuck: return "unsolvable";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enumerators.
        case jw::SolveOutcome::Undecided: break;
    }
    return "undecided";
}

// The write callback must return a std::string, since the separator before it is a plain character
// pointer. An empty vector gives [].
template <typename Item, typename Write>
std::string JsonList(const std::vector<Item>& items, Write&& write) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ",") + write(items[i]);
    }
    return text + "]";
}

std::string DealLine(uint64_t index, const jw::DealRecord& record) {
    char tail[96];
    // Formatted separately to fix the time at three decimals, which std::to_string cannot do. It
    // also carries the closing brace, so it has to come last.
    std::snprintf(tail, sizeof tail, ",\"nodes\":%llu,\"ms\":%.3f}",
                  static_cast<unsigned long long>(record.result.nodes), record.milliseconds);
    return "{\"deal\":" + std::to_string(index) +
           ",\"faces\":" + JsonList(record.faces, [](int face) { return std::to_string(face); }) +
           ",\"verdict\":\"" + VerdictName(record.result.outcome) + "\",\"moves\":" +
           JsonList(record.result.order,
                    [](const std::pair<int, int>& move) {
                        return "[" + std::to_string(move.first) + "," + std::to_string(move.second) + "]";
                    }) +
           tail;
}

// Needs at least one record: the averages divide by the count, and the p99 and maximum read from
// the sorted times.
std::string Summary(const std::vector<jw::DealRecord>& records, bool json) {
    int counts[3] = {};
    std::vector<double> times;
    double total = 0;
    for (const jw::DealRecord& record : records) {
        // The outcome's numeric value is the index, so the enumerators must stay 0, 1, 2 in the
        // order solvable, unsolvable, undecided that the output below expects.
        ++counts[static_cast<int>(record.result.outcome)];
        times.push_back(record.milliseconds);
        total += record.milliseconds;
    }
    std::sort(times.begin(), times.end());
    const double n = static_cast<double>(records.size());
    // Picks by rank without interpolation: 200 records give index 198, the second largest time,
    // while 10 give index 9, the maximum. The min keeps the index inside the vector.
    const double p99 = times[std::min(times.size() - 1, static_cast<size_t>(0.99 * n))];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, hence one division by 1024. The figure covers the
    // whole process, not a single deal.
    const double peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    char text[512];
    // Both formats take the same arguments in the same order, so a change to one must be matched
    // in the other. Shares are fractions in JSON and percentages in text: 3 of 8 prints as 0.3750
    // or 37.50 %.
    std::snprintf(
        text, sizeof text,
        json ? "{\"summary\":true,\"deals\":%zu,\"solvable\":%.4f,\"unsolvable\":%.4f,\"undecided\":%.4f,"
               "\"mean_ms\":%.3f,\"p99_ms\":%.3f,\"max_ms\":%.3f,\"peak_mb\":%.1f}\n"
             : "%zu deals: solvable %.2f %%, unsolvable %.2f %%, undecided %.2f %%; CPU time per deal "
               "mean %.3f ms, p99 %.3f ms, max %.3f ms; peak memory %.1f MB\n",
        records.size(), (json ? 1 : 100) * counts[0] / n, (json ? 1 : 100) * counts[1] / n,
        (json ? 1 : 100) * counts[2] / n, total / n, p99, times.back(), peakMegabytes);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto text = jw::ReadWholeFile(options.layout);
    if (!text) {
        std::fprintf(stderr, "jadewell-solver: cannot read %s\n", options.layout.c_str());
        return 2;
    }
    const std::vector<jw::GridPosition> positions =
        jw::PuzzleLayoutReader().ReadLayout(*text, jw::TileSet::totaltiles);
    jw::DealRunOptions run;
    run.gameDeal = options.gameDeal;
    run.deals = static_cast<int>(options.deals);
    run.seed = options.seed;
    run.threads = options.threads;
    run.nodeBudget = options.nodeBudget;
    run.firstDeal = options.firstDeal;
    // Returns the complete set of records, so nothing is printed until the run has finished.
    const std::vector<jw::DealRecord> records = jw::SolveDeals(positions, run);
    if (options.json) {
        for (size_t deal = 0; deal < records.size(); ++deal) {
            // Adds the offset so that numbers match the seed's own sequence: --first-deal 100 with
            // three records prints deals 100, 101 and 102. This relies on the records being in
            // deal order.
            std::puts(DealLine(options.firstDeal + deal, records[deal]).c_str());
        }
    }
    // The summary brings its own newline, so fputs is used here, whereas puts adds one after each
    // deal line.
    std::fputs(Summary(records, options.json).c_str(), stdout);
    return 0;
}
