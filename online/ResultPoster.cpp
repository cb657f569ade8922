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
    if (CloudModule* cloud = CloudModule::Instance()) {
        cloud->SetIsLeaderBoardUpdating(false);
        cloud->SetProcessCompleted(false);
    }
}

void ResultPoster::ReportFailedUpdate(GameModes mode) {
    CloudModule* cloud = CloudModule::Instance();
    if (!cloud || !cloud->IsLeaderBoardUpdating() || !cloud->ProcessCompleted()) return;
    cloud->SetIsLeaderBoardUpdating(false);
    if (cloud->IsLeaderBoardUpdate()) return;
    const char* alert = mode == GameModes::weeklytournament ? "updateweeklytournamentconnectionerror"
                                                            : "updateleaderboardconnectionerror";
    DebugLog(std::string("The leaderboard update failed: ") + alert);
    if (sayAlert_) sayAlert_(Localization::getLocalizedString(alert));
}

void ResultPoster::PostTournamentScores(const TournamentScores& week) {
    CloudModule* cloud = CloudModule::Instance();
    if (!engine_.session().Get<OnlineSession>().IsCloudLogged || !cloud) return;
    const bool needLogin = !cloud->LoginMod->IsSessionValid();
    cloud->LoginMod->checkVersionLeaderboard(
        week.points < 1 ? CloudState::UPDATE_USER_TOURNAMENT_DATA
                        : CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
        {.lastTournamentPlayed = engine_.session().Get<TournamentWeek>().LastTournamentPlayed,
         .tournamentScores = week.scores,
         .weeklyPoints = week.points,
         .weeklyLeaderboard = OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT},
        needLogin);
}

void ResultPoster::PostLeaderboardPoints(const PuzzleChoice& puzzle) {
    CloudModule* cloud = CloudModule::Instance();
    const OnlineSession& session = engine_.session().Get<OnlineSession>();
    if (engine_.session().Get<Road>().speedPlay || !session.IsCloudLogged || !cloud) return;
    if (session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT < 0) return;
    LevelsScoresLoader scores(engine_.dataFolder(), engine_.packed());
    scores.LoadDataFromFile(puzzle.mode);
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
    if (cloud->LoginMod->IsSessionValid())
        cloud->UpdateLeaderBoardManhjongAndChapter(points);
    else
        cloud->UpdateEntitytokenAndUpdateLeaderBoardManhjongAndChapter(points);
}

}  // namespace jw
