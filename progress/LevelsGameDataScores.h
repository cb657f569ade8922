#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "progress/LevelsScoresLoader.h"

namespace jw {

// The results of every level for the selection screens, the progress displays and the leaderboard sums. It
// loads as soon as it is created, so the other components of its screen find `Scores` ready before their
// first frame, and it creates the file with empty results on the game's first start. The engine keeps the
// newest instance (`InstanceOf`).
class LevelsGameDataScores : public Component {
  public:
    static constexpr std::string_view SAVE_FILE = ScoresFile::SAVE_FILE;

    void Awake() override;
    void OnDestroy() override;

    const std::filesystem::path& filename() const { return Loader().filename(); }
    JadewellGameData& Scores() { return Loader().Scores; }

    // In the mode the road is in: a tournament list loads nothing.
    void LoadDataFromFile();
    bool CreatGameDataEmptyFile() { return Loader().CreatGameDataEmptyFile(); }

    static std::string Zip(std::string_view json);
    static std::string UnZip(std::string_view text);

  private:
    LevelsScoresLoader& Loader() const;

    mutable std::optional<LevelsScoresLoader> loader_;
};

}  // namespace jw
