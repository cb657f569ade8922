#pragma once

#include "tests/TestFolders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlRenderer.h"

namespace jw {

inline std::filesystem::path WidgetsFolder(const std::string& part) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test)
        if (c == '/') c = '_';
    std::filesystem::path folder = jw::testing::FreshTestFolder("widgets-" + test) / part;
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes a PNG of one colour, or of `corners` in its four corner pixels, into the pack folder.
inline void WriteSolidPng(const std::filesystem::path& file, int width, int height, SDL_Color fill) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a));
    std::filesystem::create_directories(file.parent_path());
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

// A 320 x 240 screen drawn by the software renderer, with a canvas whose units are pixels.
class WidgetsTest : public ::testing::Test {
  protected:
    WidgetsTest()
        : packDir(WidgetsFolder("pack")),
          engine(EngineConfig{WidgetsFolder("data"), {packDir}, 7, {320, 240}}),
          renderer(Vec2{320, 240}, engine.packed()),
          canvas(engine.CreateObject("Canvas")) {
        canvas.AddComponent<Canvas>().scaleWithScreen = false;
        engine.SetRenderer(&renderer);
    }
    ~WidgetsTest() override { engine.SetRenderer(nullptr); }

    // A child of the canvas whose top left corner is at `x`, `y` pixels.
    GameObject& Widget(const std::string& name, Rect area, GameObject* parent = nullptr) {
        GameObject& object = (parent ? *parent : canvas).CreateChild(name);
        object.rect() = RectTransform::At({0, 0}, {area.x, area.y}, {area.w, area.h}, {0, 0});
        return object;
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    void Tap(Vec2 at) {
        engine.PointerDown(0, at);
        engine.PointerUp(0, at);
    }

    std::filesystem::path packDir;
    Engine engine;
    SdlRenderer renderer;
    GameObject& canvas;
};

}  // namespace jw
