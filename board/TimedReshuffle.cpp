/*
 * Keeps a list of timed steps on its own running clock: a press adds two, and Advance moves the
 * clock on, then removes and returns those now due.
 */
#include "board/TimedReshuffle.h"

#include <algorithm>

namespace jw {

void TimedReshuffle::ReshuffleButton_Pressed() {
    scheduled_.push_back({now_ + kClockHaltSeconds, Step::ResumeTimer});
    scheduled_.push_back({now_ + kDealDelaySeconds, Step::ReshuffleTiles});
}

std::vector<TimedReshuffle::Step> TimedReshuffle::Advance(float elapsedSeconds) {
    now_ += elapsedSeconds;
    std::vector<Scheduled> due;
    auto isDue = [this](const Scheduled& scheduled) { return scheduled.dueAt <= now_ + kTolerance; };
    std::copy_if(scheduled_.begin(), scheduled_.end(), std::back_inserter(due), isDue);
    std::erase_if(scheduled_, isDue);
    // After a long frame both steps can be due at once; the press stored the resume first, so
    // sorting puts the deal before it.
    std::stable_sort(due.begin(), due.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.dueAt < b.dueAt; });
    std::vector<Step> steps;
    for (const Scheduled& scheduled : due) steps.push_back(scheduled.step);
    return steps;
}

}  // namespace jw
