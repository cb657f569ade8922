#include "platform/DrawList.h"

#include <cmath>

namespace jw {

namespace {

bool SameSlice(const std::optional<NineSlice>& a, const std::optional<NineSlice>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.wrap == b.wrap && a.bold == b.bold;
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

bool Overlaps(const Rect& a, const Rect& b) {
    Rect both = a.Intersect(b);
    return both.w > 0 && both.h > 0;
}

// Whole pixels around `area`, one more on each side for the smoothing of scaled pictures.
Rect WholePixelsAround(const Rect& area) {
    float left = std::floor(area.x) - 1, top = std::floor(area.y) - 1;
    return {left, top, std::ceil(area.x + area.w) + 1 - left, std::ceil(area.y + area.h) + 1 - top};
}

// A turned rectangle stays inside the circle through its corners.
Rect TurnedReach(const Rect& area, float degrees) {
    if (std::fmod(degrees, 360.0f) == 0) return area;
    float radius = std::hypot(area.w, area.h) / 2;
    Vec2 centre = area.Center();
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const {
    return kind == other.kind && texture.id == other.texture.id && area == other.area &&
           color == other.color && SameSlice(slice, other.slice) && rotation == other.rotation &&
           text == other.text && SameStyle(style, other.style) && clip == other.clip &&
           vertices == other.vertices;
}

void DrawList::BeginFrame(Color clearColor) {
    size_ = target_->OutputSize();
    clear_ = clearColor;
    commands_.clear();
    clips_.clear();
}

TextureHandle DrawList::LoadTexture(std::string_view resourcePath) {
    return target_->LoadTexture(resourcePath);
}

Vec2 DrawList::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    return target_->MeasureText(utf8, style, wrapWidth);
}

void DrawList::Add(Command command, Rect reach) {
    if (!clips_.empty()) command.clip = clips_.back();
    command.bounds = WholePixelsAround(reach);
    if (command.clip) command.bounds = command.bounds.Intersect(*command.clip);
    commands_.push_back(std::move(command));
}

void DrawList::DrawTexture(TextureHandle texture, Rect destination, Color tint, const NineSlice* slice,
                           float rotationDegrees) {
    if (!texture.valid()) return;
    Command command;
    command.kind = Kind::Texture;
    command.texture = texture;
    command.area = destination;
    command.color = tint;
    if (slice) command.slice = *slice;
    command.rotation = rotationDegrees;
    Add(std::move(command), TurnedReach(destination, rotationDegrees));
}

void DrawList::FillRect(Rect area, Color color) {
    if (color.a <= 0) return;
    Command command;
    command.area = area;
    command.color = color;
    Add(std::move(command), area);
}

void DrawList::DrawRectOutline(Rect area, Color color, float thickness) {
    Command command;
    command.kind = Kind::Outline;
    command.area = area;
    command.color = color;
    command.rotation = thickness;
    Add(std::move(command), area);
}

void DrawList::DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices) {
    if (vertices.size() < 3) return;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    Command command;
    command.kind = Kind::Triangles;
    command.texture = texture;
    command.vertices.assign(vertices.begin(), vertices.end());
    Add(std::move(command), {left, top, right - left, bottom - top});
}

void DrawList::DrawText(std::string_view utf8, Rect box, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0) return;
    // Lines are aligned in the box but may stand out of it; glyphs may reach past their advance.
    Vec2 size = target_->MeasureText(utf8, style, style.wrap ? std::max(1.0f, box.w) : 0);
    float margin = std::ceil(style.size * 0.25f) + 2;
    Rect text{box.x + std::min(0.0f, (box.w - size.x) / 2) - margin,
              box.y + std::min(0.0f, (box.h - size.y) / 2) - margin, std::max(box.w, size.x) + 2 * margin,
              std::max(box.h, size.y) + 2 * margin};
    if (style.horizontal == HorizontalAlign::Right) text.x = box.x + std::min(0.0f, box.w - size.x) - margin;
    if (style.horizontal == HorizontalAlign::Left) text.x = box.x - margin;
    if (style.vertical == VerticalAlign::Bottom) text.y = box.y + std::min(0.0f, box.h - size.y) - margin;
    if (style.vertical == VerticalAlign::Top) text.y = box.y - margin;
    Command command;
    command.kind = Kind::Text;
    command.area = box;
    command.text = std::string(utf8);
    command.style = style;
    Add(std::move(command), text);
}

void DrawList::PushClip(Rect area) {
    clips_.push_back(clips_.empty() ? area : clips_.back().Intersect(area));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::Replay(Renderer& renderer, std::optional<Rect> area) const {
    std::optional<Rect> applied;
    for (const Command& command : commands_) {
        if (area && !Overlaps(command.bounds, *area)) continue;
        if (command.clip != applied) {
            if (applied) renderer.PopClip();
            if (command.clip) renderer.PushClip(*command.clip);
            applied = command.clip;
        }
        switch (command.kind) {
            case Kind::Texture:
                renderer.DrawTexture(command.texture, command.area, command.color,
                                     command.slice ? &*command.slice : nullptr, command.rotation);
                break;
            case Kind::Fill: renderer.FillRect(command.area, command.color); break;
            case Kind::Outline:
                renderer.DrawRectOutline(command.area, command.color, command.rotation);
                break;
            case Kind::Text: renderer.DrawText(command.text, command.area, command.style); break;
            case Kind::Triangles: renderer.DrawTriangles(command.texture, command.vertices); break;
        }
    }
    if (applied) renderer.PopClip();
}

std::optional<Rect> DrawList::ChangedArea(const DrawList& before, const DrawList& after) {
    Rect screen{0, 0, after.size_.x, after.size_.y};
    if (before.size_ != after.size_ || before.clear_ != after.clear_) return screen;
    // What is drawn alike at the start and at the end is left alone; whatever lies between, before and
    // after, is drawn again (a tile taken away, a clock's text).
    const auto& old = before.commands_;
    const auto& now = after.commands_;
    size_t same = 0;
    while (same < old.size() && same < now.size() && old[same] == now[same]) ++same;
    size_t tail = 0;
    while (tail < old.size() - same && tail < now.size() - same &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    Rect changed;
    for (size_t i = same; i < old.size() - tail; ++i) changed = Union(changed, old[i].bounds);
    for (size_t i = same; i < now.size() - tail; ++i) changed = Union(changed, now[i].bounds);
    changed = changed.Intersect(screen);
    if (changed.w <= 0 || changed.h <= 0) {
        // Commands that changed off screen (or nothing at all) leave the picture as it is.
        return std::nullopt;
    }
    return changed;
}

}  // namespace jw
