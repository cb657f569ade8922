#pragma once

#include "board/GameModes.h"

namespace jw {

class AlertScript;
class Engine;
struct PuzzleChoice;
struct TournamentScores;

// The end-of-puzzle dialog's half online: for a logged-in player a better tournament time updates the
// week's scores and board, and a new best the summed points of all levels and of the chapter. It watches
// the update it started, and shows the screen's connection alert when that update fails.
class ResultPoster {
  public:
    explicit ResultPoster(Engine& engine) : engine_(engine) {}

    // When the dialog starts: finds the screen's alert and forgets the outcome of an earlier update.
    void Start();
    void PostTournamentScores(const TournamentScores& week);
    void PostLeaderboardPoints(const PuzzleChoice& puzzle);
    // Each frame: once the update has ended, a failure is said in the tournament's words in `mode`
    // weeklytournament, in the leaderboards' otherwise.
    void ReportFailedUpdate(GameModes mode);

  private:
    Engine& engine_;
    AlertScript* alert_ = nullptr;
};

}  // namespace jw
