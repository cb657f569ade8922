#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class GameObject;

// The tutorial button of a main menu: the tutorial again (the remastered look has none: its chapters).
class TutorialButtonController : public Component {
  public:
    void Start() override;
    void TutorialButton_Pressed();
};

// The privacy button: the privacy text, shipped with the game's strings so it reads offline, in a panel
// of the menu.
class PrivacyPolicy : public Component {
  public:
    GameObject* PrivacyPanel = nullptr;

    void PrivacyPolicy_Pressed();
    void ClosePanel();
};

}  // namespace jw
