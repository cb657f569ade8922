#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

class Button;
class Text;

// The underline of the forgot-password link: a line of underscores as long as the link's caption, drawn
// behind it in the link's colour, tinted as the link's button tints its look (hovered, pressed, normal).
class Underline : public Component {
  public:
    Text* underline = nullptr;
    Button* forgotPassword = nullptr;

    void Start() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

  private:
    void TintWith(Color tint);

    Color linkColor_ = Color::White();
};

}  // namespace jw
