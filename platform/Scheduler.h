#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace jw {

// Delayed calls and routines that advance once per frame. Each belongs to an owner through a liveness token:
// when the owner is destroyed (its screen is left), its calls and routines are dropped unrun.
class Scheduler {
  public:
    using Token = std::weak_ptr<bool>;

    void Invoke(Token owner, float seconds, std::function<void()> call);
    void StartRoutine(Token owner, std::function<bool(float deltaSeconds)> step);
    void CancelAll(const std::shared_ptr<bool>& owner);
    // The frame's game time moves on; calls made during the frame count their delay from its start.
    void BeginFrame(float deltaSeconds) { now_ += deltaSeconds; }
    // Runs the calls that have fallen due (in order of their due time) and one step of every routine that was
    // started before this frame.
    void RunDue(float deltaSeconds);
    size_t PendingCount() const { return calls_.size() + routines_.size(); }

  private:
    struct DelayedCall {
        Token owner;
        double due = 0;
        uint64_t order = 0;
        std::function<void()> call;
    };
    struct Routine {
        Token owner;
        std::function<bool(float)> step;
    };

    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<DelayedCall> calls_;
    std::vector<Routine> routines_;
};

}  // namespace jw
