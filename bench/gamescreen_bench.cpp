#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/MahjongBoard.h"
#include "board/TileKind.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/flow/GameSetup.h"
#include "screens/game/MahjongGameController.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// A 144-tile pyramid of three layers as the game's level 1-10, in a pack folder laid over the game's data.
fs::path FullBoardPack() {
    const fs::path pack = fs::temp_directory_path() / "jadewell-bench-gamescreen";
    fs::create_directories(pack / "PuzzleLayouts");
    std::ofstream layout(pack / "PuzzleLayouts/1-10.txt");
    layout << "# row col lev\n";
    for (int row = 0; row < 16; row += 2)
        for (int column = 0; column < 24; column += 2) layout << row << ' ' << column << " 0\n";
    for (int row = 2; row < 14; row += 2)
        for (int column = 7; column < 19; column += 2) layout << row << ' ' << column << " 1\n";
    for (int row = 4; row < 10; row += 2)
        for (int column = 8; column < 16; column += 2) layout << row << ' ' << column << " 2\n";
    return pack;
}

// A game screen with a full board, headless at 1920 x 1080, after its first frames: the classic screen's
// flat tiles, or the remastered screen's modelled ones. `frame` runs once a benchmark iteration.
void OnFullBoard(benchmark::State& state, bool modelled,
                 const std::function<void(Engine&, MahjongGameController&)>& frame) {
    Log::Get().SetEcho(false);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    EngineConfig config;
    config.dataDir = fs::temp_directory_path() / "jadewell-bench-gamescreen-data";
    fs::remove_all(config.dataDir);
    config.packDirs = {FullBoardPack(), JADEWELL_SOURCE_DATA_DIR, JADEWELL_GENERATED_DATA_DIR};
    config.screenSize = {1920, 1080};
    config.seed = 5;
    {
        Engine engine(config);
        if (modelled) engine.session().Get<GameLook>().SetGameTypePair(GameTypes::remastered);
        SdlRenderer renderer(config.screenSize, engine.packed());
        engine.SetRenderer(&renderer);
        RegisterGame(engine, nullptr);
        engine.LoadScreen(modelled ? "RemasteredMahjongGameScene" : "ClassicMahjongGameScene");
        // Long enough for the board to take touches.
        for (int warm = 0; warm < 120; ++warm) engine.Frame(1.0f / 60.0f);
        MahjongGameController* board = MahjongGameController::Running(engine);
        for (auto _ : state) frame(engine, *board);
        state.counters["tiles"] = static_cast<double>(board->board().TileCount());
        engine.SetRenderer(nullptr);
    }
    TTF_Quit();
    SDL_Quit();
}

// One frame of a game screen with a full board and pair effects bursting all the time: the frame's updates,
// and with them a software-rendered picture, the whole of it or, as a window draws, only where it changed
// since the frame before.
void BM_GameScreenFrameFullBoardWithEffects(benchmark::State& state) {
    const int64_t draw = state.range(0);
    int frame = 0;
    OnFullBoard(state, state.range(1) != 0, [&](Engine& engine, MahjongGameController& board) {
        // A pair's two bursts every quarter of a second, so about six are alive at any time.
        if (frame++ % 15 == 0) {
            for (int tile : {frame % 144, (frame * 7) % 144})
                board.feedback().CreateEffect(TileEffect::bambooEffect, tile, true);
        }
        engine.Frame(1.0f / 60.0f);
        if (draw == 1) engine.Render();
        if (draw == 2) engine.DrawChanges();
    });
}
// First argument 0: the frame's updates only; 1: with the whole picture drawn; 2: with the changes drawn.
// Second: 0 flat tiles, 1 modelled.
BENCHMARK(BM_GameScreenFrameFullBoardWithEffects)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"draw", "modelled"})
    ->Unit(benchmark::kMillisecond);

// The first free pair of the board, if any.
std::optional<std::pair<int, int>> FreePair(const MahjongBoard& board) {
    const BoardModel& model = board.Model();
    for (int a = 0; a < board.TileCount(); ++a) {
        if (!model.IsOnBoard(a) || !model.isTileOpen2d(a)) continue;
        for (int b = a + 1; b < board.TileCount(); ++b)
            if (model.IsOnBoard(b) && model.isTileOpen2d(b) && KindsMatch(board.mytag(a), board.mytag(b)))
                return std::pair{a, b};
    }
    return std::nullopt;
}

// The frames, drawn where they changed, while pairs are taken from the full board one after another, every
// two thirds of a second as a quick player does: the tiles' rising and fading, their effects and sounds.
void BM_GameScreenFrameWhilePairsAreTaken(benchmark::State& state) {
    int frame = 0, taken = 0;
    OnFullBoard(state, state.range(0) != 0, [&](Engine& engine, MahjongGameController& controller) {
        if (frame++ % 40 == 0) {
            if (std::optional<std::pair<int, int>> pair = FreePair(controller.board())) {
                for (int tile : {pair->first, pair->second}) {
                    controller.board().OnPointerDown(tile);
                    controller.board().OnPointerUp(tile);
                }
                ++taken;
            }
        }
        engine.Frame(1.0f / 60.0f);
        engine.DrawChanges();
    });
    state.counters["pairs"] = taken;
}
BENCHMARK(BM_GameScreenFrameWhilePairsAreTaken)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("modelled")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
