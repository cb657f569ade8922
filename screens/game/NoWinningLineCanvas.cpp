/*
 * Shows or hides a notice each frame, depending on whether the running board has been judged
 * impossible to clear. WantsNotice() makes that decision and Update() applies it, while the three
 * buttons undo pairs, reshuffle or dismiss. A dismissal is tied to the board's position version,
 * so it lapses once that version changes.
 */
#include "screens/game/NoWinningLineCanvas.h"

#include "board/SettingsKeys.h"
#include "board/SideButtons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

void NoWinningLineCanvas::Awake() {
    if (Notice) Notice->SetActive(false);
}

bool NoWinningLineCanvas::WantsNotice() const {
    MahjongGameController* controller = MahjongGameController::Running(engine());
    if (!controller || !controller->started() || !controller->play().Playing()) return false;
    if (engine().settings().Get(setting::NoWinningLineOn) != 1) return false;
    const MahjongBoard& board = controller->board();
    if (board.showWin() || board.Model().OnBoardCount() == 0 || !board.Model().anyOpenTileHasAnOpenMatch2d())
        return false;
    if (dismissed_ && dismissedVersion_ == board.PositionVersion()) return false;
    const PositionVerdict* verdict = controller->CurrentVerdict();
    // With no verdict yet, or an undecided one, the notice stays hidden: only a decided "not
    // solvable" brings it up.
    return verdict && verdict->decided && !verdict->solvable;
}

void NoWinningLineCanvas::Update(float) {
    if (!Notice) return;
    const bool wanted = WantsNotice();
    // Going on only when the state flips means the undo button is set once, as the notice opens.
    // The controller used below cannot be null, since WantsNotice() has just found it.
    if (wanted == Notice->activeSelf()) return;
    Notice->SetActive(wanted);
    if (wanted && UndoButton)
        UndoButton->SetInteractable(!MahjongGameController::Running(engine())->board().UndoMatches().Empty());
}

void NoWinningLineCanvas::Hide() {
    if (Notice) Notice->SetActive(false);
}

void NoWinningLineCanvas::UndoButton_Pressed() {
    MahjongGameController* controller = MahjongGameController::Running(engine());
    if (!controller) return;
    MahjongBoard& board = controller->board();
    // Back pair by pair until the board can be cleared again; a lost board with no pair to undo offers the
    // reshuffle instead.
    while (!board.UndoMatches().Empty()) {
        board.UndoMovement();
        // The verdict is asked for anew after each undo, because the loop must know about this
        // very position before going on. If the board was lost two pairs ago, the first undo still
        // gives unsolvable and the second ends the loop.
        if (controller->VerdictNow().solvable) break;
    }
    Hide();
}

void NoWinningLineCanvas::ReshuffleButton_Pressed() {
    Hide();
    dismissed_ = false;
    if (SideButtons* buttons = engine().FindComponent<SideButtons>()) buttons->ReshuffleButton_Pressed();
}

void NoWinningLineCanvas::CloseButton_Pressed() {
    if (const MahjongGameController* controller = MahjongGameController::Running(engine())) {
        dismissed_ = true;
        dismissedVersion_ = controller->board().PositionVersion();
    }
    Hide();
}

}  // namespace jw
