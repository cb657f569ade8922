#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

enum class ButtonLook { Normal, Highlighted, Pressed, Disabled };

// The tint of each look, multiplied into the Image's own colour.
struct ButtonColors {
    Color normal = Color::White();
    Color highlighted = Color::FromBytes(245, 245, 245);
    Color pressed = Color::FromBytes(200, 200, 200);
    Color disabled = Color::FromBytes(200, 200, 200, 128);
};

// The pictures that replace the Image's sprite in each look; an empty one keeps the sprite.
struct ButtonSprites {
    std::string highlighted;
    std::string pressed;
    std::string disabled;
};

// A pressable widget. It looks pressed while a pointer that went down on it is over it, and clicks only
// when that pointer is released over it; a button that is not interactable ignores the pointer.
class Button : public Component {
  public:
    ButtonColors colors;
    ButtonSprites sprites;
    bool tintLooks = true;
    bool swapSprites = false;
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    ButtonLook look() const;
    // Runs the click handlers, as a click on the button does (for keys bound to a button).
    void Press();

    void Start() override { ApplyLook(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void Describe(nlohmann::json& out) const override;
    void AddFocusTargets(std::vector<FocusTarget>& targets) override;

  private:
    void ApplyLook();

    bool interactable_ = true;
    bool hovered_ = false;
    bool held_ = false;
    bool releasedFromPress_ = false;
};

}  // namespace jw
