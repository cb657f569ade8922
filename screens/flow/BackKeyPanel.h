#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

// On a panel or question of a screen: while the panel is shown it is on the screen's open panels, and the
// back key, when it is the topmost, presses its close (or No) button, so back closes it just as that
// button does. A question opens over no other question.
class BackKeyPanel : public Component {
  public:
    // Screen data: the path of the close button below the panel, and whether the panel is a question.
    std::string closeButton;
    bool question = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Close();
};

// On the screen's own back button (a main menu's Quit): what the back key does when no panel is open.
// The button may be hidden, as the pause menu's Levels button is during play.
class BackKeyButton : public Component {
  public:
    void Press();
};

}  // namespace jw
