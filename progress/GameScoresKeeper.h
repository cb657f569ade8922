#pragma once

#include <filesystem>

#include "board/Road.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoresFile.h"

namespace jw {

// What the game screen's scores component does: it loads the best time of the level about to be played and,
// when the puzzle is cleared, stores a strictly better time. Speed play is the board controller's flag,
// passed in by the component. In tournament mode this store is neither read nor written.
class GameScoresKeeper {
  public:
    // The component schedules LoadDataFromFile this long after its screen starts.
    static constexpr float LOAD_DELAY_SECONDS = 0.5f;

    // The level check's floors come from the layouts in `packedData`.
    GameScoresKeeper(const DataFolder& folder, const PackedData& packedData)
        : file_(folder), shortestClears_(packedData) {}

    const std::filesystem::path& filename() const { return file_.Path(); }

    // The best time of the level `puzzle` names; a tournament puzzle reads nothing.
    void LoadDataFromFile(const PuzzleChoice& puzzle, bool speedPlay);
    // True only when the result was a new best and was written; an equal time is not a new best, and a
    // tournament result (`mode`) is never stored here.
    bool SaveGameScores(const LevelData& levelScores, GameModes mode, bool speedPlay);

    JadewellGameData ScoresGameData;
    // Not updated after a store: every new game screen loads it afresh.
    int _previousScoreSeconds = 0;

  private:
    LevelData* RecordFor(const LevelData& levelScores, bool speedPlay);

    ScoresFile file_;
    ShortestClears shortestClears_;
};

}  // namespace jw
