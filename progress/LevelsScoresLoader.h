#pragma once

#include <filesystem>

#include "board/GameModes.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoresFile.h"

namespace jw {

// What the results component of the selection screens, progress displays and leaderboard sums does: it loads
// every level's best result, and creates the file on first start. In tournament mode (`mode`) `Scores` is
// left alone.
class LevelsScoresLoader {
  public:
    // The level check's floors come from the layouts in `packedData`.
    LevelsScoresLoader(const DataFolder& folder, const PackedData& packedData)
        : file_(folder), shortestClears_(packedData) {}

    const std::filesystem::path& filename() const { return file_.Path(); }

    void LoadDataFromFile(GameModes mode);
    // The new record set is written without a level check, so until the next load the speed-play lists are
    // empty and readers check their length first.
    bool CreatGameDataEmptyFile();

    JadewellGameData Scores;

  private:
    ScoresFile file_;
    ShortestClears shortestClears_;
};

}  // namespace jw
