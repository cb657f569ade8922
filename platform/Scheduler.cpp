#include "platform/Scheduler.h"

#include <algorithm>

namespace jw {

void Scheduler::Invoke(LifeWatch owner, float seconds, std::function<void()> call) {
    calls_.push_back({std::move(owner), now_ + std::max(0.0f, seconds), nextOrder_++, std::move(call)});
}

void Scheduler::StartRoutine(LifeWatch owner, std::function<bool(float)> step) {
    routines_.push_back({std::move(owner), std::move(step)});
}

void Scheduler::CancelAll(const Lifetime& owner) {
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.owner.Watches(owner); });
    std::erase_if(routines_, [&](const Routine& r) { return r.owner.Watches(owner); });
}

void Scheduler::WakeIn(float seconds) {
    wakes_.push_back(now_ + std::max(0.0f, seconds));
}

void Scheduler::BeginFrame(float deltaSeconds) {
    now_ += deltaSeconds;
    std::erase_if(wakes_, [this](double wake) { return wake <= now_ + kDueTolerance; });
}

std::optional<double> Scheduler::SecondsUntilDue() const {
    if (!routines_.empty()) return 0.0;
    std::optional<double> earliest;
    auto consider = [&](double due) {
        double after = std::max(0.0, due - now_);
        if (!earliest || after < *earliest) earliest = after;
    };
    for (const DelayedCall& call : calls_) consider(call.due);
    for (double wake : wakes_) consider(wake);
    return earliest;
}

void Scheduler::RunDue(float deltaSeconds) {
    // Calls may schedule further calls; those wait for their own due time.
    while (true) {
        auto due =
            std::min_element(calls_.begin(), calls_.end(), [](const DelayedCall& a, const DelayedCall& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (due == calls_.end() || due->due > now_ + 1e-9) break;
        DelayedCall call = std::move(*due);
        calls_.erase(due);
        if (call.owner.Alive()) call.call();
    }
    std::vector<Routine> running = std::move(routines_);
    routines_.clear();
    std::vector<Routine> kept;
    for (auto& routine : running) {
        if (!routine.owner.Alive()) continue;
        if (!routine.step(deltaSeconds)) {
            kept.push_back(std::move(routine));
        } else {
            // Components read a routine's outcome in their Update, which this frame has run already: the
            // next frame is theirs, or a loop with nothing else to do would sleep on it.
            WakeIn(0);
        }
    }
    // Routines started during this frame were added to routines_ meanwhile; they run from the next frame.
    kept.insert(kept.end(), std::make_move_iterator(routines_.begin()),
                std::make_move_iterator(routines_.end()));
    routines_ = std::move(kept);
}

}  // namespace jw
