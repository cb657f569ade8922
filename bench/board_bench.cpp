#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/GameLook.h"
#include "board/MahjongBoard.h"
#include "board/PlayState.h"
#include "board/TileDeal.h"
#include "board/TileKind.h"
#include "board/TileSet.h"
#include "platform/SettingsStore.h"

namespace jw {
namespace {

// A 144-tile pyramid of three layers with the middle layer set half a tile across, as the turtle fixture of
// the board tests.
std::vector<GridPosition> PyramidLayout() {
    std::vector<GridPosition> positions;
    for (int row = 0; row < 16; row += 2) {
        for (int column = 0; column < 24; column += 2) positions.push_back({row, column, 0});
    }
    for (int row = 2; row < 14; row += 2) {
        for (int column = 7; column < 19; column += 2) positions.push_back({row, column, 1});
    }
    for (int row = 4; row < 10; row += 2) {
        for (int column = 8; column < 16; column += 2) positions.push_back({row, column, 2});
    }
    return positions;
}

std::vector<int> StandardNumbers() {
    std::vector<int> numbers;
    const TileSet set = TileSet::Standard();
    for (const std::string& name : set.Names()) numbers.push_back(TileNumberOfKind(KindOfName(name)));
    return numbers;
}

BoardModel DealtBoard(RandomSource& random) {
    BoardModel board;
    board.Reset(PyramidLayout(), StandardNumbers());
    TileDeal deal(random);
    deal.randomlyRearrangeAllPuzzleTiles2d(board);
    deal.reshuffleTilePositions2d(board);
    return board;
}

void BM_DealFullBoard(benchmark::State& state) {
    SeededRandom random(42);
    BoardModel board = DealtBoard(random);
    TileDeal deal(random);
    for (auto _ : state) benchmark::DoNotOptimize(deal.reshuffleTilePositions2d(board));
}
BENCHMARK(BM_DealFullBoard)->Unit(benchmark::kMicrosecond);

// Every tile of one class: each mixing leaves tiles on their own class, so the deal makes all 51 mixings,
// each with its repair pass.
void BM_DealFullBoardWorstCase(benchmark::State& state) {
    SeededRandom random(42);
    BoardModel board;
    board.Reset(PyramidLayout(), std::vector<int>(144, 1));
    TileDeal deal(random);
    for (auto _ : state) {
        DealResult result = deal.reshuffleTilePositions2d(board);
        if (result.mixings != 1 + TileDeal::kFurtherAttempts) state.SkipWithError("not the worst case");
    }
}
BENCHMARK(BM_DealFullBoardWorstCase)->Unit(benchmark::kMicrosecond);

// What the board does after every removed pair: take the two tiles off, rebuild the free list and look for
// a free pair. Putting the pair back costs two flags, so every iteration starts from the full board.
void BM_RemovePairAndRebuildFreeList(benchmark::State& state) {
    SeededRandom random(42);
    BoardModel board = DealtBoard(random);
    board.setupOpenTilesArray2d();
    const int first = board.OpenTiles()[0];
    const int second = board.OpenTiles()[1];
    for (auto _ : state) {
        board.Remove(first);
        board.Remove(second);
        board.setupOpenTilesArray2d();
        benchmark::DoNotOptimize(board.anyOpenTileHasAnOpenMatch2d());
        board.Restore(first);
        board.Restore(second);
    }
}
BENCHMARK(BM_RemovePairAndRebuildFreeList);

class SilentFeedback : public BoardFeedback, public SavedGameHooks {
  public:
    void CreateEffect(TileEffect, int, bool) override {}
    void PlaySound(BoardSound) override {}
    void PlayPairSound(std::string_view) override {}
    void SetTileColor(int, Color) override {}
    void SetUndoButtonUsable(bool) override {}
    void SetRedoButtonUsable(bool) override {}
    void StartReshuffle() override {}
    void OnboardingPairRemoved() override {}
    void DestroyPlacedTiles() override {}
    void SendLevelEndEvents() override {}
    void ShowEndOfGameDialog() override {}
    void SaveTheGame(const PairMatch&) override {}
    void RemoveLastPair(const PairMatch&) override {}
    void UpdateData() override {}
    void DeleteFile() override {}
    void ClearDeletedTiles() override {}
};

void BM_HintSearch(benchmark::State& state) {
    SeededRandom random(42);
    SettingsStore settings;
    SilentFeedback feedback;
    PlayState play;
    const GameLook look;
    MahjongBoard board({}, play, look, random, settings, feedback, feedback);
    const TileSet set = TileSet::Standard();
    board.Build(PyramidLayout(), set.Names());
    for (auto _ : state) benchmark::DoNotOptimize(board.GetHints());
}
BENCHMARK(BM_HintSearch);

}  // namespace
}  // namespace jw
