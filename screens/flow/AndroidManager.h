#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class GameObject;

// The back key (Escape), on an object that survives screen changes: on every screen it does what the
// screen's own back button does, one step back along the road; on a main menu it opens the quit dialog, and
// closes it again when it is open.
class AndroidManager : public Component {
  public:
    void Awake() override;
    void Update(float deltaSeconds) override;

  private:
    void GoBack(const std::string& screen);
};

// The quit dialog of the main menus.
class ExitGameCanvas : public Component {
  public:
    static inline ExitGameCanvas* Instance = nullptr;

    GameObject* BackgroundPanel = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ShowDialog();
    void ToggleDialog();
    void OkButton_Pressed();
    void CancelButton_Pressed();
};

}  // namespace jw
