#pragma once

#include "board/SaveTheGameModule.h"
#include "board/SavedGameHooks.h"

namespace jw {

class MahjongBoard;

// Carries the board's saved-game calls to the saved-game module, with the records of the board's tiles as
// they lie at the moment of the call. The module itself decides whether the running game is saved at all.
class BoardSavedGame : public SavedGameHooks {
  public:
    explicit BoardSavedGame(SaveTheGameModule& module) : module_(module) {}

    // The board is created with these hooks, so it is attached once it exists.
    void Attach(const MahjongBoard& board) { board_ = &board; }

    void SaveTheGame(const PairMatch& pair) override;
    void RemoveLastPair(const PairMatch& pair) override;
    void UpdateData() override;
    void DeleteFile() override { module_.DeleteFile(); }
    void ClearDeletedTiles() override { module_.ClearDeletedTiles(); }

  private:
    SaveTheGameModule& module_;
    const MahjongBoard* board_ = nullptr;
};

}  // namespace jw
