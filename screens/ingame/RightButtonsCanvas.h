#pragma once

#include <optional>

#include "board/RightButtons.h"
#include "board/SideButtons.h"
#include "platform/Component.h"
#include "screens/ingame/HelpDialog.h"

namespace jw {

class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class MahjongGameController;

// The game screen's side buttons: undo, hint with its limit of three, the timed reshuffle and the help
// dialog. The rules live in RightButtons; this component binds them to the screen's buttons and timing, and
// shows the help.
class RightButtonsCanvas : public Component, public SideButtons {
  public:
    // Screen data, set right after the component is added.
    bool HintsLimit = true;
    // The side buttons' layer, drawn above the help panel while the help is open.
    Canvas* RBCanvas = nullptr;
    Button* UndoButton = nullptr;
    // Takes an undone pair away again; a screen may leave it out.
    Button* RedoButton = nullptr;
    Button* HintButton = nullptr;
    GameObject* HelpBackgroundPanel = nullptr;
    Animator* HelpImageAnimator = nullptr;
    Animator* ScrollViewReshuffle = nullptr;
    // The help picture's image, which gets the look's localized help page at start.
    Image* HelpContentImage = nullptr;
    // Shows how many of the three hints are left.
    Text* HintsLeftText = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;
    void OnDestroy() override;

    void UndoButton_Pressed();
    void RedoButton_Pressed();
    void HintButton_Pressed();
    // Halts the clock for 1.6 s and deals the tiles after 0.8 s; also started by a board without a free pair.
    void ReshuffleButton_Pressed() override;
    // The next background picture of the screen.
    void ChangeBackgroundButton_Pressed();
    void ShowHelpDialog();
    void CloseButton_Pressed();
    void UndoButton_Enable(bool flag) override;
    void RedoButton_Enable(bool flag) override;
    void HintButton_Enable(bool flag);

    bool HelpShown() const { return help_.BackgroundPanelShown(); }
    int HintsCounter() const override { return buttons_ ? buttons_->HintsCounter : 0; }
    void SetHintsCounter(int hints) override;

  private:
    // The side buttons act only during play: a cleared board must not get a pair back (nor the saved game a
    // finished puzzle), and a paused one waits for the player.
    bool Playing();
    void ShowHelpState();
    void ShowHintsLeft();

    std::optional<RightButtons> buttons_;
    HelpDialog help_;
};

}  // namespace jw
