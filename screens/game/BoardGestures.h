#pragma once

#include <optional>
#include <span>

#include "platform/Engine.h"

namespace jw {

class BoardView;

// The touch gestures of the flat board, polled at the fixed rate: two fingers pinch it between half and
// twice its fitted scale, the first finger's movement (or a single finger's) drags a board zoomed past its
// fitted scale, and a double tap brings back the fitted view.
class BoardGestures {
  public:
    static constexpr float kSmallestZoom = 0.5f;
    static constexpr float kLargestZoom = 2;

    void Step(std::span<const Engine::Touch> touches, BoardView& view);

  private:
    bool pinching_ = false;
    float startDistance_ = 1;
    float startZoom_ = 1;
    std::optional<Vec2> lastFirst_;
};

}  // namespace jw
