#pragma once

namespace jw {

// The game screen's dialog for a cleared board, which the board controller opens once the last pair is
// gone; it finds it with `engine().FindComponent<PuzzleClearedDialog>()`.
class PuzzleClearedDialog {
  public:
    virtual void ShowDialog() = 0;

  protected:
    ~PuzzleClearedDialog() = default;
};

}  // namespace jw
