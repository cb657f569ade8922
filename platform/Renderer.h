#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace jw {

struct Device;

// A picture loaded from the packed data; invalid when the resource is missing.
struct TextureHandle {
    int id = -1;
    int width = 0;
    int height = 0;
    bool valid() const { return id >= 0; }
};

// Borders of a nine-slice picture, in texture pixels: corners keep their size, edges and centre stretch.
struct NineSlice {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A corner of a drawn triangle: where it lands on screen, its colour (multiplied with the picture), and the
// point of the picture it shows, in fractions of the picture's size.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;  // pixels
    Color color = Color::Black();
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true;
    bool bold = false;
};

// What the engine draws with. The SDL backend implements it with an accelerated renderer in a window, or a
// software renderer on a surface for headless runs and screenshots.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual Vec2 OutputSize() const = 0;
    virtual void BeginFrame(Color clearColor) = 0;
    // A frame that draws only inside `area` and keeps the last frame's pixels elsewhere (a clock that turns
    // its second); called again before EndFrame, it goes on in another area. A renderer that cannot keep
    // them draws the whole frame.
    virtual void BeginFrameIn(Color clearColor, Rect /*area*/) { BeginFrame(clearColor); }
    virtual void EndFrame() = 0;

    // A picture the renderer keeps beside the frame, of what lies below a screen's moving parts (the table
    // and the board's resting tiles), so that a frame's areas start from it rather than draw it all again.
    // Drawing after BeginKeptIn goes into that picture, inside `area` only, until the next Begin; false, with
    // nothing begun, when the renderer keeps none. DrawKept copies the picture's `area` into the frame as it
    // is, pixel for pixel.
    virtual bool BeginKeptIn(Color /*clearColor*/, Rect /*area*/) { return false; }
    virtual void DrawKept(Rect /*area*/) {}
    // What is drawn from SetMoving(true) to SetMoving(false) moves or changes from frame to frame (a selected
    // tile, one being taken away); KeepBelow says that what was drawn so far this frame, but those moving
    // parts, may be kept. Only a renderer that records frames (DrawList) acts on them.
    virtual void SetMoving(bool /*moving*/) {}
    virtual void KeepBelow() {}

    // Cached by path; `resourcePath` has no extension ("Tiles/Classic/bamboo_1").
    virtual TextureHandle LoadTexture(std::string_view resourcePath) = 0;
    // Counts the times the picture was decoded anew (at another size) or let go: it may draw otherwise since.
    virtual int DecodedVersion(TextureHandle /*texture*/) const { return 0; }
    virtual void DrawTexture(TextureHandle texture, Rect destination, Color tint,
                             const NineSlice* slice = nullptr, float rotationDegrees = 0) = 0;
    virtual void FillRect(Rect area, Color color) = 0;
    virtual void DrawRectOutline(Rect area, Color color, float thickness) = 0;
    // Triangles, three vertices each, painted with `texture` or, when it is not valid, with the vertices'
    // colours alone. Modelled objects are drawn this way, already projected and in drawing order.
    virtual void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices) = 0;
    // The same for vertices the caller keeps from frame to frame while they stay as they are (a modelled
    // tile at rest): a renderer that records frames holds on to them instead of copying them, and finds them
    // alike at once.
    virtual void DrawSharedTriangles(TextureHandle texture,
                                     const std::shared_ptr<const std::vector<Vertex>>& vertices) {
        DrawTriangles(texture, *vertices);
    }

    // The device whose language text is set for (its CJK face first, its line breaks), read when the first
    // text is laid out; without one, text is set for "en-US".
    virtual void SetDevice(const Device* /*device*/) {}
    // Size of the text laid out in `wrapWidth` pixels (no wrapping when the style says so).
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) = 0;
    virtual void DrawText(std::string_view utf8, Rect box, const TextStyle& style) = 0;

    virtual void PushClip(Rect area) = 0;
    virtual void PopClip() = 0;

    // A screen was left: the pictures decoded so far may be let go. Handles stay valid; a picture drawn
    // again is decoded again.
    virtual void ReleasePictures() {}

    // Writes the last finished frame as a PNG file.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace jw
