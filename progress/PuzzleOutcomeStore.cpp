/*
 * Carries a judged outcome into the settings, the session, the saved-game file and the results
 * store. Each part is written only when the outcome holds it, and the result speaks for the new
 * best alone.
 */
#include "progress/PuzzleOutcomeStore.h"

#include "board/Road.h"
#include "board/SaveTheGameModule.h"
#include "board/SettingsKeys.h"
#include "board/TournamentWeek.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/GameScores.h"
#include "progress/PuzzleOutcome.h"

namespace jw {

namespace {

void CountThreeStarGame(Engine& engine, int count) {
    // The count is the new total, not a step to add, so storing one outcome twice does not count
    // it twice.
    engine.settings().Set(setting::totalGamesWithThreeStars, count);
    engine.settings().Save();
}

void StoreTournamentScores(Engine& engine, const TournamentScores& week) {
    engine.session().Get<TournamentWeek>().PlayerTournamentScores = week.scores;
    DebugLog("Tournament scores: " + week.scores + " (" + std::to_string(week.points) + " points)");
}

}  // namespace

bool StorePuzzleOutcome(Engine& engine, GameScores* scores, const PuzzleChoice& puzzle,
                        const PuzzleOutcome& outcome) {
    if (outcome.threeStarGames) CountThreeStarGame(engine, *outcome.threeStarGames);
    if (outcome.tournament) StoreTournamentScores(engine, *outcome.tournament);
    // A tournament outcome stops here, before the saved game is deleted.
    if (!outcome.endsSavedGame) return false;
    DeleteSavedGame(engine, puzzle);
    // A missing store or a failed write gives false, though the steps above are already done.
    return outcome.newBest && scores && scores->SaveGameScores(*outcome.newBest);
}

void DeleteSavedGame(Engine& engine, const PuzzleChoice& puzzle) {
    const bool speedPlay = engine.session().Get<Road>().speedPlay;
    // The module is a temporary that ends with this statement, so its function may hold `puzzle`
    // by reference.
    SaveTheGameModule(engine.dataFolder().PathOf(SaveTheGameModule::SAVED_GAME_FILE), [&puzzle, speedPlay] {
        return SaveTheGameModule::RunningGame{speedPlay, 0, 0, puzzle};
    }).DeleteFile();
}

}  // namespace jw
