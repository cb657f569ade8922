#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "board/ModelledTiles.h"
#include "board/TileCamera.h"
#include "platform/DrawList.h"
#include "platform/PackedData.h"
#include "platform/sdl/SdlRenderer.h"

namespace jw {
namespace {

// The drawing of a full modelled board alone: 144 tiles on three layers, lit, sorted and projected into the
// frame's draw list, as the game does every frame the board changes. No pixels are painted here; the game
// screen's benchmark paints them.
void BM_ModelledBoardDrawList(benchmark::State& state) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    {
        PackedData packed;
        SdlRenderer target(Vec2{1920, 1080}, packed);
        DrawList list(target);
        ModelledTiles modelled;
        std::vector<ModelledTile> tiles;
        const struct { int rows, columns, layer; } layers[] = {{8, 12, 0}, {6, 6, 1}, {3, 4, 2}};
        for (const auto& layer : layers) {
            for (int row = 0; row < layer.rows; ++row) {
                for (int column = 0; column < layer.columns; ++column) {
                    ModelledTile tile;
                    tile.base = {1.27f * (column - layer.columns / 2.0f), 0.56f * layer.layer,
                                 1.72f * (row - layer.rows / 2.0f)};
                    tile.layer = layer.layer;
                    tiles.push_back(tile);
                }
            }
        }
        const Rect viewport{0, 0, 1920, 1080};
        TileCamera camera;
        camera.SetViewport(viewport);
        std::vector<Vec3> corners;
        for (const ModelledTile& tile : tiles) corners.push_back(tile.base);
        camera.SetPose(TileCamera::Fitted(corners, 60, viewport, 0.03f));
        for (auto _ : state) {
            list.BeginFrame(Color::Black());
            modelled.Draw(tiles, camera, list);
            benchmark::DoNotOptimize(list);
        }
        state.counters["tiles"] = static_cast<double>(tiles.size());
    }
    SDL_Quit();
}
BENCHMARK(BM_ModelledBoardDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jw
