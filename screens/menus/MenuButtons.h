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

// The privacy button: the privacy policy in the browser.
class PrivacyPolicy : public Component {
  public:
    std::string address = "https://jadewell.example.org/privacy";

    void PrivacyPolicy_Pressed();
};

// An alert with one text and a close button, such as the connection alert of the online buttons while the
// game plays offline.
class AlertScript : public Component {
  public:
    GameObject* BackgroundPanel = nullptr;

    void ShowAlert();
    void CloseAlert();
};

}  // namespace jw
