#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace jw {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) held_ = false;
    ApplyLook();
}

ButtonLook Button::look() const {
    if (!interactable_) return ButtonLook::Disabled;
    if (held_ && hovered_) return ButtonLook::Pressed;
    if (hovered_) return ButtonLook::Highlighted;
    return ButtonLook::Normal;
}

void Button::Press() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // Handlers may add handlers or leave the screen; they run from a copy.
    std::vector<std::function<void()>> handlers = onClick;
    for (auto& handler : handlers)
        if (handler) handler();
}

void Button::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    ApplyLook();
}

void Button::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    ApplyLook();
}

void Button::OnPointerDown(const PointerEvent&) {
    // Pressing anything but the field being edited ends its editing, as a click elsewhere should.
    InputField::EndEditingOf(engine());
    if (!interactable_) return;
    held_ = true;
    ApplyLook();
}

void Button::OnPointerUp(const PointerEvent&) {
    releasedFromPress_ = held_;
    held_ = false;
    ApplyLook();
}

void Button::OnPointerClick(const PointerEvent&) {
    // A press that began while the button was not interactable does not click, even if it became so since.
    if (std::exchange(releasedFromPress_, false)) Press();
}

void Button::ApplyLook() {
    Image* image = gameObject().GetComponent<Image>();
    if (!image) return;
    ButtonLook current = look();
    const Color* tints[] = {&colors.normal, &colors.highlighted, &colors.pressed, &colors.disabled};
    const std::string* pictures[] = {nullptr, &sprites.highlighted, &sprites.pressed, &sprites.disabled};
    auto index = static_cast<size_t>(current);
    image->stateTint = tintLooks ? *tints[index] : Color::White();
    image->overrideSprite = swapSprites && pictures[index] ? *pictures[index] : std::string();
}

void Button::Describe(nlohmann::json& out) const {
    out["interactable"] = interactable_;
}

void Button::AddFocusTargets(std::vector<FocusTarget>& targets) {
    if (interactable_) targets.push_back({&gameObject(), gameObject().ScreenRect(), [this] { Press(); }});
}

}  // namespace jw
