/*
 * Measures what it costs to draw one unchanging board of 144 tiles. The setup outside the timed
 * loop places the tiles, loads their faces through the renderer and fits a camera around them. An
 * iteration then covers only recording the board into the draw list and, with argument 1,
 * replaying that list into the renderer.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <iterator>
#include <vector>

#include "platform/DrawList.h"
#include "platform/PackedData.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/game/ModelledTiles.h"
#include "screens/game/TileCamera.h"

namespace jw {
namespace {

const char* const kFaces[] = {"Tiles/Remastered/bamboo_1",    "Tiles/Remastered/circle_5",
                              "Tiles/Remastered/character_9", "Tiles/Remastered/dragon_red",
                              "Tiles/Remastered/wind_east",   "Tiles/Remastered/season_winter"};

// The drawing of a full modelled board alone: 144 tiles on three layers, lit, sorted and projected into the
// frame's draw list, as the game does every frame the board changes; with argument 1 also painted by the
// headless (software) renderer at 1920 x 1080, faces and all.
void BM_ModelledBoardFrame(benchmark::State& state) {
    const bool paint = state.range(0) != 0;
    // Set before SDL_Init, which picks its video driver from this variable; the dummy driver needs
    // no display.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    {
        // The inner block destroys the renderer and its textures before SDL_Quit runs.
        PackedData packed;
        packed.AddRootBack(JADEWELL_GENERATED_DATA_DIR);
        SdlRenderer target(Vec2{1920, 1080}, packed);
        DrawList list(target);
        ModelledTiles modelled;
        std::vector<ModelledTile> tiles;
        // Rows times columns give 96, 36 and 12 tiles, 144 together.
        const struct { int rows, columns, layer; } layers[] = {{8, 12, 0}, {6, 6, 1}, {3, 4, 2}};
        for (const auto& layer : layers) {
            for (int row = 0; row < layer.rows; ++row) {
                for (int column = 0; column < layer.columns; ++column) {
                    ModelledTile tile;
                    // Subtracting half the count puts each layer around the origin: the 12 columns
                    // of layer 0 run from x = -7.62 to 6.35.
                    tile.base = {1.27f * (column - layer.columns / 2.0f), 0.56f * layer.layer,
                                 1.72f * (row - layer.rows / 2.0f)};
                    tile.layer = layer.layer;
                    // The size before the push is this tile's index, so the six faces repeat and
                    // tile 6 gets the first face again.
                    tile.face = target.LoadTexture(kFaces[tiles.size() % std::size(kFaces)]);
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
            if (paint) {
                target.BeginFrame(Color::Black());
                list.Replay(target);
                target.EndFrame();
            }
            benchmark::DoNotOptimize(list);
        }
        state.counters["tiles"] = static_cast<double>(tiles.size());
    }
    SDL_Quit();
}
BENCHMARK(BM_ModelledBoardFrame)->Arg(0)->Arg(1)->ArgName("paint")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jw
