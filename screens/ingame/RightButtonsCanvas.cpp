/*
 * Connects the game screen's side buttons and their keys to the board, the clock and the help
 * dialog. Presses that act on the game are ignored unless play is running, and they look up the
 * running controller, background or clock at that moment instead of keeping pointers. The hint
 * count lives in buttons_ and the help state in help_, and a change to either is followed by the
 * matching Show call that copies it to the screen. Awake must come first, because it creates
 * buttons_, which the undo and hint methods use without a check.
 */
#include "screens/ingame/RightButtonsCanvas.h"

#include "board/GameLook.h"
#include "board/GameModes.h"

#include "localization/Localization.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/game/GameSceneBackground.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/TimerGameplay.h"

namespace jw {

void RightButtonsCanvas::Awake() {
    ClaimInstanceNewestWins(this);
    buttons_.emplace(HintsLimit);
}

void RightButtonsCanvas::Start() {
    // Nothing to undo until the first pair is removed; a restored game with pairs enables it after this,
    // since the board controller starts after the side buttons.
    UndoButton_Enable(false);
    RedoButton_Enable(false);
    ShowHelpState();
    ShowHintsLeft();
    const bool barnyard = engine().session().Get<GameLook>().style == Styles::barnyard;
    const char* help = barnyard ? "barnyard_helpContent" : "classic_helpContent";
    if (HelpContentImage) {
        if (std::optional<std::string> picture = Localization::getLocalizedSprite(engine(), help))
            HelpContentImage->sprite = *picture;
    }
}

void RightButtonsCanvas::OnDestroy() {
    ReleaseInstance(this);
}

void RightButtonsCanvas::Update(float deltaSeconds) {
    // Ctrl+Z undoes and Ctrl+Y redoes, as the buttons do.
    if (engine().keys().GetKeyDown("Ctrl+Z")) UndoButton_Pressed();
    if (engine().keys().GetKeyDown("Ctrl+Y")) RedoButton_Pressed();
    // H shows a hint, as the hint button does while it can be used.
    if (engine().keys().GetKeyDown("H") && (!HintButton || HintButton->interactable())) HintButton_Pressed();
    // With the help panel hidden there is nothing to time, so the rest of the update is skipped.
    if (!help_.BackgroundPanelShown()) return;
    help_.Advance(deltaSeconds);
    ShowHelpState();
    // Asks for a frame at the moment the closing help is due to disappear, so that hiding it does
    // not depend on some other event causing a frame. A negative time asks for none.
    if (help_.SecondsUntilHidden() >= 0) engine().RequestFrameIn(help_.SecondsUntilHidden());
}

bool RightButtonsCanvas::Playing() {
    return MahjongGameController::RunningPlayIs(engine(), States::playing);
}

void RightButtonsCanvas::UndoButton_Pressed() {
    if (!Playing()) return;
    if (MahjongGameController* controller = MahjongGameController::Running(engine()))
        buttons_->UndoButton_Pressed(controller->board());
}

void RightButtonsCanvas::RedoButton_Pressed() {
    if (!Playing()) return;
    if (MahjongGameController* controller = MahjongGameController::Running(engine()))
        controller->board().RedoMovement();
}

void RightButtonsCanvas::HintButton_Pressed() {
    MahjongGameController* controller = MahjongGameController::Running(engine());
    if (!Playing() || !controller) return;
    buttons_->HintButton_Pressed(controller->board());
    // The press may have used up the last hint, so the rules are asked again and the button
    // follows their answer.
    HintButton_Enable(buttons_->HintButtonUsable());
    ShowHintsLeft();
}

void RightButtonsCanvas::ShowHintsLeft() {
    // The floor of zero keeps the text from going negative: with three hints, a counter of 1 shows
    // 2, and a counter of 4 still shows 0.
    if (HintsLeftText)
        HintsLeftText->text = std::to_string(std::max(0, RightButtons::N_HINTS - HintsCounter()));
}

void RightButtonsCanvas::ChangeBackgroundButton_Pressed() {
    if (!Playing()) return;
    if (GameSceneBackground* background = InstanceOf<GameSceneBackground>(engine()))
        background->ChangeBackground();
}

void RightButtonsCanvas::ReshuffleButton_Pressed() {
    if (!Playing()) return;
    if (TimerGameplay* clock = InstanceOf<TimerGameplay>(engine())) clock->PauseTimer();
    // The deal falls inside this halt, 0.8 s into its 1.6 s, so the clock does not run while the
    // tiles change. Both callbacks look up their object again when they run, since the clock or
    // the controller may be gone by then.
    Invoke(TimedReshuffle::kClockHaltSeconds, [this] {
        if (TimerGameplay* clock = InstanceOf<TimerGameplay>(engine())) clock->ResumeTimer();
    });
    if (ScrollViewReshuffle) ScrollViewReshuffle->Play("ScrollViewReshuffle_ReshuffleAnimation");
    Invoke(TimedReshuffle::kDealDelaySeconds, [this] {
        if (MahjongGameController* controller = MahjongGameController::Running(engine()))
            controller->ReshuffleTiles();
    });
}

void RightButtonsCanvas::ShowHelpDialog() {
    // Without a running play the dialog's state stays as it is, and only the view is refreshed.
    if (PlayState* play = MahjongGameController::RunningPlay(engine())) help_.ShowHelpDialog(*play);
    ShowHelpState();
}

void RightButtonsCanvas::CloseButton_Pressed() {
    if (PlayState* play = MahjongGameController::RunningPlay(engine())) help_.CloseButton_Pressed(*play);
    ShowHelpState();
}

void RightButtonsCanvas::ShowHelpState() {
    if (RBCanvas) RBCanvas->sortingOrder = help_.SortingOrder();
    if (HelpBackgroundPanel) HelpBackgroundPanel->SetActive(help_.BackgroundPanelShown());
    if (HelpImageAnimator) HelpImageAnimator->SetBool("isVisible", help_.isVisible());
}

void RightButtonsCanvas::UndoButton_Enable(bool flag) {
    if (UndoButton) UndoButton->SetInteractable(flag);
}

void RightButtonsCanvas::RedoButton_Enable(bool flag) {
    if (RedoButton) RedoButton->SetInteractable(flag);
}

// Sets both the rules' flag and the button, so that the two agree; undo and redo have only a
// button to set.
void RightButtonsCanvas::HintButton_Enable(bool flag) {
    buttons_->HintButton_Enable(flag);
    if (HintButton) HintButton->SetInteractable(flag);
}

// Changes the count and its text only; whether the button can be used is set through
// HintButton_Enable.
void RightButtonsCanvas::SetHintsCounter(int hints) {
    buttons_->HintsCounter = hints;
    ShowHintsLeft();
}

}  // namespace jw
