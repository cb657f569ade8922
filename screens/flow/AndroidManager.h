#pragma once

#include "platform/Component.h"

namespace jw {

class GameObject;

// The back key (Escape), on an object that survives screen changes. It closes the topmost panel or question
// of the screen as its own close or No button would; with none open it presses the screen's back button
// (the `BackKeyButton`: one step back along the road, the pause menu's Levels in a game, Quit on a main
// menu).
class AndroidManager : public Component {
  public:
    void Awake() override;
    void Update(float deltaSeconds) override;

  private:
    void GoBack();
};

// The quit question of the main menus.
class ExitGameCanvas : public Component {
  public:
    GameObject* BackgroundPanel = nullptr;

    void ShowDialog();
    void OkButton_Pressed();
    void CancelButton_Pressed();
};

}  // namespace jw
