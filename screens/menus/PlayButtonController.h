#pragma once

#include "platform/Component.h"

namespace jw {

// The Play button of a main menu. Until the chapter screens are built, a press opens the look's game screen.
class PlayButtonController : public Component {
  public:
    // Screen setting: true on the Speed Play button.
    bool bHorseshoeMahjong = false;

    void OnClick();
};

}  // namespace jw
