/*
 * Plays tween states by turning elapsed time into a pose. Each Update first lets the transitions
 * choose a state, then advances the clock, writes the tracks' values into the object's rect and
 * group alpha, and last reports the end of a state that does not loop. Every change of state goes
 * through Enter, which restarts the clock and asks for a frame so that Update gets to run.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace jw {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::OutBack: {
            // Overshoots a little and settles, for dialogs that pop in.
            constexpr float kOvershoot = 1.70158f;
            // u runs from -1 to 0, so the curve still starts at 0 and ends at 1; halfway, at u =
            // -0.5, it is already at about 1.09.
            float u = t - 1;
            return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

Vec2 TweenTrack::ValueAt(float seconds) const {
    // With delay 0.2 and duration 0.4, 0.3 seconds gives a progress of 0.25. A track without
    // duration jumps to its end at the delay instead of dividing by zero.
    float progress = duration > 0 ? (seconds - delay) / duration : (seconds >= delay ? 1.0f : 0.0f);
    float eased = ApplyEase(ease, progress);
    return from + (to - from) * eased;
}

float AnimationState::Length() const {
    float length = 0;
    for (const auto& track : tracks) length = std::max(length, track.EndTime());
    return length;
}

void Animator::AddState(AnimationState state) {
    states_.push_back(std::move(state));
}

void Animator::SetBool(const std::string& parameter, bool value) {
    parameters_[parameter] = value;
    engine().RequestFrame();
}

bool Animator::GetBool(std::string_view parameter) const {
    auto found = parameters_.find(parameter);
    return found != parameters_.end() && found->second;
}

void Animator::Play(std::string_view state) {
    auto found = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.name == state; });
    if (found == states_.end()) {
        DebugLog("Animator on " + gameObject().name() + " has no state " + std::string(state));
        return;
    }
    Enter(static_cast<size_t>(found - states_.begin()));
}

// The pointer leads into states_, so adding a state can invalidate it; current_ stays good as
// states are only appended.
const AnimationState* Animator::Current() const {
    return entered_ ? &states_[current_] : nullptr;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return entered_ ? states_[current_].name : none;
}

bool Animator::finished() const {
    const AnimationState* state = Current();
    return !state || (!state->loop && time_ >= state->Length());
}

void Animator::Enter(size_t state) {
    current_ = state;
    entered_ = true;
    time_ = 0;
    endReported_ = false;
    engine().RequestFrame();
}

void Animator::Start() {
    if (!entered_ && !states_.empty()) Enter(0);
}

void Animator::FollowTransitions() {
    for (const auto& transition : transitions_) {
        if (!transition.from.empty() && transition.from != currentState()) continue;
        // A bool that stays set must not restart its state every frame, hence the check of the
        // target. A parameter never set reads as false and so satisfies a transition waiting for
        // false.
        if (transition.to == currentState() || GetBool(transition.parameter) != transition.value) continue;
        Play(transition.to);
        return;
    }
}

void Animator::Update(float deltaSeconds) {
    FollowTransitions();
    const AnimationState* state = Current();
    if (!state) return;
    time_ += deltaSeconds * speed;
    float length = state->Length();
    // The remainder carries over: in a loop of 0.5 seconds, 0.53 becomes 0.03. A length of zero
    // would make fmod return NaN.
    if (state->loop && length > 0) time_ = std::fmod(time_, length);
    ApplyPose();
    if (!state->loop && time_ >= length && !endReported_) {
        // Set before the handler runs, since the handler may Play another state, whose own end
        // must still be reported.
        endReported_ = true;
        if (state->onEnd) state->onEnd();
    }
    // Looks the state up again, so one started by onEnd gets its next frame. At speed 0 nothing
    // moves and no frame is needed.
    if (speed != 0 && !finished()) engine().RequestFrame();
}

void Animator::ApplyPose() const {
    const AnimationState* state = Current();
    GameObject& object = gameObject();
    // Tracks of one property follow each other: one that has not begun yet holds its start value only
    // while no earlier track of that property is under way or done.
    bool posed[3] = {false, false, false};
    for (const auto& track : state->tracks) {
        bool& propertyPosed = posed[static_cast<size_t>(track.property)];
        // With a fade in at 0 and a fade out at 1 second, the second is skipped at 0.5 and takes
        // over from 1. This relies on a property's tracks being listed in order of their delays.
        if (propertyPosed && time_ < track.delay) continue;
        propertyPosed = true;
        Vec2 value = track.ValueAt(time_);
        switch (track.property) {
            case TweenProperty::Position: object.rect().position = value; break;
            case TweenProperty::Scale: object.rect().scale = value; break;
            case TweenProperty::Alpha: object.SetGroupAlpha(value.x); break;
        }
    }
}

void Animator::Describe(nlohmann::json& out) const {
    out["animatorState"] = currentState();
}

}  // namespace jw
