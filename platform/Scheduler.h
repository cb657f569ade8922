#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Lifetime.h"

namespace jw {

// Delayed calls and routines that advance once per frame. Each belongs to an owner whose life it watches:
// when the owner is destroyed (its screen is left), its calls and routines are dropped unrun.
class Scheduler {
  public:
    void Invoke(LifeWatch owner, float seconds, std::function<void()> call);
    void StartRoutine(LifeWatch owner, std::function<bool(float deltaSeconds)> step);
    void CancelAll(const Lifetime& owner);
    // Asks for a frame `seconds` from now without a call: a clock that turns its second, a caret that blinks.
    void WakeIn(float seconds);
    // The frame's game time moves on; calls made during the frame count their delay from its start. Wakes
    // that have come are forgotten.
    void BeginFrame(float deltaSeconds);
    // Runs the calls that have fallen due (in order of their due time) and one step of every routine that was
    // started before this frame; a routine that ends asks for the next frame.
    void RunDue(float deltaSeconds);
    size_t PendingCount() const { return calls_.size() + routines_.size(); }
    // Seconds from now until the scheduler needs a frame: 0 while a routine runs, nullopt when nothing waits.
    std::optional<double> SecondsUntilDue() const;
    // A frame is wanted for a delay this close: frame times and delays are sums of floats, and a clock
    // that counts its own seconds may cross one a hair before the delay it asked for.
    static constexpr double kDueTolerance = 1e-4;

  private:
    struct DelayedCall {
        LifeWatch owner;
        double due = 0;
        uint64_t order = 0;
        std::function<void()> call;
    };
    struct Routine {
        LifeWatch owner;
        std::function<bool(float)> step;
    };

    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<DelayedCall> calls_;
    std::vector<Routine> routines_;
    std::vector<double> wakes_;
};

}  // namespace jw
