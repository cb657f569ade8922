#pragma once

#include "platform/Component.h"

namespace jw {

// The Play and Speed Play buttons of a main menu: a new player goes to the tutorial first (which turns speed
// play on when it ends, if this was the Speed Play button), everyone else to the look's chapter list.
class PlayButtonController : public Component {
  public:
    // Screen setting: true on the Speed Play button.
    bool bHorseshoeMahjong = false;

    void Start() override;
    void OnClick();

  private:
    void GoToChapters();
};

}  // namespace jw
