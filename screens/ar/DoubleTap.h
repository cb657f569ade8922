#pragma once

#include "platform/Geometry.h"

namespace jw {

// Two taps close together in time and place, as the augmented-reality screen reads them to pause and to go
// on. The first tap starts the timer; a second one within the window and near the first completes the
// double tap. Two quick taps on two different tiles are a move, not a pause, so the second tap must land
// near the first.
class DoubleTap {
  public:
    explicit DoubleTap(float windowSeconds) : window_(windowSeconds) {}

    // The timer runs from the first tap; once the window has passed the count starts again.
    void Advance(float seconds);
    // A touch that began while it was the only finger down; true when it completes a double tap, which it
    // does only within `reach` pixels of the first tap.
    bool Tap(Vec2 at, float reach);
    void Reset();

    int tapCount() const { return tapCount_; }
    float doubleTapTimer() const { return timer_; }

  private:
    float window_;
    int tapCount_ = 0;
    float timer_ = 0;
    Vec2 firstAt_;
};

}  // namespace jw
