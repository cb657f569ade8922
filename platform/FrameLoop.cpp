#include "platform/FrameLoop.h"

#include <algorithm>

namespace jw {

namespace {

// A frame may run this much before its time, as sleeps end on whole milliseconds; it counts as on time.
constexpr double kEarlyWake = 0.001;
// A frame that comes later than planned (a breakpoint, a dragged window, a stopped process) counts as at
// most this much late, so the game never jumps.
constexpr double kLongestStall = 0.1;

}  // namespace

FrameLoop::FrameLoop(Engine& engine, Clock clock, Sleep sleep, double displayFrameSeconds)
    : engine_(engine),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)),
      displayFrameSeconds_(displayFrameSeconds),
      lastFrameAt_(clock_() - displayFrameSeconds) {}

std::optional<double> FrameLoop::NextFrameAt() const {
    std::optional<double> due = engine_.NextFrameDue();
    if (!due) return std::nullopt;
    return lastFrameAt_ + std::max(*due, displayFrameSeconds_);
}

bool FrameLoop::Step() {
    std::optional<double> at = NextFrameAt();
    double now = clock_();
    if (!at) {
        sleptUntilInput_ = true;
        sleep_(std::nullopt);
    } else {
        plannedFrameAt_ = *at;
        sleep_(std::max(0.0, *at - now));
    }
    // Input may have asked for a frame sooner than planned.
    at = NextFrameAt();
    now = clock_();
    if (!at || now < *at - kEarlyWake) return false;

    // Game time follows the clock. A wait that had no end knows no plan, so its length counts in full
    // (the time between two taps); a frame later than planned counts as a little late only.
    double frameAt = std::max(now, *at);
    double seconds = frameAt - lastFrameAt_;
    if (!sleptUntilInput_) seconds = std::min(seconds, plannedFrameAt_ - lastFrameAt_ + kLongestStall);
    sleptUntilInput_ = false;
    lastFrameAt_ = frameAt;
    engine_.Frame(static_cast<float>(seconds));
    ++framesRun_;
    if (engine_.DrawChanges()) ++framesDrawn_;
    return true;
}

void FrameLoop::Run() {
    while (!engine_.device().quitRequested) Step();
}

}  // namespace jw
