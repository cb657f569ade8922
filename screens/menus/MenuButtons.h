#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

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

}  // namespace jw
