#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/flow/GameSetup.h"

namespace jw {
namespace {

// From nothing to the first drawn frame of the start-up screen, headless: the engine and its stores, the
// game's registrations, the screen's build and start, and one software-rendered frame with its text.
void BM_StartupToFirstFrame(benchmark::State& state) {
    Log::Get().SetEcho(false);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "jadewell-bench-startup";
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR};
    config.screenSize = {1280, 720};
    for (auto _ : state) {
        Engine engine(config);
        SdlRenderer renderer(config.screenSize, engine.packed());
        engine.SetRenderer(&renderer);
        RegisterGame(engine, nullptr);
        engine.LoadScreen(kStartupScreen);
        engine.Frame(1.0f / 60.0f);
        engine.Render();
        engine.SetRenderer(nullptr);
    }
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
