#include "progress/ShortestClears.h"

#include "board/PuzzleFileChoice.h"
#include "board/PuzzleLayoutReader.h"
#include "board/TileSet.h"
#include "progress/ScoreRules.h"

namespace jw {

bool ShortestClears::IsReachable(int chapterId, int levelId, int seconds) const {
    // Most records of a store are empty (0): no layout is read for them.
    if (seconds <= 0) return false;
    // No layout holds more tiles than the tile set, so a time at or above the floor of a full set is
    // reachable on every level, and its layout need not be read: nearly every real result is such a time.
    if (seconds >= ShortestClearSeconds(TileSet::totaltiles)) return true;
    return seconds >= ShortestClearSeconds(TileCount(chapterId, levelId));
}

int ShortestClears::TileCount(int chapterId, int levelId) const {
    const std::string layout =
        ReadLayoutText(*packedData_, "PuzzleLayouts/" + getPuzzleString(chapterId, levelId));
    return static_cast<int>(PuzzleLayoutReader().ReadLayout(layout, TileSet::totaltiles).size());
}

}  // namespace jw
