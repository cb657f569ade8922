#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Renderer.h"

namespace jw {

// A picture filling its object's rectangle: a sprite from the packed data, or a plain colour when it has
// none. Buttons change its look through `stateTint` and `overrideSprite`, which keep the screen's own values.
class Image : public Component {
  public:
    std::string sprite;  // resource path without extension; empty draws `color` as a fill
    Color color = Color::White();
    bool sliced = false;  // draw with `border` as a nine-slice
    NineSlice border;
    bool preserveAspect = false;
    // Fills the whole rectangle, keeping the picture's shape and cutting off what overflows (backgrounds on
    // screens of any shape).
    bool coverArea = false;
    bool raycastTarget = true;

    Color stateTint = Color::White();
    std::string overrideSprite;

    const std::string& ShownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    Color ShownColor() const;

    void Render(Renderer& renderer) override;
    bool BlocksPointer() const override { return raycastTarget; }
    void Describe(nlohmann::json& out) const override;

  private:
    TextureHandle Texture(Renderer& renderer);

    std::string loadedSprite_;
    TextureHandle texture_;
};

}  // namespace jw
