#pragma once

#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace jw {

// Covers the screen with a colour, raising its opacity by `speed` per second; once opaque it loads the named
// screen and clears the cover over it at the same speed. A request while a fade is under way is refused.
class ScreenFade {
  public:
    using Loader = std::function<void(const std::string& screen)>;
    explicit ScreenFade(Loader loader) : loader_(std::move(loader)) {}

    // Every navigation of the game fades through opaque black at this speed: a third of a second a half.
    static constexpr float kNavigationSpeed = 3.0f;

    // False (and nothing happens) when a fade is already under way.
    bool FadeToScreen(const std::string& screen, Color color = Color::Black(), float speed = kNavigationSpeed);
    void Advance(float deltaSeconds);

    bool active() const { return phase_ != Phase::Idle; }
    float opacity() const { return opacity_; }
    Color color() const { return color_.WithAlpha(opacity_); }
    const std::string& target() const { return target_; }

  private:
    enum class Phase { Idle, Covering, Clearing };
    Loader loader_;
    Phase phase_ = Phase::Idle;
    float opacity_ = 0;
    float speed_ = 3;
    Color color_ = Color::Black();
    std::string target_;
};

}  // namespace jw
