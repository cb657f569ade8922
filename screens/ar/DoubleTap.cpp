/*
 * Keeps at most one tap pending; completing a pair clears it, so a third quick tap begins a new
 * pair.
 */
#include "screens/ar/DoubleTap.h"

#include <cmath>

namespace jw {

void DoubleTap::Advance(float seconds) {
    if (tapCount_ == 0) return;
    timer_ += seconds;
    if (timer_ > window_) Reset();
}

bool DoubleTap::Tap(Vec2 at, float reach) {
    const bool near = std::hypot(at.x - firstAt_.x, at.y - firstAt_.y) <= reach;
    if (tapCount_ == 1 && near) {
        Reset();
        return true;
    }
    // A second tap out of reach becomes the new first tap.
    tapCount_ = 1;
    timer_ = 0;
    firstAt_ = at;
    return false;
}

void DoubleTap::Reset() {
    tapCount_ = 0;
    timer_ = 0;
}

}  // namespace jw
