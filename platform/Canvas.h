#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

// A top object that holds interface widgets. It fills the screen and turns canvas units into pixels so that
// a layout made for `referenceResolution` fits any screen: `matchWidthOrHeight` 0 scales with the width, 1
// with the height, between them a blend (as phones in portrait and tablets in landscape both need).
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // False: one unit is one pixel.
    bool scaleWithScreen = true;

    float ScaleFor(Vec2 screenSize) const;

  private:
    float ScaleWorkedOut(Vec2 screenSize) const;
    // Every object below asks for the scale as it is placed: it is worked out again only when what it
    // follows from has changed.
    struct Scaled {
        Vec2 screen;
        Vec2 reference;
        float match = 0;
        bool withScreen = false;
        float scale = 0;
    };
    mutable std::optional<Scaled> scaled_;
};

}  // namespace jw
