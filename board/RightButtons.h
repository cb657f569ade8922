#pragma once

#include "board/TimedReshuffle.h"

namespace jw {

class MahjongBoard;

// The logic of the side buttons (`RightButtonsCanvas`): undo, hint with its limit and the timed reshuffle.
// The screen binds the buttons to these operations and shows the state they leave.
class RightButtons {
  public:
    static constexpr int N_HINTS = 3;

    explicit RightButtons(bool hintsLimit) : HintsLimit(hintsLimit) {}

    // Screen setting: no hint once three have been given.
    const bool HintsLimit;
    // Hints given in this game; a restored game sets it from the file.
    int HintsCounter = 0;

    void UndoButton_Pressed(MahjongBoard& board);
    // Returns false when the limit refused the press (which then leaves the focus alone).
    bool HintButton_Pressed(MahjongBoard& board);
    void ReshuffleButton_Pressed() { reshuffle_.ReshuffleButton_Pressed(); }

    bool HintButtonUsable() const { return hintButtonUsable_; }
    void HintButton_Enable(bool flag) { hintButtonUsable_ = flag; }

    TimedReshuffle& Reshuffle() { return reshuffle_; }

  private:
    bool hintButtonUsable_ = true;
    TimedReshuffle reshuffle_;
};

}  // namespace jw
