#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class GameObject;
class Text;

// The connection alert of a screen: one text and a close button over a dimmed screen. It stays hidden
// until an online feature cannot reach the service.
class AlertScript : public Component {
  public:
    GameObject* BackGround = nullptr;
    std::string tooltip_Button = "Close";
    Text* TextAlert = nullptr;

    void Start() override;

    void setTextAlert(const std::string& text);
    void ShowAlert();
    void HideAlert();
    void HideBackground();
};

}  // namespace jw
