#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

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

float AreaOf(const Rect& r) {
    return r.w * r.h;
}

// A frame is drawn again in a few areas at most; more would cost more in draw calls than they save.
constexpr size_t kMostAreas = 8;
// Two changed areas are drawn as one when the rectangle around both is at most this many pixels larger:
// each area replays every command that reaches into it.
constexpr float kJoinSlack = 64 * 64;
// When the changed areas cover more than this share of the screen, the whole frame is drawn again.
constexpr float kWholeRedrawShare = 0.5f;

bool WorthJoining(const Rect& a, const Rect& b) {
    return AreaOf(Union(a, b)) <= AreaOf(a) + AreaOf(b) + kJoinSlack;
}

// Adds `added` to `areas`, joined with every area it is worth joining with; past the most areas, the two
// whose joining adds the fewest pixels become one.
void Gather(std::vector<Rect>& areas, Rect added) {
    for (auto near = areas.begin(); near != areas.end();) {
        if (!WorthJoining(*near, added)) {
            ++near;
            continue;
        }
        added = Union(*near, added);
        areas.erase(near);
        near = areas.begin();  // the larger area may now reach one passed over
    }
    areas.push_back(added);
    if (areas.size() <= kMostAreas) return;
    size_t first = 0, second = 1;
    float cheapest = std::numeric_limits<float>::max();
    for (size_t a = 0; a < areas.size(); ++a)
        for (size_t b = a + 1; b < areas.size(); ++b) {
            float cost = AreaOf(Union(areas[a], areas[b])) - AreaOf(areas[a]) - AreaOf(areas[b]);
            if (cost >= cheapest) continue;
            cheapest = cost;
            first = a;
            second = b;
        }
    areas[first] = Union(areas[first], areas[second]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
}

void Mix(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b9u + (seed << 6) + (seed >> 2);
}

// By the value's bits: an equal pair hashed apart (0 and -0) is only drawn again, as the hash merely
// sorts out commands that cannot be equal.
void Mix(size_t& seed, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Mix(seed, static_cast<size_t>(bits));
}

void Mix(size_t& seed, const Rect& r) {
    for (float value : {r.x, r.y, r.w, r.h}) Mix(seed, value);
}

void Mix(size_t& seed, const Color& c) {
    for (float value : {c.r, c.g, c.b, c.a}) Mix(seed, value);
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
    return hash == other.hash && kind == other.kind && texture.id == other.texture.id &&
           decodedVersion == other.decodedVersion && area == other.area && color == other.color &&
           SameSlice(slice, other.slice) && rotation == other.rotation && text == other.text &&
           SameStyle(style, other.style) && clip == other.clip &&
           (vertices == other.vertices || (vertices && other.vertices && *vertices == *other.vertices));
}

void DrawList::BeginFrame(Color clearColor) {
    size_ = target_->OutputSize();
    clear_ = clearColor;
    commands_.clear();
    clips_.clear();
    moving_ = false;
    keepEnd_.reset();
    keptDrawn_ = false;
}

void DrawList::KeepBelow() {
    if (!keepEnd_) keepEnd_ = commands_.size();
}

TextureHandle DrawList::LoadTexture(std::string_view resourcePath) {
    return target_->LoadTexture(resourcePath);
}

Vec2 DrawList::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    return target_->MeasureText(utf8, style, wrapWidth);
}

DrawList::Command& DrawList::Added(Kind kind) {
    // Made in place: a frame adds hundreds, and a command is large.
    Command& command = commands_.emplace_back();
    command.kind = kind;
    return command;
}

void DrawList::Finish(Command& command, Rect reach) {
    if (!clips_.empty()) command.clip = clips_.back();
    command.bounds = WholePixelsAround(reach);
    if (command.clip) command.bounds = command.bounds.Intersect(*command.clip);
    size_t hash = static_cast<size_t>(command.kind);
    if (command.texture.valid()) {
        command.decodedVersion = target_->DecodedVersion(command.texture);
        Mix(hash, static_cast<size_t>(command.texture.id));
        Mix(hash, static_cast<size_t>(command.decodedVersion));
    }
    Mix(hash, command.area);
    Mix(hash, command.color);
    Mix(hash, command.rotation);
    if (command.clip) Mix(hash, *command.clip);
    // Only a text has a text and a style.
    if (command.kind == Kind::Text) {
        Mix(hash, std::hash<std::string>{}(command.text));
        Mix(hash, command.style.size);
        Mix(hash, command.style.color);
    }
    // A few corners stand for a modelled object's many: one that moves or turns moves them all, and
    // commands with equal hashes are compared in full.
    static const std::vector<Vertex> kNone;
    const std::vector<Vertex>& vertices = command.vertices ? *command.vertices : kNone;
    Mix(hash, vertices.size());
    for (size_t step = std::max<size_t>(1, vertices.size() / 4), at = 0; at < vertices.size(); at += step) {
        const Vertex& vertex = vertices[at];
        for (float value : {vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y}) Mix(hash, value);
        Mix(hash, vertex.color);
    }
    command.hash = hash;
    command.moving = moving_;
}

void DrawList::DrawTexture(TextureHandle texture, Rect destination, Color tint, const NineSlice* slice,
                           float rotationDegrees) {
    if (!texture.valid()) return;
    Command& command = Added(Kind::Texture);
    command.texture = texture;
    command.area = destination;
    command.color = tint;
    if (slice) command.slice = *slice;
    command.rotation = rotationDegrees;
    Finish(command, TurnedReach(destination, rotationDegrees));
}

void DrawList::FillRect(Rect area, Color color) {
    if (color.a <= 0) return;
    Command& command = Added(Kind::Fill);
    command.area = area;
    command.color = color;
    Finish(command, area);
}

void DrawList::DrawRectOutline(Rect area, Color color, float thickness) {
    Command& command = Added(Kind::Outline);
    command.area = area;
    command.color = color;
    command.rotation = thickness;
    Finish(command, area);
}

void DrawList::DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices) {
    if (vertices.size() < 3) return;
    DrawSharedTriangles(texture,
                        std::make_shared<const std::vector<Vertex>>(vertices.begin(), vertices.end()));
}

void DrawList::DrawSharedTriangles(TextureHandle texture,
                                   const std::shared_ptr<const std::vector<Vertex>>& shared) {
    if (!shared || shared->size() < 3) return;
    const std::vector<Vertex>& vertices = *shared;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    Command& command = Added(Kind::Triangles);
    command.texture = texture;
    command.vertices = shared;
    Finish(command, {left, top, right - left, bottom - top});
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
    Command& command = Added(Kind::Text);
    command.area = box;
    command.text = std::string(utf8);
    command.style = style;
    Finish(command, text);
}

void DrawList::PushClip(Rect area) {
    clips_.push_back(clips_.empty() ? area : clips_.back().Intersect(area));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

DrawList::Commands DrawList::All() const {
    Commands all;
    all.reserve(commands_.size());
    for (const Command& command : commands_) all.push_back(&command);
    return all;
}

DrawList::Commands DrawList::Kept() const {
    Commands kept;
    kept.reserve(keepEnd_.value_or(0));
    for (size_t i = 0; keepEnd_ && i < *keepEnd_; ++i)
        if (!commands_[i].moving) kept.push_back(&commands_[i]);
    return kept;
}

DrawList::Commands DrawList::Above() const {
    Commands above;
    above.reserve(commands_.size() - std::min(commands_.size(), keepEnd_.value_or(0)));
    for (size_t i = keepEnd_.value_or(0); i < commands_.size(); ++i) above.push_back(&commands_[i]);
    return above;
}

std::vector<Rect> DrawList::MovingAreas() const {
    const Rect screen{0, 0, size_.x, size_.y};
    std::vector<Rect> areas;
    for (size_t i = 0; keepEnd_ && i < *keepEnd_; ++i) {
        if (!commands_[i].moving) continue;
        Rect area = commands_[i].bounds.Intersect(screen);
        if (area.w > 0 && area.h > 0) Gather(areas, area);
    }
    return areas;
}

void DrawList::Replay(Renderer& renderer, std::optional<Rect> area) const {
    Replay(renderer, area, All());
}

void DrawList::Replay(Renderer& renderer, std::optional<Rect> area, const Commands& commands) const {
    std::optional<Rect> applied;
    for (const Command* drawn : commands) {
        const Command& command = *drawn;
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
            case Kind::Triangles: renderer.DrawTriangles(command.texture, *command.vertices); break;
        }
    }
    if (applied) renderer.PopClip();
}

void DrawList::MarkChanged(const Commands& old, const Commands& now, std::vector<bool>& beforeChanged,
                           std::vector<bool>& afterChanged) {
    beforeChanged.assign(old.size(), false);
    afterChanged.assign(now.size(), false);
    // What is drawn alike at the start and at the end is left alone.
    size_t same = 0;
    while (same < old.size() && same < now.size() && *old[same] == *now[same]) ++same;
    size_t tail = 0;
    while (tail < old.size() - same && tail < now.size() - same &&
           *old[old.size() - 1 - tail] == *now[now.size() - 1 - tail])
        ++tail;
    const size_t oldEnd = old.size() - tail, nowEnd = now.size() - tail;
    // Between them, the commands are walked side by side: a pixel that only commands kept in the same order
    // reach looks as before. Where the two differ, the shorter run is taken as the one left out (a tile
    // taken away, a burst added); a command found in neither later on changed in its place.
    using Index = std::vector<std::pair<size_t, size_t>>;  // (hash, position), sorted
    auto indexOf = [](const Commands& list, size_t from, size_t to) {
        Index index;
        index.reserve(to - from);
        for (size_t i = from; i < to; ++i) index.emplace_back(list[i]->hash, i);
        std::sort(index.begin(), index.end());
        return index;
    };
    const Index oldIndex = indexOf(old, same, oldEnd);
    const Index nowIndex = indexOf(now, same, nowEnd);
    // The first position from `from` on where `list` holds `wanted`, or `end` if none does.
    auto next = [](const Commands& list, const Index& index, size_t from, size_t end, const Command& wanted) {
        for (auto at = std::lower_bound(index.begin(), index.end(), std::pair{wanted.hash, from});
             at != index.end() && at->first == wanted.hash; ++at)
            if (*list[at->second] == wanted) return at->second;
        return end;
    };
    size_t i = same, j = same;
    while (i < oldEnd && j < nowEnd) {
        if (*old[i] == *now[j]) {
            ++i;
            ++j;
            continue;
        }
        const size_t oldLater = next(now, nowIndex, j, nowEnd, *old[i]);
        const size_t nowLater = next(old, oldIndex, i, oldEnd, *now[j]);
        if (oldLater == nowEnd && nowLater == oldEnd) {
            beforeChanged[i++] = true;
            afterChanged[j++] = true;
        } else if (nowLater == oldEnd || (oldLater != nowEnd && oldLater - j <= nowLater - i)) {
            while (j < oldLater) afterChanged[j++] = true;
        } else {
            while (i < nowLater) beforeChanged[i++] = true;
        }
    }
    while (i < oldEnd) beforeChanged[i++] = true;
    while (j < nowEnd) afterChanged[j++] = true;
}

std::vector<Rect> DrawList::ChangedAreas(const DrawList& before, const DrawList& after) {
    Rect screen{0, 0, after.size_.x, after.size_.y};
    if (before.size_ != after.size_ || before.clear_ != after.clear_) return {screen};
    return AreasBetween(before.All(), after.All(), screen);
}

std::vector<Rect> DrawList::AreasBetween(const Commands& before, const Commands& after, Rect screen) {
    std::vector<bool> beforeChanged, afterChanged;
    MarkChanged(before, after, beforeChanged, afterChanged);
    std::vector<Rect> areas;
    auto gather = [&](const Commands& commands, const std::vector<bool>& changed) {
        for (size_t i = 0; i < commands.size(); ++i) {
            if (!changed[i]) continue;
            // Commands that changed off screen leave the picture as it is.
            Rect area = commands[i]->bounds.Intersect(screen);
            if (area.w > 0 && area.h > 0) Gather(areas, area);
        }
    };
    gather(before, beforeChanged);
    gather(after, afterChanged);
    return areas;
}

std::optional<Rect> DrawList::ChangedArea(const DrawList& before, const DrawList& after) {
    std::vector<Rect> areas = ChangedAreas(before, after);
    if (areas.empty()) return std::nullopt;
    Rect around;
    for (const Rect& area : areas) around = Union(around, area);
    return around;
}

bool DrawList::BringKeptUpToDate(Renderer& renderer, const DrawList* before, bool whole) const {
    const Rect screen{0, 0, size_.x, size_.y};
    const Commands kept = Kept();
    std::vector<Rect> areas{screen};
    if (before && before->keptDrawn_ && before->size_ == size_ && before->clear_ == clear_) {
        areas = AreasBetween(before->Kept(), kept, screen);
        float changed = 0;
        for (const Rect& area : areas) changed += AreaOf(area);
        // A part drawn again under a clip can differ from the whole in the odd pixel (a scaled picture is
        // sampled from the clip's corner): for a whole frame, as screenshots are, the picture is drawn whole.
        if (!areas.empty() && (whole || changed > kWholeRedrawShare * AreaOf(screen))) areas = {screen};
    }
    for (const Rect& area : areas) {
        if (!renderer.BeginKeptIn(clear_, area)) return false;
        Replay(renderer, area, kept);
    }
    keptDrawn_ = true;
    return true;
}

bool DrawList::DrawOver(Renderer& renderer, const DrawList* before, bool whole) const {
    Rect screen{0, 0, size_.x, size_.y};
    std::vector<Rect> areas = before && !whole ? ChangedAreas(*before, *this) : std::vector<Rect>{screen};
    if (areas.empty()) {
        // The kept picture stays this frame's too, brought up to it should only what moves have changed.
        if (keepEnd_ && before->keptDrawn_) BringKeptUpToDate(renderer, before, false);
        return false;
    }
    float changed = 0;
    for (const Rect& area : areas) changed += AreaOf(area);
    whole = whole || changed > kWholeRedrawShare * AreaOf(screen);
    if (whole) areas = {screen};
    const std::vector<Rect> moving = keepEnd_ ? MovingAreas() : std::vector<Rect>{};
    // A whole frame with moving parts is drawn from its commands alone, as the parts below them would be
    // drawn under a clip.
    const bool kept = keepEnd_ && BringKeptUpToDate(renderer, before, whole) && !(whole && !moving.empty());
    const Commands all = All();
    const Commands above = kept ? Above() : Commands{};
    for (const Rect& area : areas) {
        if (whole) {
            renderer.BeginFrame(clear_);
        } else {
            renderer.BeginFrameIn(clear_, area);
        }
        if (!kept) {
            Replay(renderer, area, all);
            continue;
        }
        renderer.DrawKept(area);
        Replay(renderer, area, above);
        // Below a moving part the kept picture lacks it: there the frame is drawn whole.
        for (const Rect& part : moving) {
            const Rect both = part.Intersect(area);
            if (both.w <= 0 || both.h <= 0) continue;
            renderer.BeginFrameIn(clear_, both);
            Replay(renderer, both, all);
        }
    }
    renderer.EndFrame();
    return true;
}

}  // namespace jw
