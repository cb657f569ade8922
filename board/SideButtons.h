#pragma once

namespace jw {

// What the board asks of the game screen's side buttons: the hints given, whether undo and redo can be
// pressed, and the timed reshuffle a board without a free pair starts. The screen's side-button component
// answers; the board finds it with `engine().FindComponent<SideButtons>()`.
class SideButtons {
  public:
    virtual int HintsCounter() const = 0;
    virtual void SetHintsCounter(int hints) = 0;
    virtual void UndoButton_Enable(bool flag) = 0;
    virtual void RedoButton_Enable(bool flag) = 0;
    virtual void ReshuffleButton_Pressed() = 0;

  protected:
    ~SideButtons() = default;
};

}  // namespace jw
