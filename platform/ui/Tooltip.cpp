/*
 * Times how long the pointer rests on an object and then shows a text box beside it.
 * OnPointerEnter starts the wait, Update counts it and calls Show, and Hide ends both the wait and
 * the display. The box belongs to the topmost ancestor and is shared, so Show sets its text,
 * colours and place afresh each time.
 */
#include "platform/ui/Tooltip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jw {

namespace {

GameObject& RootOf(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return *root;
}

GameObject& ChildNamed(GameObject& parent, const char* name) {
    if (GameObject* found = parent.FindByPath(name)) return *found;
    return parent.CreateChild(name);
}

}  // namespace

void Tooltip::OnPointerEnter(const PointerEvent&) {
    resting_ = true;
    restedFor_ = 0;
}

void Tooltip::Update(float deltaSeconds) {
    if (!resting_ || shown_) return;
    restedFor_ += deltaSeconds;
    if (restedFor_ >= restSeconds && !text_.empty()) Show();
    // Asks for a frame when the rest of the wait is over: with 0.2 of 0.6 s rested, in 0.4 s.
    if (!shown_) engine().RequestFrameIn(restSeconds - restedFor_);
}

GameObject* Tooltip::Box(bool createWhenMissing) const {
    GameObject& root = RootOf(gameObject());
    // Hide takes this path, so hiding never creates a box and copes with one that is gone.
    if (!createWhenMissing) {
        GameObject* container = root.FindByPath(kContainerName);
        return container ? container->FindByPath(kBoxName) : nullptr;
    }
    GameObject& container = ChildNamed(root, kContainerName);
    container.rect() = RectTransform::Stretch();
    GameObject& box = ChildNamed(container, kBoxName);
    // The image marks a box as already built. The label is made in the same step, and Show relies
    // on both being there.
    if (!box.GetComponent<Image>()) {
        box.AddComponent<Image>().raycastTarget = false;
        GameObject& label = box.CreateChild("Text");
        label.AddComponent<Text>();
    }
    return &box;
}

// Size in pixels, padding included. Without a renderer to measure with, it assumes the full width
// and one line of 1.5 font sizes: by default 440 by 50 at scale 1.
Vec2 Tooltip::BoxPixelSize(float scale) const {
    float pad = 2 * padding * scale;
    float widest = maxWidth * scale;
    Renderer* renderer = engine().renderer();
    if (!renderer) return {widest + pad, fontSize * scale * 1.5f + pad};
    TextStyle style;
    style.size = std::round(fontSize * scale);
    style.wrap = true;
    Vec2 text = renderer->MeasureText(text_, style, widest);
    return {std::min(text.x, widest) + pad, text.y + pad};
}

void Tooltip::Show() {
    GameObject* box = Box(true);
    GameObject& container = *box->parent();
    container.SetSiblingIndex(container.parent()->children().size());  // drawn over the rest of the canvas
    float scale = container.PixelScale();
    Rect target = gameObject().ScreenRect();
    Rect area = container.ScreenRect();
    Vec2 size = BoxPixelSize(scale);

    // Above the object, or below it when there is no room; always inside the canvas.
    Vec2 at{target.Center().x - size.x / 2, target.y - gap * scale - size.y};
    // With the canvas top at 0, an object at y 30, a gap of 8 and a box 50 high, the box would
    // start at -28, so it goes below.
    if (at.y < area.y) at.y = target.y + target.h + gap * scale;
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp
    // forbids; a box wider than the canvas starts at its left edge.
    at.x = std::clamp(at.x, area.x, std::max(area.x, area.x + area.w - size.x));
    at.y = std::clamp(at.y, area.y, std::max(area.y, area.y + area.h - size.y));
    // The place was worked out in screen pixels; the layout wants canvas units from the
    // container's corner.
    box->rect() =
        RectTransform::At({0, 0}, (at - Vec2{area.x, area.y}) * (1 / scale), size * (1 / scale), {0, 0});

    box->GetComponent<Image>()->color = background;
    GameObject& label = *box->FindByPath("Text");
    label.rect() = RectTransform::Stretch();
    label.rect().size = {-2 * padding, -2 * padding};
    Text& text = *label.GetComponent<Text>();
    text.text = text_;
    text.fontSize = fontSize;
    text.color = textColor;
    box->SetActive(true);
    shown_ = true;
}

void Tooltip::Hide() {
    // Cleared before the early return, so leaving during the wait cancels it. After a press the
    // tooltip stays away until the pointer enters again.
    resting_ = false;
    if (!shown_) return;
    shown_ = false;
    if (GameObject* box = Box(false)) box->SetActive(false);
}

void Tooltip::Describe(nlohmann::json& out) const {
    out["tooltip"] = text_;
}

}  // namespace jw
