#pragma once

#include <vector>

namespace jw {

// The reshuffle started by its button or by a board without a free pair: the clock halts at once and runs
// again 1.6 s later, and the tiles are dealt 0.8 s after the press, while the reshuffle animation plays.
// The screen feeds it the frame time and carries out the steps it reports. Presses do not cancel each other:
// each one's steps come due on their own.
class TimedReshuffle {
  public:
    static constexpr float kDealDelaySeconds = 0.8f;
    static constexpr float kClockHaltSeconds = 1.6f;

    enum class Step { ReshuffleTiles, ResumeTimer };

    // Halts the clock (`isRunning` := false) and schedules the two steps.
    void ReshuffleButton_Pressed();
    // The steps that came due in `elapsedSeconds`, in the order they fall due.
    std::vector<Step> Advance(float elapsedSeconds);
    bool Pending() const { return !scheduled_.empty(); }

    // Frame times do not add up exactly to 0.8 s; a step this close to its time is due.
    static constexpr double kTolerance = 1e-4;

  private:
    struct Scheduled {
        double dueAt;
        Step step;
    };
    double now_ = 0;
    std::vector<Scheduled> scheduled_;
};

}  // namespace jw
