#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Engine.h"

namespace jw {

// Paces the frames of a window. A frame runs only when the engine wants one, and never sooner than a
// display frame after the one before; then it draws what changed. Between frames the loop sleeps until
// input comes or the next wanted time is reached, so a still screen costs nothing. The clock and the
// sleep are injected: SDL's in the window, a test's own in tests.
class FrameLoop {
  public:
    using Clock = std::function<double()>;  // seconds
    // Sleeps until input arrives (and hands it to the engine) or `seconds` have passed; nullopt sleeps
    // until input, 0 only takes the input already waiting.
    using Sleep = std::function<void(std::optional<double> seconds)>;

    FrameLoop(Engine& engine, Clock clock, Sleep sleep, double displayFrameSeconds);

    // Sleeps as long as no frame is due, then runs and draws one; false when it woke without one being due
    // (input that wants no frame, or a sleep that ended early).
    bool Step();
    void Run();

    // When the next frame may run, on the loop's clock, or nullopt when none is wanted. A loop run by the
    // page's event loop asks it after each step, to know when to be called again.
    std::optional<double> NextFrameAt() const;

    int64_t framesRun() const { return framesRun_; }
    int64_t framesDrawn() const { return framesDrawn_; }

  private:
    Engine& engine_;
    Clock clock_;
    Sleep sleep_;
    double displayFrameSeconds_;
    double lastFrameAt_;
    double plannedFrameAt_ = 0;
    bool sleptUntilInput_ = false;
    int64_t framesRun_ = 0;
    int64_t framesDrawn_ = 0;
};

}  // namespace jw
