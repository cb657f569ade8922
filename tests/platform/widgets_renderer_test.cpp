/*
 * Draws widgets with the software renderer and checks the outcome by reading single pixels back
 * from a saved screenshot. Shoot renders, saves a PNG, loads it again and converts it to one fixed
 * layout; At reads from that picture, so a Shoot has to come first. Objects get plain colours and
 * separate places, so that one pixel tells which of them was drawn, and black means that none was.
 * The last test does without the fixture and draws into a hidden window.
 */
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

struct Pixel {
    int r, g, b;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Lets GoogleTest print a mismatch as colour values instead of raw bytes. It is found through the
// argument's type, so it has to stay in the same namespace as Pixel.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class RendererTest : public WidgetsTest {
  protected:
    // Draws a frame, saves it as a PNG and loads it back.
    void Shoot() {
        // A test may shoot more than once, so the previous picture is freed first. The pointer is
        // cleared before the checks below, which can leave early; otherwise the destructor would
        // free the same surface again.
        if (shot) SDL_FreeSurface(shot);
        shot = nullptr;
        engine.Render();
        auto file = WidgetsFolder("shots") / "frame.png";
        ASSERT_TRUE(renderer.SaveScreenshot(file));
        shot = IMG_Load(file.c_str());
        ASSERT_NE(shot, nullptr);
        // The loader picks a layout to suit the file. RGBA32 fixes the bytes in memory as red,
        // green, blue, alpha on every platform, which At relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
        shot = rgba;
    }
    ~RendererTest() override {
        if (shot) SDL_FreeSurface(shot);
    }
    // Steps down by `pitch` bytes, not by width times 4, because SDL may pad its rows. The point
    // has to lie inside the picture, as nothing checks it.
    Pixel At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }
    Image& Picture(const std::string& name, Rect area, GameObject* parent = nullptr) {
        return Widget(name, area, parent).AddComponent<Image>();
    }
    SDL_Surface* shot = nullptr;
};

TEST_F(RendererTest, ScreenshotShowsFillsTintedSpritesAndGroupAlpha) {
    // The picture is white so that the tint alone decides the colour: white multiplied by blue
    // gives pure blue at (150, 50).
    WriteSolidPng(packDir / "Pictures" / "white.png", 4, 4, {255, 255, 255, 255});
    Picture("Fill", {0, 0, 100, 100}).color = Color::FromBytes(255, 0, 0);
    Image& sprite = Picture("Sprite", {100, 0, 100, 100});
    sprite.sprite = "Pictures/white";
    sprite.color = Color::FromBytes(0, 0, 255);
    GameObject& faded = Widget("Faded", {200, 0, 100, 100});
    faded.SetGroupAlpha(0.5f);
    // Placed relative to its faded parent, so it covers x 200 to 299 on the screen. White at half
    // opacity over black gives about 128.
    Picture("Half", {0, 0, 100, 100}, &faded).color = Color::White();
    Shoot();

    EXPECT_EQ(At(50, 50), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(150, 50), (Pixel{0, 0, 255}));
    Pixel half = At(250, 50);
    EXPECT_NEAR(half.r, 128, 2) << "white at half opacity over the black clear colour";
    EXPECT_EQ(At(50, 150), (Pixel{0, 0, 0}));
}

// A frame works out each object's place and opacity once; the next frame and the next hit test must see
// where an object went and how it faded since, and a canvas's new order.
TEST_F(RendererTest, WhatMovesFadesOrReordersBetweenFramesIsDrawnAndHitWhereItNowIs) {
    GameObject& group = Widget("Group", {0, 0, 100, 100});
    GameObject& fill = Widget("Fill", {0, 0, 100, 100}, &group);
    fill.AddComponent<Image>().color = Color::FromBytes(255, 0, 0);
    // Each canvas gets a 20 x 20 square at the same spot, so the colour at (10, 210) tells which
    // canvas is on top.
    auto topCanvas = [&](const std::string& name, Color color, int order) -> Canvas& {
        GameObject& top = engine.CreateObject(name);
        Canvas& sorted = top.AddComponent<Canvas>();
        sorted.scaleWithScreen = false;
        sorted.sortingOrder = order;
        GameObject& square = top.CreateChild(name + "Square");
        square.rect() = RectTransform::At({0, 0}, {0, 200}, {20, 20}, {0, 0});
        square.AddComponent<Image>().color = color;
        return sorted;
    };
    // Green is created first but has the higher order, so it shows only if the sorting order
    // decides and not the order of creation.
    Canvas& green = topCanvas("Green", Color::FromBytes(0, 255, 0), 2);
    topCanvas("Blue", Color::FromBytes(0, 0, 255), 1);
    Shoot();
    EXPECT_EQ(At(50, 50), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(10, 210), (Pixel{0, 255, 0}));
    EXPECT_EQ(engine.HitTest({50, 50}), &fill);

    // The fill moves with its group to x 150 to 249: (200, 50) is now inside it and (50, 50) is
    // empty. Its red drops from 255 to about 128.
    group.rect().position = {150, 0};
    group.SetGroupAlpha(0.5f);
    // Now below Blue's order of 1, so the shared spot has to turn blue.
    green.sortingOrder = 0;
    Shoot();
    EXPECT_EQ(At(50, 50), (Pixel{0, 0, 0}));
    EXPECT_NEAR(At(200, 50).r, 128, 2);
    EXPECT_EQ(At(10, 210), (Pixel{0, 0, 255}));
    EXPECT_EQ(engine.HitTest({200, 50}), &fill);
    EXPECT_NE(engine.HitTest({50, 50}), &fill);
}

TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 3 x 3: a red frame one pixel wide around a green centre.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(frame, nullptr, SDL_MapRGBA(frame->format, 255, 0, 0, 255));
    SDL_Rect centre{1, 1, 1, 1};
    SDL_FillRect(frame, &centre, SDL_MapRGBA(frame->format, 0, 255, 0, 255));
    std::filesystem::create_directories(packDir / "Pictures");
    IMG_SavePNG(frame, (packDir / "Pictures" / "frame.png").c_str());
    SDL_FreeSurface(frame);

    Image& panel = Picture("Panel", {10, 10, 200, 100});
    panel.sprite = "Pictures/frame";
    panel.sliced = true;
    // With one pixel kept on each side, the panel covers x 10 to 209 and y 10 to 109. Column 209
    // is its right frame, while (12, 12) already lies in the stretched centre.
    panel.border = {1, 1, 1, 1};
    Shoot();
    EXPECT_EQ(At(10, 10), (Pixel{255, 0, 0})) << "corner";
    EXPECT_EQ(At(209, 60), (Pixel{255, 0, 0})) << "right edge stays one pixel wide";
    EXPECT_EQ(At(110, 60), (Pixel{0, 255, 0})) << "centre";
    EXPECT_EQ(At(12, 12), (Pixel{0, 255, 0})) << "just inside the corner";
}

TEST_F(RendererTest, ScrollViewClipsItsContentAndNestedClipsThatMissDrawNothing) {
    GameObject& view = Widget("View", {0, 0, 100, 100});
    view.AddComponent<ScrollView>();
    Picture("Content", {0, 0, 300, 300}, &view).color = Color::FromBytes(0, 255, 0);
    // Starts at 150 in a window only 100 wide, so the two clip areas share nothing. That empty
    // overlap has to mean "draw nothing" and not "no clip", or red would show at (170, 170).
    GameObject& inner = Widget("Inner", {150, 150, 50, 50}, &view);
    inner.AddComponent<ScrollView>();
    Picture("Hidden", {0, 0, 50, 50}, &inner).color = Color::FromBytes(255, 0, 0);
    Shoot();
    EXPECT_EQ(At(50, 50), (Pixel{0, 255, 0}));
    EXPECT_EQ(At(150, 50), (Pixel{0, 0, 0})) << "outside the window";
    EXPECT_EQ(At(170, 170), (Pixel{0, 0, 0})) << "an inner window wholly outside the outer one";
}

TEST_F(RendererTest, TextDrawsLatinAndCjkAndWrapsWithinItsWidth) {
    struct Case {
        const char* text;
        float wrap;
    };
    // The Chinese sentence and the single long word contain no spaces, so they can keep to the
    // width only if lines may also break between characters.
    for (const Case& c :
         {Case{"Weekly tournament of twenty one puzzles", 120}, Case{"每周锦标赛有二十一个谜题", 120},
          Case{"Punkte 点数 점수", 80}, Case{"Supercalifragilisticexpialidocious", 60}}) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.size = 20;
        // This style does not wrap, so the text runs past the width passed in; the default style
        // below does wrap. Comparing the two shows that the height grew because of the wrapping.
        Vec2 oneLine = renderer.MeasureText(
            c.text, TextStyle{20, Color::Black(), HorizontalAlign::Left, VerticalAlign::Top, false, false},
            c.wrap);
        Vec2 wrapped = renderer.MeasureText(c.text, style, c.wrap);
        EXPECT_GT(oneLine.x, c.wrap);
        EXPECT_LE(wrapped.x, c.wrap);
        EXPECT_GT(wrapped.y, oneLine.y) << "more than one line";
    }

    Text& latin = Widget("Latin", {0, 0, 160, 60}).AddComponent<Text>();
    latin.text = "Jadewell";
    latin.color = Color::White();
    Text& cjk = Widget("Cjk", {160, 0, 160, 60}).AddComponent<Text>();
    cjk.text = "麻将";
    cjk.color = Color::White();
    Shoot();
    // Counts the pixels brighter than half in the top 60 rows. Each label has its own half of the
    // screen, so the two counts stay apart, and a low threshold avoids depending on exact glyph
    // shapes.
    auto litPixels = [&](int left, int right) {
        int lit = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = left; x < right; ++x) lit += At(x, y).r > 128;
        return lit;
    };
    EXPECT_GT(litPixels(0, 160), 50);
    EXPECT_GT(litPixels(160, 320), 50) << "the CJK face draws what the Latin face lacks";
}

TEST_F(RendererTest, BestFitTakesTheLargestSizeThatFits) {
    Text& text = Widget("Fit", {0, 0, 100, 30}).AddComponent<Text>();
    text.text = "A rather long caption";
    text.bestFit = true;
    text.minSize = 6;
    text.maxSize = 60;
    TextStyle fitted = text.StyleFor(renderer);
    Vec2 size = renderer.MeasureText(text.text, fitted, 100);
    EXPECT_LE(size.y, 30.5f);
    // The fitted size passing and the next one failing together prove that it is the largest. The
    // extra half pixel in the limits allows for rounding in the measurement.
    TextStyle larger = fitted;
    larger.size += 1;
    Vec2 tooLarge = renderer.MeasureText(text.text, larger, 100);
    EXPECT_TRUE(tooLarge.x > 100.5f || tooLarge.y > 30.5f) << "one pixel larger no longer fits";

    text.text = "";
    EXPECT_EQ(text.StyleFor(renderer).size, 60) << "nothing to fit takes the largest size";
}

TEST_F(RendererTest, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    Picture("Missing", {0, 0, 100, 100}).sprite = "Pictures/none";
    // Emptied here so that only the attempts below count. The picture is asked for three times, by
    // two renders and one direct load, and may be mentioned once.
    Log::Get().Clear();
    Shoot();
    engine.Render();
    EXPECT_FALSE(renderer.LoadTexture("Pictures/none").valid());
    int mentions = 0;
    for (const auto& line : Log::Get().Lines()) mentions += line.find("Pictures/none") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(At(50, 50), (Pixel{0, 0, 0}));
}

TEST(SdlRendererWindow, DrawsInAWindowAndFollowsItsSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("widgets", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    PackedData packed;
    {
        // The inner block destroys the renderer before the window it draws into is destroyed
        // below.
        SdlRenderer renderer(window, packed);
        ASSERT_TRUE(renderer.ready());
        EXPECT_EQ(renderer.OutputSize(), (Vec2{64, 48}));
        renderer.Resize({80, 60});
        renderer.BeginFrame(Color::FromBytes(0, 0, 255));
        // Covers x 70 to 79 and y 50 to 59, wholly outside the first 64 x 48, so it shows only if
        // the drawing area really grew.
        renderer.FillRect({70, 50, 10, 10}, Color::FromBytes(255, 0, 0));
        renderer.EndFrame();
        auto file = WidgetsFolder("shots") / "window.png";
        ASSERT_TRUE(renderer.SaveScreenshot(file));
        SDL_Surface* shot = IMG_Load(file.c_str());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, 80);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        auto pixel = [&](int x, int y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            return Pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
        };
        EXPECT_EQ(pixel(10, 10), (Pixel{0, 0, 255}));
        EXPECT_EQ(pixel(75, 55), (Pixel{255, 0, 0})) << "drawn beyond the old size";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace jw
