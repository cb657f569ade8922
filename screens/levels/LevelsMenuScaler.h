#pragma once

#include <optional>
#include <vector>

#include "platform/Component.h"

namespace jw {

class GameObject;

// Fits a menu screen to the screen's shape: upright screens scale the canvas with their width, landscape
// ones with their height, and the level pages shrink on squarer screens. It applies its rule again whenever
// the screen's size changes (a rotation, a resized window).
class LevelsMenuScaler : public Component {
  public:
    // The level pages to shrink; none on screens that only fit their canvas.
    std::vector<GameObject*> PanelPages;

    void Awake() override;
    void Update(float deltaSeconds) override;
    void ScalePanel();
    float GetAspectRatio() const;

  private:
    Vec2 lastScreenSize_;
};

// The uniform scale of the level pages at aspect ratio `a`; nothing where they keep their scale.
std::optional<float> LevelPageScale(float a);

}  // namespace jw
