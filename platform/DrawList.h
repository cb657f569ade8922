#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Renderer.h"

namespace jw {

// A frame's drawing written down instead of drawn: the engine compares it with the frame before to tell
// whether anything on screen changed, and where, and then draws it (or only the changed part) for real.
// Pictures and text sizes come from the renderer it records for.
class DrawList : public Renderer {
  public:
    explicit DrawList(Renderer& target) : target_(&target) {}
    // Whether it records for `target`: a list drawn before can record the next frame, keeping its room.
    bool RecordsFor(const Renderer& target) const { return target_ == &target; }

    Vec2 OutputSize() const override { return size_; }
    void BeginFrame(Color clearColor) override;
    void EndFrame() override {}
    TextureHandle LoadTexture(std::string_view resourcePath) override;
    void DrawTexture(TextureHandle texture, Rect destination, Color tint, const NineSlice* slice = nullptr,
                     float rotationDegrees = 0) override;
    void FillRect(Rect area, Color color) override;
    void DrawRectOutline(Rect area, Color color, float thickness) override;
    void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices) override;
    void DrawSharedTriangles(TextureHandle texture,
                             const std::shared_ptr<const std::vector<Vertex>>& vertices) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override;
    void PushClip(Rect area) override;
    void PopClip() override;
    void SetMoving(bool moving) override { moving_ = moving; }
    void KeepBelow() override;
    bool SaveScreenshot(const std::filesystem::path& file) override { return target_->SaveScreenshot(file); }

    // Draws what was recorded on `renderer`, all of it or only what falls inside `area`.
    void Replay(Renderer& renderer, std::optional<Rect> area = std::nullopt) const;
    // Draws this frame on `renderer` as one frame: only where it differs from `before`, or all of it when
    // `whole` is asked, there is no frame before or most of the screen changed. False, with nothing drawn,
    // when it looks as the frame before. Where the frame keeps what lies below its moving parts (KeepBelow),
    // that picture is kept by the renderer, brought up to date where it differs from the one `before` kept,
    // and each area starts from it; only where a moving part lies below is everything drawn again.
    bool DrawOver(Renderer& renderer, const DrawList* before, bool whole = false) const;
    // The screen areas where `after` differs from `before`, in whole pixels, a few at most: a pair of tiles
    // taken from both ends of the board is two small areas, not the board between them. Empty when both
    // draw the same; a different size or clear colour changes the whole screen.
    static std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after);
    // The rectangle around all the changed areas; nullopt when both draw the same.
    static std::optional<Rect> ChangedArea(const DrawList& before, const DrawList& after);

  private:
    enum class Kind { Texture, Fill, Outline, Text, Triangles };
    struct Command {
        Kind kind = Kind::Fill;
        TextureHandle texture;
        int decodedVersion = 0;  // of the texture: a picture decoded anew draws otherwise
        Rect area;
        Color color;
        std::optional<NineSlice> slice;
        float rotation = 0;  // degrees, or an outline's thickness
        std::string text;
        TextStyle style;
        std::shared_ptr<const std::vector<Vertex>> vertices;
        std::optional<Rect> clip;
        Rect bounds;      // the pixels it can touch, within its clip
        size_t hash = 0;  // of everything that decides its pixels, so most unequal commands differ at once
        bool moving = false;

        bool operator==(const Command& other) const;
    };

    using Commands = std::vector<const Command*>;

    // A new command at the end of the list; Finish sets what it reaches and its hash once it is filled.
    Command& Added(Kind kind);
    void Finish(Command& command, Rect reach);
    Commands All() const;
    // The commands below KeepBelow that are not moving, and those above it.
    Commands Kept() const;
    Commands Above() const;
    // The areas the moving commands below KeepBelow reach, a few at most.
    std::vector<Rect> MovingAreas() const;
    // Brings the renderer's kept picture up to this frame's, only where it changed unless `whole`; false when
    // the renderer keeps none.
    bool BringKeptUpToDate(Renderer& renderer, const DrawList* before, bool whole) const;
    void Replay(Renderer& renderer, std::optional<Rect> area, const Commands& commands) const;
    // For each command of `before` and of `after`, whether its pixels may differ: it has no partner in the
    // other list that draws the same in the same order among the others.
    static void MarkChanged(const Commands& before, const Commands& after, std::vector<bool>& beforeChanged,
                            std::vector<bool>& afterChanged);
    static std::vector<Rect> AreasBetween(const Commands& before, const Commands& after, Rect screen);

    Renderer* target_;
    Vec2 size_;
    Color clear_ = Color::Black();
    std::vector<Command> commands_;
    std::vector<Rect> clips_;
    bool moving_ = false;
    std::optional<size_t> keepEnd_;   // the commands before it may be kept, but the moving ones
    mutable bool keptDrawn_ = false;  // the renderer's kept picture is this frame's
};

}  // namespace jw
