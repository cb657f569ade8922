/*
 * Works out what a cleared puzzle earns without storing any of it. Stars and the three-star count
 * come first, then the mode decides between the tournament scores and the saved game with its new
 * best.
 */
#include "progress/PuzzleOutcome.h"

#include "progress/EndOfPuzzle.h"
#include "progress/ScoreRules.h"

namespace jw {

namespace {

// The longest normal-play time that counts as a three-star game.
constexpr int kThreeStarSeconds = 300;

}  // namespace

PuzzleOutcome JudgeFinishedPuzzle(const FinishedPuzzle& puzzle) {
    PuzzleOutcome outcome;
    outcome.stars = StarsForTime(puzzle.seconds, puzzle.speedPlay);
    // Four-star clears count too, as 300 seconds takes in their limit of 240. The mode is not
    // checked yet, so a tournament clear counts as well.
    if (!puzzle.speedPlay && puzzle.seconds <= kThreeStarSeconds) {
        outcome.threeStarGames = puzzle.threeStarGames + 1;
        outcome.milestone = ThreeStarMilestone(*outcome.threeStarGames);
    }
    if (puzzle.mode == GameModes::weeklytournament) {
        if (std::optional<std::string> improved =
                ImprovedTournamentScores(puzzle.tournamentScores, puzzle.level, puzzle.seconds))
            outcome.tournament = TournamentScores{*improved, WeeklyPoints(*improved)};
        return outcome;
    }
    outcome.endsSavedGame = true;
    if (BeatsStoredBest(puzzle.seconds, puzzle.storedBestSeconds))
        outcome.newBest =
            LevelData{puzzle.level, puzzle.chapter, puzzle.seconds, puzzle.clockText, outcome.stars};
    return outcome;
}

}  // namespace jw
