/*
 * Turns one press into a chain of asynchronous cloud steps: a quiet login if needed, a fetch of
 * the board, then a fade to the leaderboard screen. OnClick starts the chain, and Update polls the
 * CloudModule flags to start the next step or fall back to a dialog or alert. Start has to run
 * before a press, since it derives the statistic name that the fetch asks for. The request flags
 * live in the shared session and cloud module, so they are lowered before they are read for a new
 * press.
 */
#include "screens/leaderboards/LeaderboardButtonController.h"

#include "board/GameLook.h"
#include "board/Road.h"
#include "localization/Localization.h"
#include "online/CloudModule.h"
#include "online/LeaderboardRows.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "screens/account/AlertScript.h"
#include "screens/account/CloudConnect.h"
#include "screens/leaderboards/OnlineNavigation.h"

namespace jw {

namespace {

// The leaderboard screen opens this long after the rows have come.
constexpr float kOpenBoardSeconds = 1.0f;

}  // namespace

void LeaderboardButtonController::Awake() {
    // Speed play has no leaderboards.
    if (engine().session().Get<Road>().speedPlay) {
        gameObject().Destroy();
        return;
    }
    // A successful fetch leaves this session flag raised, and OnClick ignores presses while it is
    // up, so a newly created button lowers it.
    engine().session().Get<OnlineSession>().IsRequestingLeaderBoard = false;
    ClearRequestFlags();
    alertCloudScriptObj = engine().FindComponent<CloudConnect>();
    alertScriptObj = engine().FindComponent<AlertScript>();
    if (alertScriptObj)
        alertScriptObj->setTextAlert(Localization::getLocalizedString(engine(), "connectionerror"));
}

void LeaderboardButtonController::Start() {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    ClearRequestFlags();
    if (leaderboardType == LeaderboardType::chapter1tournament) {
        const int chapter = engine().session().Get<Road>().puzzle.chapter;
        // Relies on the chapter boards being consecutive enum values: with chapter 3 selected,
        // chapter1tournament + 3 - 1 gives the third one.
        leaderboardType =
            static_cast<LeaderboardType>(static_cast<int>(LeaderboardType::chapter1tournament) + chapter - 1);
        const std::string caption = Localization::getLocalizedString(engine(), ChapterTitleKey(chapter));
        if (buttonText) buttonText->text = caption;
        if (auto* tooltip = gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(caption);
        session.leaderboardType = leaderboardType;
        LeaderboardName = StatisticOf(leaderboardType, chapter);
    } else if (!IsChapterBoard(leaderboardType)) {
        // Another chapter board skips both branches and keeps its LeaderboardName as it was.
        session.leaderboardType = leaderboardType;
        LeaderboardName = StatisticOf(leaderboardType, 1);
    }
}

// Update trusts these flags without knowing which request raised them, so leftovers from an
// earlier one would pass for the outcome of this button's press.
void LeaderboardButtonController::ClearRequestFlags() {
    CloudModule& cloud = CloudModule::Of(engine());
    cloud.SetProcessCompleted(false);
    cloud.SetIsLeaderBoardRequestCompleted(false);
    cloud.SetIsLeaderBoardRequesting(false);
    cloud.SetIsLeaderBoardRequestSuccessFull(false);
}

void LeaderboardButtonController::OnClick() {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    // Without a statistic name there is nothing to fetch, so the screen opens at once and no
    // request is marked as under way.
    if (LeaderboardName.empty()) {
        session.leaderboardType = leaderboardType;
        gotoSceneLeaderBoardTournament();
        return;
    }
    // A second press while the first is under way is ignored.
    if (session.IsRequestingLeaderBoard) return;
    session.IsRequestingLeaderBoard = true;
    // Lowered before the login starts, or Update could take the end of an earlier operation for
    // the end of this one.
    CloudModule::Of(engine()).SetProcessCompleted(false);
    showDialog = false;
    gotoScene = false;
    showAlert = true;
    if (session.IsCloudLogged) {
        checkToGoLeaderBoards();
        return;
    }
    awaitingLogin_ = true;
    CloudModule::Of(engine()).SilentMahjongLeaderboardsCloudLogin();
}

void LeaderboardButtonController::checkToGoLeaderBoards() {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    session.leaderboardType = leaderboardType;
    bool prior = false;
    // The chapter boards share one version, which stays in place unless a case below replaces it.
    int version = session.CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT;
    switch (leaderboardType) {
        case LeaderboardType::jadewell: version = session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT; break;
        case LeaderboardType::weeklytournament:
            version = session.CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT;
            break;
        case LeaderboardType::priorweeklytournament:
            version = session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT;
            prior = true;
            break;
        default: break;
    }
    if (version >= 0) {
        // Raised again because Update lowers it before calling here after a login; without it
        // Update would not open the screen.
        session.IsRequestingLeaderBoard = true;
        CloudModule::Of(engine()).GetLeaderBoardSelected(
            {.version = version, .leaderboard = LeaderboardName, .prior = prior});
        return;
    }
    // The board's version was never fetched: logging in through the dialogs fetches it.
    session.IsRequestingLeaderBoard = false;
    OpenDialogs();
}

void LeaderboardButtonController::OpenDialogs() {
    if (alertCloudScriptObj) alertCloudScriptObj->ShowDialog(LeaderboardName);
}

void LeaderboardButtonController::Update(float) {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    CloudModule& cloud = CloudModule::Of(engine());
    // A fetch is looked at before a login, and while its flag is up the login part below is not
    // reached.
    if (cloud.IsLeaderBoardRequesting()) {
        if (!cloud.IsLeaderBoardRequestCompleted()) return;
        if (cloud.IsLeaderBoardRequestSuccessFull()) {
            // The cloud flags stay up after success and this runs each frame, so gotoScene keeps
            // the fade from being scheduled again during the delay.
            if (!gotoScene && session.IsRequestingLeaderBoard) {
                gotoScene = true;
                Invoke(kOpenBoardSeconds, [this] { gotoSceneLeaderBoardTournament(); });
            }
        } else if (showAlert) {
            // Shows the alert once per press: the failed state is seen again on later frames, and
            // OnClick re-arms showAlert.
            showAlert = false;
            session.IsRequestingLeaderBoard = false;
            if (alertScriptObj) {
                alertScriptObj->setTextAlert(
                    Localization::getLocalizedString(engine(), "leaderboardconnectionerror"));
                alertScriptObj->ShowAlert();
            }
        }
        return;
    }
    if (!awaitingLogin_ || !cloud.ProcessCompleted()) return;
    awaitingLogin_ = false;
    // The login ended without usable data: the outcome is consumed, the button accepts presses
    // again and the account dialogs take over.
    if (!cloud.IsValidData()) {
        if (showDialog) return;
        cloud.SetProcessCompleted(false);
        showDialog = true;
        session.IsRequestingLeaderBoard = false;
        OpenDialogs();
    } else if (!gotoScene) {
        // checkToGoLeaderBoards raises this again if it can fetch; if the version is unknown it
        // stays down and the dialogs open.
        session.IsRequestingLeaderBoard = false;
        cloud.SetProcessCompleted(false);
        checkToGoLeaderBoards();
    }
}

void LeaderboardButtonController::gotoSceneLeaderBoardTournament() {
    FadeToOnlineScreen(engine(), BoardScreenOf(engine().session().Get<GameLook>().gameType));
}

}  // namespace jw
