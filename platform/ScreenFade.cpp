/*
 * Runs a fade as a small state machine: a request starts the covering, Advance raises the opacity,
 * has the screen loaded when it reaches 1, then lowers it until the fade is idle again. Time
 * passes only through Advance, which takes the seconds elapsed since the last call.
 */
#include "platform/ScreenFade.h"

#include <algorithm>

#include "platform/Log.h"

namespace jw {

bool ScreenFade::FadeToScreen(const std::string& screen, Color color, float speed) {
    if (active()) {
        DebugLog("Fade to " + screen + " ignored: a fade to " + target_ + " is under way");
        return false;
    }
    phase_ = Phase::Covering;
    opacity_ = 0;
    // A speed of zero or less would never cover the screen; such a fade finishes at once.
    speed_ = speed > 0 ? speed : 1e6f;
    color_ = color;
    target_ = screen;
    return true;
}

void ScreenFade::Advance(float deltaSeconds) {
    switch (phase_) {
        case Phase::Idle: return;
        case Phase::Covering:
            opacity_ = std::min(1.0f, opacity_ + speed_ * deltaSeconds);
            if (opacity_ >= 1.0f) {
                // The phase is still Covering here, so a fade requested by the loader itself is
                // refused.
                loader_(target_);
                phase_ = Phase::Clearing;
            }
            return;
        case Phase::Clearing:
            opacity_ = std::max(0.0f, opacity_ - speed_ * deltaSeconds);
            if (opacity_ <= 0.0f) phase_ = Phase::Idle;
            return;
    }
}

}  // namespace jw
