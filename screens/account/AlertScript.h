#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class Animator;
class GameObject;
class Text;

// The connection alert of a screen: one text and a close button over a dimmed screen. It stays hidden
// until an online feature cannot reach the service. With an animator it plays "ShowAlert" as it opens and
// "HideAlert" as it closes, the second ending with the alert hidden.
class AlertScript : public Component {
  public:
    GameObject* BackGround = nullptr;
    std::string tooltip_Button = "Close";
    Text* TextAlert = nullptr;
    Animator* AlertAnimator = nullptr;

    void Start() override;

    void setTextAlert(const std::string& text);
    void ShowAlert();
    void HideAlert();
    void HideBackground();
};

}  // namespace jw
