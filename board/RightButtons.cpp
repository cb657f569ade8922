#include "board/RightButtons.h"

#include "board/MahjongBoard.h"

namespace jw {

void RightButtons::UndoButton_Pressed(MahjongBoard& board) {
    board.UndoMovement();
}

bool RightButtons::HintButton_Pressed(MahjongBoard& board) {
    if (HintsLimit && HintsCounter >= N_HINTS) return false;
    // A press counts even when the board has no free pair to show.
    ++HintsCounter;
    board.GetHints();
    if (HintsCounter >= N_HINTS) hintButtonUsable_ = false;
    return true;
}

}  // namespace jw
