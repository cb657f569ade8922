#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace jw {

// An object placed one way on a landscape screen and another on a portrait one (taller than wide), such as
// the side buttons that move under the board where a thumb reaches them. It follows the screen when it
// turns.
class OrientationRect : public Component {
  public:
    RectTransform landscape;
    RectTransform portrait;

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Update(float) override { Apply(); }

  private:
    void Apply();

    std::optional<bool> appliedPortrait_;
};

}  // namespace jw
