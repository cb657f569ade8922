#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

class GameObject;

// A text shown near its object (a button) once the pointer has rested on it for `restSeconds`, hidden when
// the pointer leaves or presses. The box lives under the object's canvas as "Tooltip
// Container/MetroSimpleEdit", one box shared by all the tooltips of that canvas, so a dialog can find the
// open box and hide it.
class Tooltip : public Component {
  public:
    static constexpr const char* kContainerName = "Tooltip Container";
    static constexpr const char* kBoxName = "MetroSimpleEdit";

    float restSeconds = 0.6f;
    float fontSize = 20;   // canvas units
    float maxWidth = 420;  // canvas units; longer texts wrap
    float padding = 10;    // canvas units around the text
    float gap = 8;         // canvas units between the object and the box
    Color background = Color::FromBytes(32, 32, 32, 230);
    Color textColor = Color::White();

    void SetTooltipText(std::string text) { text_ = std::move(text); }
    const std::string& tooltipText() const { return text_; }
    bool shown() const { return shown_; }

    void Update(float deltaSeconds) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override { Hide(); }
    void OnPointerDown(const PointerEvent&) override { Hide(); }
    void OnDestroy() override { Hide(); }
    void OnDisable() override { Hide(); }
    void Describe(nlohmann::json& out) const override;

  private:
    void Show();
    void Hide();
    GameObject* Box(bool createWhenMissing) const;
    Vec2 BoxPixelSize(float scale) const;

    std::string text_;
    bool resting_ = false;
    bool shown_ = false;
    float restedFor_ = 0;
};

}  // namespace jw
