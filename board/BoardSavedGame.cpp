/*
 * Passes tile records taken from the attached board at each call on to the module. board_ is null
 * until Attach, which must therefore come first.
 */
#include "board/BoardSavedGame.h"

#include "board/GameRestore.h"
#include "board/MahjongBoard.h"

namespace jw {

void BoardSavedGame::SaveTheGame(const PairMatch& pair) {
    module_.SaveTheGame(RecordOf(*board_, pair), AllPuzzleTileRecords(*board_));
}

void BoardSavedGame::RemoveLastPair(const PairMatch& pair) {
    module_.RemoveLastPair(RecordOf(*board_, pair), AllPuzzleTileRecords(*board_));
}

void BoardSavedGame::UpdateData() {
    module_.UpdateData(AllPuzzleTileRecords(*board_));
}

}  // namespace jw
