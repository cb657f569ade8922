#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PackedData.h"
#include "platform/Renderer.h"
#include "platform/sdl/Fonts.h"

namespace jw {

// The Renderer on SDL2. In a window it uses an accelerated renderer with vsync, or the software renderer
// where that cannot be had; headless runs draw in software on a surface. Each frame is drawn into a frame
// texture first, which keeps the last frame's pixels for a frame drawn only where it changed and for
// screenshots; a window that keeps its pixels itself between frames (the browser's canvas, made so by the
// page) is drawn in straight away, as switching to a frame texture and back waits for the graphics card.
class SdlRenderer : public Renderer {
  public:
    SdlRenderer(SDL_Window* window, PackedData& packed);
    // A software renderer on a surface of `size` pixels, for headless runs and tests.
    SdlRenderer(Vec2 size, PackedData& packed);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The drawing size in pixels (the window backend passes its output size, so high-DPI screens get
    // every pixel).
    void Resize(Vec2 pixels);
    bool ready() const { return renderer_ && (frame_ || drawsInWindow_); }

    Vec2 OutputSize() const override { return size_; }
    void BeginFrame(Color clearColor) override;
    void BeginFrameIn(Color clearColor, Rect area) override;
    bool BeginKeptIn(Color clearColor, Rect area) override;
    void DrawKept(Rect area) override;
    void EndFrame() override;
    void SetDevice(const Device* device) override { fonts_.SetDevice(device); }
    TextureHandle LoadTexture(std::string_view resourcePath) override;
    int DecodedVersion(TextureHandle texture) const override;
    void DrawTexture(TextureHandle texture, Rect destination, Color tint, const NineSlice* slice = nullptr,
                     float rotationDegrees = 0) override;
    void FillRect(Rect area, Color color) override;
    void DrawRectOutline(Rect area, Color color, float thickness) override;
    void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override;
    void PushClip(Rect area) override;
    void PopClip() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void ReleasePictures() override;

  private:
    // A picture is decoded when it is first drawn, at the size drawn when that is well below its own (a
    // background on a smaller screen, tile faces at the fitted tile size), and again at its own size if it
    // is drawn larger later, nine-sliced or turned.
    struct LoadedTexture {
        std::string path;
        std::filesystem::path file;
        SDL_Texture* texture = nullptr;
        int width = 0;  // the picture's own size, which handles report
        int height = 0;
        int decodedWidth = 0;
        int decodedHeight = 0;
        int decodes = 0;
    };

    void CreateFrame();
    // Clears `area` of the current target and clips the drawing to it.
    void BeginIn(Color clearColor, Rect area);
    void ApplyClip();
    bool Drawable() const { return ready() && !clipEmpty_; }
    SDL_Texture* RunTexture(size_t face, int pixelSize, bool bold, const std::string& text, int& width,
                            int& height);
    void DrawSliced(const LoadedTexture& texture, Rect destination, const NineSlice& slice);
    // The texture decoded at least at `width` x `height` pixels (0: at the picture's own size).
    SDL_Texture* Decoded(LoadedTexture& loaded, int width, int height);
    static void Forget(LoadedTexture& loaded);

    PackedData& packed_;
    SDL_Surface* surface_ = nullptr;  // the headless target; none in a window
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // none when drawing in the window
    SDL_Texture* kept_ = nullptr;   // the kept picture, made when first drawn in
    bool drawsInWindow_ = false;
    SDL_Window* window_ = nullptr;  // a software renderer's window, shown only where a frame drew
    std::vector<SDL_Rect> shown_;   // the areas the frame drew
    Vec2 size_;
    std::vector<LoadedTexture> textures_;
    std::unordered_map<std::string, int> textureIds_;  // -1 for a picture known to be missing
    std::vector<Rect> clips_;
    size_t frameClips_ = 0;  // 1 when the frame draws only a part: its area is the first clip
    bool clipEmpty_ = false;
    Fonts fonts_;
    struct RunTextureEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<std::string, RunTextureEntry> runTextures_;
    std::vector<SDL_Vertex> triangles_;  // kept between calls, so a frame of tiles allocates once
};

}  // namespace jw
