#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"

#include <SDL.h>

namespace jw {
namespace {

// A component that does a little work every frame and takes the pointer, like a tile or a button.
class Spinner : public Component {
  public:
    void Update(float deltaSeconds) override { angle += deltaSeconds * 90.0f; }
    void FixedUpdate(float) override { ++steps; }
    bool BlocksPointer() const override { return true; }
    float angle = 0;
    int steps = 0;
};

EngineConfig BenchConfig() {
    EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "jadewell-bench";
    config.screenSize = {1280, 720};
    return config;
}

// One frame of a screen with 1000 objects: ten panels of a hundred children, each with a component.
void BM_FrameWith1000Objects(benchmark::State& state) {
    Log::Get().SetEcho(false);
    Engine engine(BenchConfig());
    engine.RegisterScreen("Board", [](Engine& e) {
        auto& canvas = e.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int panel = 0; panel < 10; ++panel) {
            auto& group = canvas.CreateChild("Panel" + std::to_string(panel));
            for (int i = 0; i < 99; ++i)
                group.CreateChild("Tile" + std::to_string(i)).AddComponent<Spinner>();
        }
    });
    engine.LoadScreen("Board");
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine.HitTest({640, 360}));
    }
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

// The same screen drawn: 1000 small coloured pictures in software at 1280x720, the headless worst case
// (a window draws them on the graphics card).
void BM_FrameAndSoftwareRenderWith1000Objects(benchmark::State& state) {
    Log::Get().SetEcho(false);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    Engine engine(BenchConfig());
    SdlRenderer renderer(engine.ScreenSize(), engine.packed());
    engine.SetRenderer(&renderer);
    engine.RegisterScreen("Board", [](Engine& e) {
        auto& canvas = e.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int panel = 0; panel < 10; ++panel) {
            auto& group = canvas.CreateChild("Panel" + std::to_string(panel));
            group.rect() = RectTransform::Stretch();
            for (int i = 0; i < 99; ++i) {
                auto& tile = group.CreateChild("Tile" + std::to_string(i));
                tile.rect() = RectTransform::At({0, 0}, {20.0f + i * 18, 40.0f + panel * 100}, {64, 84});
                tile.AddComponent<Spinner>();
                tile.AddComponent<Image>().color = Color::FromBytes(240, 230, 200);
            }
        }
    });
    engine.LoadScreen("Board");
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        engine.Render();
    }
    engine.SetRenderer(nullptr);
}
BENCHMARK(BM_FrameAndSoftwareRenderWith1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jw
