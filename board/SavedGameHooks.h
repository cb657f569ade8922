#pragma once

#include "board/PairMatch.h"

namespace jw {

// The board's calls into the saved game. The board decides when each applies (normal mode, no speed play);
// the saved game builds its records from the board's tiles (names and positions in placing order, removed
// tiles at the places they were removed from).
class SavedGameHooks {
  public:
    virtual ~SavedGameHooks() = default;
    // A pair was removed.
    virtual void SaveTheGame(const PairMatch& pair) = 0;
    // A pair was taken back; its tiles are on the board again.
    virtual void RemoveLastPair(const PairMatch& pair) = 0;
    // The tiles were dealt.
    virtual void UpdateData() = 0;
    // The game ended: no saved game any more.
    virtual void DeleteFile() = 0;
    // Empties the removed pairs the saved game keeps in memory.
    virtual void ClearDeletedTiles() = 0;
};

}  // namespace jw
