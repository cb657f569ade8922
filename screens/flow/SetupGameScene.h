#pragma once

#include "platform/Component.h"

namespace jw {

// A game screen starts straight into play. The play time is set well past the short delay in which tiles
// ignore touches, since the screen's fade has already given the player that moment.
class SetupGameScene : public Component {
  public:
    static constexpr float kStartedPlayingTime = 5;
    void Start() override;
};

}  // namespace jw
