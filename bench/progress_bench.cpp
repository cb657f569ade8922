#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/PackedData.h"
#include "progress/GameClock.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoresCodec.h"
#include "progress/ScoresFile.h"

namespace jw {
namespace {

// Every level of both variants played, each with its own time and clock text: the largest file there is.
// No layouts: every floor is the least, and the times below are above every floor anyway.
const PackedData kNoLayouts;
const ShortestClears kLeastFloors(kNoLayouts);

JadewellGameData FullRecordSet() {
    JadewellGameData data;
    data.CheckForNewLevels(kLeastFloors);
    int seconds = 76;
    for (ChapterData& chapter : data.GameData) {
        for (auto* levels : {&chapter.ChapterLevels, &chapter.HorseshoeLevels}) {
            for (LevelData& level : *levels) {
                seconds = 76 + (seconds * 37) % 900;
                GameClock clock;
                clock.timer = static_cast<float>(seconds);
                clock.RunTimer(0, false);
                level.Time_Secs = seconds;
                level.Time_Time = clock.GameTime;
            }
        }
    }
    data.CheckForNewLevels(kLeastFloors);
    return data;
}

DataFolder BenchFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "jadewell-progress-bench";
    std::filesystem::create_directories(folder);
    return DataFolder(folder);
}

void BM_EncodeAndWriteFullScores(benchmark::State& state) {
    Log::Get().SetEcho(false);
    ScoresFile file(BenchFolder());
    JadewellGameData data = FullRecordSet();
    for (auto _ : state) benchmark::DoNotOptimize(file.Write(data));
    state.SetLabel(std::to_string(std::filesystem::file_size(file.Path())) + " bytes");
}
BENCHMARK(BM_EncodeAndWriteFullScores)->Unit(benchmark::kMillisecond);

// The same without the disk: what is left of the write above is the atomic writer's flush to the disk.
void BM_EncodeFullScores(benchmark::State& state) {
    JadewellGameData data = FullRecordSet();
    // Building the JSON is timed together with the zipping.
    for (auto _ : state) benchmark::DoNotOptimize(ScoresCodec::Zip(data.ToJson()));
}
BENCHMARK(BM_EncodeFullScores)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecodeFullScoresWithLevelCheck(benchmark::State& state) {
    Log::Get().SetEcho(false);
    ScoresFile file(BenchFolder());
    file.Write(FullRecordSet());
    for (auto _ : state) {
        ScoresFile::ReadResult read = file.Read(kLeastFloors);
        if (read.outcome != ScoresFile::ReadOutcome::loaded)
            state.SkipWithError("the scores file did not load");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadAndDecodeFullScoresWithLevelCheck)->Unit(benchmark::kMillisecond);

// The level check's worst case: every level of both variants holds a time short enough that its floor must
// come from its shipped layout, so all 1890 layouts are read (twice).
void BM_LevelCheckReadingEveryLayout(benchmark::State& state) {
    Log::Get().SetEcho(false);
    PackedData shipped;
    shipped.AddRootBack(JADEWELL_SOURCE_DATA_DIR);
    const ShortestClears floors(shipped);
    JadewellGameData data;
    data.CheckForNewLevels(floors);
    for (auto _ : state) {
        state.PauseTiming();
        for (ChapterData& chapter : data.GameData) {
            for (auto* levels : {&chapter.ChapterLevels, &chapter.HorseshoeLevels})
                for (LevelData& level : *levels) level.Time_Secs = 5;
        }
        state.ResumeTiming();
        data.CheckForNewLevels(floors);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LevelCheckReadingEveryLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
