#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/PairMatch.h"
#include "board/PuzzleBuilder.h"
#include "board/SavedGameData.h"

namespace jw {

class MahjongBoard;

// The saved game's records of the board's tiles, in placing order, removed tiles at the places they left.
DTile RecordOf(const MahjongBoard& board, int tile);
std::vector<DTile> AllPuzzleTileRecords(const MahjongBoard& board);
DTPair RecordOf(const MahjongBoard& board, const PairMatch& pair);

// What a restored game hands to the other components: the hint counter, the clock and the removed pairs
// the saved game keeps in memory.
struct RestoredGame {
    PlacedPuzzle puzzle;
    int HintsCounter = 0;
    int TimeSeconds = 0;
    std::vector<DTPair> DeletedTiles;
    // There are pairs to undo.
    bool undoUsable = false;
};

// `SavedGamePuzzle`: the board as it was saved. Every record takes the tile of the set with exactly its
// name (a record whose name no tile bears places nothing), the tiles stand in set order, the saved pairs
// leave the board, and the undo history holds them with the file's last pair as the most recent. Pairs
// whose places no placed tile occupies are left out of the history.
RestoredGame SavedGamePuzzle(const SavedPuzzleGameData& record, Styles style,
                             std::span<const std::string> tileSet, MahjongBoard& board,
                             PuzzleBuilder& builder);

}  // namespace jw
