#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };
// Eased progress for `t` in [0, 1].
float ApplyEase(Ease ease, float t);

enum class TweenProperty { Position, Scale, Alpha };

// One property moving from `from` to `to` between `delay` and `delay + duration` seconds of its state.
// Alpha uses the x of both values; position is in canvas units like the object's layout.
struct TweenTrack {
    TweenProperty property = TweenProperty::Position;
    Vec2 from;
    Vec2 to;
    float delay = 0;
    float duration = 1;
    Ease ease = Ease::Linear;

    float EndTime() const { return delay + duration; }
    Vec2 ValueAt(float seconds) const;
};

struct AnimationState {
    std::string name;
    std::vector<TweenTrack> tracks;
    bool loop = false;
    // Runs when a state that does not loop reaches its end (the hide animation that then hides its panel).
    std::function<void()> onEnd;

    float Length() const;
};

// Moves to `to` when the bool `parameter` equals `value` while in `from` (an empty `from`: any state).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
};

// Plays tween states on its object: position, scale and the group alpha that also fades its children.
// The first state added plays from the start; bool parameters choose the transitions each frame. While a
// state plays it asks for every frame; a finished one asks for none.
class Animator : public Component {
  public:
    float speed = 1;

    void AddState(AnimationState state);
    void AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }
    // The transitions it chooses are followed in the next frame.
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // Starts `state` from its beginning; an unknown name is logged and changes nothing.
    void Play(std::string_view state);

    const std::string& currentState() const;
    float stateTime() const { return time_; }
    bool finished() const;

    void Start() override;
    void Update(float deltaSeconds) override;
    void Describe(nlohmann::json& out) const override;

  private:
    const AnimationState* Current() const;
    void Enter(size_t state);
    void FollowTransitions();
    void ApplyPose() const;

    std::vector<AnimationState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, bool, std::less<>> parameters_;
    size_t current_ = 0;
    bool entered_ = false;
    float time_ = 0;
    bool endReported_ = false;
};

}  // namespace jw
