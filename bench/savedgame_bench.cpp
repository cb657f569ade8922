#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/SaveTheGameModule.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// A full board: 144 tiles over three layers, named as the tile sets name them.
std::vector<DTile> FullBoard() {
    std::vector<DTile> tiles;
    for (int i = 0; i < 144; ++i)
        tiles.push_back({(i / 12) * 2, (i % 12) * 2, i % 3, "bamboo_" + std::to_string(i % 9 + 1) + "AB"});
    return tiles;
}

// One removed pair in a game that already removed 20: the file is read, its pairs merged and the whole record
// written again through the atomic writer.
void BM_SaveAfterRemovedPair(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "jadewell-savedgame-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    SaveTheGameModule module(folder / SaveTheGameModule::SAVED_GAME_FILE, [] {
        return SaveTheGameModule::RunningGame{false, 125, 1, PuzzleChoice{}};
    });
    const std::vector<DTile> tiles = FullBoard();
    std::vector<DTPair> earlier;
    for (int i = 0; i + 1 < 40; i += 2) earlier.push_back({tiles[i], tiles[i + 1]});
    const DTPair removed{tiles[100], tiles[101]};
    for (auto _ : state) {
        module.ResumeSavedGame(earlier);
        module.SaveTheGame(removed, tiles);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveAfterRemovedPair)->Unit(benchmark::kMillisecond);

// The same save without the disk: the file's text parsed, the record written. The rest of a save is the
// atomic writer's flush to disk.
void BM_SavedRecordReadAndWritten(benchmark::State& state) {
    const std::vector<DTile> tiles = FullBoard();
    SavedPuzzleGameData record{1, 10, 125, 1, tiles, {}};
    for (int i = 0; i + 1 < 42; i += 2) record.DeletedPairs.push_back({tiles[i], tiles[i + 1]});
    const std::string fileText = SerializeSavedGame(record);
    for (auto _ : state) {
        auto saved = ParseSavedGame(fileText);
        benchmark::DoNotOptimize(SerializeSavedGame(*saved));
    }
}
BENCHMARK(BM_SavedRecordReadAndWritten)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
