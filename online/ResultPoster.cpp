/*
 * Hands a finished puzzle's results to the cloud module and watches how the update ends. Start
 * clears the module's progress flags, a Post method begins an update, and ReportFailedUpdate polls
 * the same flags each frame. Without a logged-in player the Post methods do nothing, and whether
 * the login session is still valid decides how the update is sent.
 */
#include "online/ResultPoster.h"

#include <string>

#include "board/Road.h"
#include "board/TournamentWeek.h"
#include "localization/Localization.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/LevelsScoresLoader.h"
#include "progress/ProgressSum.h"
#include "progress/PuzzleOutcome.h"

namespace jw {

void ResultPoster::Start() {
    // ReportFailedUpdate acts only while both flags are set, so clearing them keeps a leftover
    // pair from raising an alert in this dialog.
    cloud_.SetIsLeaderBoardUpdating(false);
    cloud_.SetProcessCompleted(false);
}

void ResultPoster::ReportFailedUpdate(GameModes mode) {
    if (!cloud_.IsLeaderBoardUpdating() || !cloud_.ProcessCompleted()) return;
    // Cleared before anything is said, so the next frame returns at the check above and one
    // failure gives one alert.
    cloud_.SetIsLeaderBoardUpdating(false);
    if (cloud_.IsLeaderBoardUpdate()) return;
    const char* alert = mode == GameModes::weeklytournament ? "updateweeklytournamentconnectionerror"
                                                            : "updateleaderboardconnectionerror";
    DebugLog(std::string("The leaderboard update failed: ") + alert);
    if (sayAlert_) sayAlert_(Localization::getLocalizedString(engine_, alert));
}

void ResultPoster::PostTournamentScores(const TournamentScores& week) {
    if (!engine_.session().Get<OnlineSession>().IsCloudLogged) return;
    const bool needLogin = !cloud_.LoginMod->IsSessionValid();
    // A week with 0 points takes the state without the weekly board; from 1 point on the board is
    // updated too.
    cloud_.LoginMod->checkVersionLeaderboard(
        week.points < 1 ? CloudState::UPDATE_USER_TOURNAMENT_DATA
                        : CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
        {.lastTournamentPlayed = engine_.session().Get<TournamentWeek>().LastTournamentPlayed,
         .tournamentScores = week.scores,
         .weeklyPoints = week.points,
         .weeklyLeaderboard = OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT},
        needLogin);
}

void ResultPoster::PostLeaderboardPoints(const PuzzleChoice& puzzle) {
    const OnlineSession& session = engine_.session().Get<OnlineSession>();
    if (engine_.session().Get<Road>().speedPlay || !session.IsCloudLogged) return;
    if (session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT < 0) return;
    LevelsScoresLoader scores(engine_.dataFolder(), engine_.packed());
    // The sums come from the scores in the file, so a new best has to be saved before this call to
    // count.
    scores.LoadDataFromFile(puzzle.mode);
    // Chapters count from 1 in the puzzle and from 0 in ChapterProgress: chapter 3 is passed as 2.
    // An unknown chapter version leaves the sum at 0, and the check below then drops the overall
    // points as well.
    const int chapterSum =
        session.CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT < 0
            ? 0
            : static_cast<int>(ChapterProgress(scores.Scores, puzzle.chapter - 1, false).points);
    const int totalSum = static_cast<int>(TotalProgress(scores.Scores, false).points);
    if (chapterSum < 1 || totalSum < 1) return;
    const PointsUpdate points{
        .overallPoints = totalSum,
        .overallLeaderboard = OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT,
        .chapterPoints = chapterSum,
        .chapterLeaderboard = WithNumber(OnlineSession::CHAPTER_LEADERBOARD_TOURNAMENT, puzzle.chapter)};
    if (cloud_.LoginMod->IsSessionValid())
        cloud_.UpdateLeaderBoardManhjongAndChapter(points);
    else
        cloud_.UpdateEntitytokenAndUpdateLeaderBoardManhjongAndChapter(points);
}

}  // namespace jw
