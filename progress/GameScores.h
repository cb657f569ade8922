#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "progress/GameScoresKeeper.h"

namespace jw {

// The game screen's results store: half a second after the screen starts it loads the best time of the level
// being played, and when the puzzle is cleared it stores a strictly better one. The newest instance is the
// engine's (`InstanceOf<GameScores>`).
class GameScores : public Component {
  public:
    static constexpr std::string_view SAVE_FILE = ScoresFile::SAVE_FILE;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::filesystem::path& filename() const { return Keeper().filename(); }
    // A new record set until the file is loaded.
    JadewellGameData& ScoresGameData() { return Keeper().ScoresGameData; }
    int _previousScoreSeconds() const { return Keeper()._previousScoreSeconds; }

    // For the puzzle on the road, in the variant the board controller plays.
    void LoadDataFromFile();
    // True when the result was a new best and was written.
    bool SaveGameScores(const LevelData& levelScores);

    static std::string Zip(std::string_view json);
    static std::string UnZip(std::string_view text);

  private:
    GameScoresKeeper& Keeper() const;

    mutable std::optional<GameScoresKeeper> keeper_;
};

}  // namespace jw
