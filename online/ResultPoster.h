#pragma once

#include <functional>
#include <string>

#include "board/GameModes.h"

namespace jw {

class CloudModule;
class Engine;
struct PuzzleChoice;
struct TournamentScores;

// The end-of-puzzle dialog's half online: for a logged-in player a better tournament time updates the
// week's scores and board, and a new best the summed points of all levels and of the chapter. It watches
// the update it started, and has the screen say the connection alert when that update fails.
class ResultPoster {
  public:
    // `sayAlert` shows the screen's alert with a localized text.
    using SayAlert = std::function<void(const std::string& text)>;
    ResultPoster(Engine& engine, CloudModule& cloud, SayAlert sayAlert)
        : engine_(engine), cloud_(cloud), sayAlert_(std::move(sayAlert)) {}

    // When the dialog starts: forgets the outcome of an earlier update.
    void Start();
    void PostTournamentScores(const TournamentScores& week);
    void PostLeaderboardPoints(const PuzzleChoice& puzzle);
    // Each frame: once the update has ended, a failure is said in the tournament's words in `mode`
    // weeklytournament, in the leaderboards' otherwise.
    void ReportFailedUpdate(GameModes mode);

  private:
    Engine& engine_;
    // The façade outlives the screen whose dialog owns this poster.
    CloudModule& cloud_;
    SayAlert sayAlert_;
};

}  // namespace jw
