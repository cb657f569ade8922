#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace jw {

namespace {

// Below this glide speed (pixels per second) the content stops.
constexpr float kRestingSpeed = 1.0f;
// Rounding leaves less than this (pixels) of a move undone without an end being reached.
constexpr float kRestingMove = 0.01f;

}  // namespace

float ScrollView::ContentUnit() const {
    return content && content->parent() ? content->parent()->PixelScale() : 1.0f;
}

Vec2 ScrollView::Range() const {
    if (!content) return {0, 0};
    Rect view = gameObject().ScreenRect();
    Rect inside = content->ScreenRect();
    return {std::max(0.0f, inside.w - view.w), std::max(0.0f, inside.h - view.h)};
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content) return {0, 0};
    Rect view = gameObject().ScreenRect();
    Rect inside = content->ScreenRect();
    Vec2 range = Range();
    float x = range.x > 0 ? (view.x - inside.x) / range.x : 0;
    // The top end is 1: the content's top edge at the window's top edge.
    float y = range.y > 0 ? 1 - (view.y - inside.y) / range.y : 0;
    return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    Rect view = gameObject().ScreenRect();
    Rect inside = content->ScreenRect();
    Vec2 range = Range();
    float scale = ContentUnit();
    if (scale <= 0) return;
    Vec2 target{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    if (range.x > 0) content->rect().position.x += (view.x - target.x * range.x - inside.x) / scale;
    if (range.y > 0) content->rect().position.y += (view.y - (1 - target.y) * range.y - inside.y) / scale;
    velocity_ = {0, 0};
}

Vec2 ScrollView::MoveContent(Vec2 pixels) {
    if (!content) return pixels;
    Rect view = gameObject().ScreenRect();
    Rect inside = content->ScreenRect();
    Vec2 range = Range();
    float scale = ContentUnit();
    if (scale <= 0) return pixels;
    // The content's left (top) edge may go from the window's edge to `range` beyond it.
    auto clampAxis = [](bool enabled, float edge, float viewEdge, float axisRange, float wanted) {
        if (!enabled || axisRange <= 0) return 0.0f;
        float target = std::clamp(edge + wanted, viewEdge - axisRange, viewEdge);
        return target - edge;
    };
    Vec2 moved{clampAxis(horizontal, inside.x, view.x, range.x, pixels.x),
               clampAxis(vertical, inside.y, view.y, range.y, pixels.y)};
    content->rect().position = content->rect().position + moved * (1 / scale);
    return pixels - moved;
}

void ScrollView::OnBeginDrag(const DragEvent&) {
    dragging_ = true;
    velocity_ = {0, 0};
    draggedThisFrame_ = {0, 0};
}

void ScrollView::OnDrag(const DragEvent& event) {
    if (!dragging_) return;
    MoveContent(event.delta);
    draggedThisFrame_ = draggedThisFrame_ + event.delta;
}

void ScrollView::OnScroll(Vec2 delta) {
    StopMovement();
    // A list that only scrolls sideways takes the ordinary up-and-down wheel as sideways.
    if (horizontal && !vertical && delta.x == 0) delta = {delta.y, 0};
    MoveContent(delta);
}

void ScrollView::Update(float deltaSeconds) {
    if (deltaSeconds <= 0) return;
    if (dragging_) {
        // The glide after release follows the recent drag speed, smoothed over a few frames.
        Vec2 frameSpeed = draggedThisFrame_ * (1 / deltaSeconds);
        float blend = std::min(1.0f, deltaSeconds * 10);
        velocity_ = velocity_ + (frameSpeed - velocity_) * blend;
        draggedThisFrame_ = {0, 0};
        return;
    }
    if (!inertia) {
        velocity_ = {0, 0};
        return;
    }
    if (std::hypot(velocity_.x, velocity_.y) < kRestingSpeed) {
        velocity_ = {0, 0};
        return;
    }
    Vec2 blocked = MoveContent(velocity_ * deltaSeconds);
    // An end stops the glide on its axis.
    if (std::abs(blocked.x) > kRestingMove) velocity_.x = 0;
    if (std::abs(blocked.y) > kRestingMove) velocity_.y = 0;
    velocity_ = velocity_ * std::pow(decelerationRate, deltaSeconds);
}

}  // namespace jw
