#pragma once

#include "platform/Component.h"

namespace jw {

// The pause button of a game screen. Until the pause menu is built, a press leaves for the look's main menu.
class PauseMenuCanvas : public Component {
  public:
    void PauseButton_Pressed();
};

}  // namespace jw
