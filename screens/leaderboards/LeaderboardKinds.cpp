/*
 * Makes the leaderboard components known to ComponentKinds by name, with the members and handlers
 * that can be bound to each.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/account/AlertScript.h"
#include "screens/flow/ComponentTables.h"
#include "screens/leaderboards/CanvasWeeklyLevels.h"
#include "screens/leaderboards/LeaderBoardController.h"
#include "screens/leaderboards/LeaderboardButtonController.h"
#include "screens/leaderboards/WeeklyTournamentButtonController.h"

namespace jw {

void RegisterLeaderboardKinds(ComponentKinds& kinds) {
    // LeaderboardName and the two dialog pointers are not registered, because Start derives the
    // name and Awake looks the dialogs up. buttonText is optional, and Start checks it for null
    // before writing the caption.
    kinds.Register<LeaderboardButtonController>("LeaderboardButtonController")
        .Field("leaderboardType", &LeaderboardButtonController::leaderboardType)
        .OptionalField("buttonText", &LeaderboardButtonController::buttonText)
        .Operation("OnClick", &LeaderboardButtonController::OnClick);
    // The three row fields are whole arrays of kLeaderboardRowsShown texts, each bound under a
    // single name. The fetched entries in lstEntries are run-time data and are not registered.
    kinds.Register<LeaderBoardController>("LeaderBoardController")
        .Field("TitleLeaderBoard", &LeaderBoardController::TitleLeaderBoard)
        .Field("TitleRank", &LeaderBoardController::TitleRank)
        .Field("TitleNames", &LeaderBoardController::TitleNames)
        .Field("TitleScore", &LeaderBoardController::TitleScore)
        .Field("TitleNameCol1", &LeaderBoardController::TitleNameCol1)
        .Field("titleScoreCol1", &LeaderBoardController::titleScoreCol1)
        .Field("TitleNameCol2", &LeaderBoardController::TitleNameCol2)
        .Field("titleScoreCol2", &LeaderBoardController::titleScoreCol2)
        .Field("panelCol2", &LeaderBoardController::panelCol2)
        .Field("backToScene", &LeaderBoardController::backToScene)
        .Operation("BackToScene", &LeaderBoardController::BackToScene);
    kinds.Register<CanvasWeeklyLevels>("CanvasWeeklyLevels")
        .Field("TitleTournament", &CanvasWeeklyLevels::TitleTournament)
        .Field("PriorWeeklyTournament", &CanvasWeeklyLevels::PriorWeeklyTournament)
        .Field("BackToChaptersScene", &CanvasWeeklyLevels::BackToChaptersScene)
        .Operation("BackToChaptersSceneButton_Pressed",
                   &CanvasWeeklyLevels::BackToChaptersSceneButton_Pressed);
    // Registers no fields: the component finds its dialogs in Awake and sets its tooltip in Start,
    // so only the press handler needs binding.
    kinds.Register<WeeklyTournamentButtonController>("WeeklyTournamentButtonController")
        .Operation("OnClick", &WeeklyTournamentButtonController::OnClick);
}

}  // namespace jw
