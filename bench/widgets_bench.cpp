#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "platform/Log.h"
#include "platform/PackedData.h"
#include "platform/sdl/SdlRenderer.h"

namespace jw {
namespace {

constexpr const char* kParagraph =
    "Clear the board by removing pairs of free tiles. A tile is free when nothing lies on it and one of its "
    "sides is open.";

TextStyle ParagraphStyle() {
    TextStyle style;
    style.size = 22;
    style.horizontal = HorizontalAlign::Left;
    return style;
}

// A wrapped paragraph drawn again, as every frame draws the texts of a screen: layout and glyph textures
// come from the caches.
void BM_DrawCachedParagraph(benchmark::State& state) {
    Log::Get().SetEcho(false);
    PackedData packed;
    SdlRenderer renderer(Vec2{1280, 720}, packed);
    renderer.BeginFrame(Color::Black());
    for (auto _ : state) renderer.DrawText(kParagraph, {40, 40, 400, 200}, ParagraphStyle());
    renderer.EndFrame();
}
BENCHMARK(BM_DrawCachedParagraph)->Unit(benchmark::kMicrosecond);

// A text never seen before laid out and measured, as a changing clock or score text is.
void BM_LayOutNewText(benchmark::State& state) {
    Log::Get().SetEcho(false);
    PackedData packed;
    SdlRenderer renderer(Vec2{1280, 720}, packed);
    int counter = 0;
    for (auto _ : state) {
        std::string text = std::string(kParagraph) + " " + std::to_string(counter++);
        benchmark::DoNotOptimize(renderer.MeasureText(text, ParagraphStyle(), 400));
    }
}
BENCHMARK(BM_LayOutNewText)->Unit(benchmark::kMicrosecond);

// A new text mixing Latin and CJK characters, set in two faces.
void BM_LayOutNewMixedText(benchmark::State& state) {
    Log::Get().SetEcho(false);
    PackedData packed;
    SdlRenderer renderer(Vec2{1280, 720}, packed);
    int counter = 0;
    for (auto _ : state) {
        std::string text = "每周锦标赛 Weekly tournament 점수 " + std::to_string(counter++);
        benchmark::DoNotOptimize(renderer.MeasureText(text, ParagraphStyle(), 200));
    }
}
BENCHMARK(BM_LayOutNewMixedText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jw
