/*
 * Turns the current touches into zoom, drag and reset calls on the view, carrying the pinch's
 * start and the first finger's last place from one step to the next.
 */
#include "screens/game/BoardGestures.h"

#include <algorithm>
#include <cmath>

#include "screens/game/BoardView.h"

namespace jw {

namespace {

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void BoardGestures::Step(std::span<const Engine::Touch> touches, BoardView& view) {
    if (touches.size() == 2) {
        const float distance = Distance(touches[0].position, touches[1].position);
        if (!pinching_) {
            pinching_ = true;
            // At least 1, as later steps divide by it: a distance of 100 grown to 150 multiplies
            // the starting zoom by 1.5.
            startDistance_ = std::max(distance, 1.0f);
            startZoom_ = view.Zoom();
        }
        const float fitted = view.FittedScale();
        const float zoom =
            std::clamp(distance / startDistance_ * startZoom_, kSmallestZoom * fitted, kLargestZoom * fitted);
        view.SetZoom(zoom);
    } else {
        pinching_ = false;
        if (touches.size() == 1 && touches[0].tapCount == 2) view.ResetView();
    }
    if (touches.empty() || touches.size() > 2) {
        // Forgotten here so that the next touch starts a drag without a jump.
        lastFirst_.reset();
        return;
    }
    if (lastFirst_) view.Drag(touches[0].position - *lastFirst_);
    lastFirst_ = touches[0].position;
}

}  // namespace jw
