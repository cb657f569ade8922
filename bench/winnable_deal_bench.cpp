#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/GameModes.h"
#include "board/PuzzleLayoutReader.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "board/TileSet.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "screens/flow/GameSetup.h"
#include "screens/game/MahjongGameController.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLayouts = 14;
constexpr int kPressesPerLayout = 40;

struct Level {
    int chapter;
    int level;
};

// The shipped levels with the most tiles, the largest first (ties by chapter and level).
std::vector<Level> LargestLevels() {
    std::vector<std::pair<int, Level>> sized;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        for (int level = 1; level <= 315; ++level) {
            const fs::path file = fs::path(JADEWELL_SOURCE_DATA_DIR) / "PuzzleLayouts" /
                                  (std::to_string(chapter) + "-" + std::to_string(level) + ".txt");
            const auto text = ReadWholeFile(file);
            if (!text) continue;
            const int tiles =
                static_cast<int>(PuzzleLayoutReader().ReadLayout(*text, TileSet::totaltiles).size());
            sized.push_back({-tiles, Level{chapter, level}});
        }
    }
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Level> levels;
    for (size_t i = 0; i < sized.size() && i < static_cast<size_t>(kLayouts); ++i)
        levels.push_back(sized[i].second);
    return levels;
}

// From the press of a level (its game screen asked for) to the end of the first frame that shows its
// tiles, with winnable deals on (argument 1) or off (0, the screen's own cost), as a window runs frames: each
// frame comes when the engine next wants one, so the proof runs on the worker while frames go on. The picture
// is not drawn. Counters: the median, the 99th percentile and the worst time in milliseconds over 40 presses
// of each of the 14 largest layouts.
void BM_PressToFirstFrame(benchmark::State& state) {
    const bool winnable = state.range(0) != 0;
    Log::Get().SetEcho(false);
    const std::vector<Level> levels = LargestLevels();
    EngineConfig config;
    config.dataDir = fs::temp_directory_path() / "jadewell-bench-winnable-data";
    fs::remove_all(config.dataDir);
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR};
    config.seed = 1;
    std::vector<double> milliseconds;
    int unproved = 0;
    {
        Engine engine(config);
        RegisterGame(engine, nullptr);
        engine.settings().Set(setting::WinnableDeals, winnable ? 1 : 0);
        engine.LoadScreen("ClassicMahjongMainScene");
        engine.Frame(1.0f / 60);
        for (auto _ : state) {
            milliseconds.clear();
            uint64_t seed = 1;
            for (const Level& level : levels) {
                for (int press = 0; press < kPressesPerLayout; ++press) {
                    engine.ReseedRandom(seed++);
                    engine.session().Get<Road>().puzzle = {.chapter = level.chapter, .level = level.level};
                    const Clock::time_point pressed = Clock::now();
                    engine.LoadScreen("ClassicMahjongGameScene");
                    engine.Frame(1.0f / 60);
                    auto awaiting = [&engine] {
                        return !MahjongGameController::Running(engine) ||
                               MahjongGameController::Running(engine)->board().AwaitingDeal();
                    };
                    while (awaiting()) {
                        const double due = engine.NextFrameDue().value_or(1.0 / 60);
                        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(due, 1.0 / 60)));
                        engine.Frame(1.0f / 60);
                    }
                    milliseconds.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
                    const PositionVerdict* verdict = MahjongGameController::Running(engine)->CurrentVerdict();
                    unproved += winnable && !(verdict && verdict->solvable) ? 1 : 0;
                }
            }
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    auto at = [&](double fraction) {
        return milliseconds[std::min(milliseconds.size() - 1,
                                     static_cast<size_t>(fraction * milliseconds.size()))];
    };
    state.counters["presses"] = static_cast<double>(milliseconds.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = milliseconds.back();
    state.counters["unproved"] = unproved;
}
BENCHMARK(BM_PressToFirstFrame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
