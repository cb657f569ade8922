/*
 * Takes a press on a leaderboard button through login, row request and screen change. Start
 * settles which board and statistic the button stands for; OnClick asks for the rows at once or
 * starts a silent login first. The answers come back as flags on the shared CloudModule, which
 * Update polls, so those flags are cleared before the button is used. Rows that arrive lead to the
 * board screen after a short delay, a failed request shows the alert, and a login without valid
 * data or an unknown board version opens the login dialogs.
 */
#include "online/leaderboards/LeaderboardButtonController.h"

#include "board/GameLook.h"
#include "board/MahjongGameController.h"
#include "board/Road.h"
#include "localization/Localization.h"
#include "online/CloudModule.h"
#include "online/dialogs/AlertScript.h"
#include "online/dialogs/CloudConnect.h"
#include "online/leaderboards/LeaderboardRows.h"
#include "online/leaderboards/OnlineNavigation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"

namespace jw {

namespace {

// The leaderboard screen opens this long after the rows have come.
constexpr float kOpenBoardSeconds = 1.0f;

}  // namespace

void LeaderboardButtonController::Awake() {
    // Speed play has no leaderboards.
    if (MahjongGameController::bHorseshoeMahjong) {
        gameObject().Destroy();
        return;
    }
    GamePlay::IsRequestingLeaderBoard = false;
    ClearRequestFlags();
    alertCloudScriptObj = engine().FindComponent<CloudConnect>();
    alertScriptObj = engine().FindComponent<AlertScript>();
    if (alertScriptObj) alertScriptObj->setTextAlert(Localization::getLocalizedString("connectionerror"));
}

void LeaderboardButtonController::Start() {
    ClearRequestFlags();
    if (leaderboardType == LeaderboardType::chapter1tournament) {
        const int chapter = engine().session().Get<Road>().puzzle.chapter;
        // chapter1tournament stands for whichever chapter is being played. This needs the chapter
        // values to follow each other in the enum: chapter 3 gives chapter1tournament + 2.
        leaderboardType =
            static_cast<LeaderboardType>(static_cast<int>(LeaderboardType::chapter1tournament) + chapter - 1);
        const std::string caption = Localization::getLocalizedString(ChapterTitleKey(chapter));
        if (buttonText) buttonText->text = caption;
        if (auto* tooltip = gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(caption);
        GamePlay::leaderboardType = leaderboardType;
        LeaderboardName = StatisticOf(leaderboardType, chapter);
    } else if (!IsChapterBoard(leaderboardType)) {
        GamePlay::leaderboardType = leaderboardType;
        LeaderboardName = StatisticOf(leaderboardType, 1);
    }
}

// The flags belong to the shared module, so results left by an earlier request would otherwise be
// read by Update as this button's own.
void LeaderboardButtonController::ClearRequestFlags() {
    CloudModule* cloud = CloudModule::Instance();
    cloud->SetProcessCompleted(false);
    cloud->SetIsLeaderBoardRequestCompleted(false);
    cloud->SetIsLeaderBoardRequesting(false);
    cloud->SetIsLeaderBoardRequestSuccessFull(false);
}

void LeaderboardButtonController::OnClick() {
    // Start gives no statistic name to a chapter board other than chapter1tournament. While the
    // name is empty there is nothing to request, and the press opens the board screen directly.
    if (LeaderboardName.empty()) {
        GamePlay::leaderboardType = leaderboardType;
        gotoSceneLeaderBoardTournament();
        return;
    }
    // A second press while the first is under way is ignored.
    if (GamePlay::IsRequestingLeaderBoard) return;
    GamePlay::IsRequestingLeaderBoard = true;
    // Cleared before the login starts, so Update cannot take the end of an earlier login for this
    // one.
    CloudModule::Instance()->SetProcessCompleted(false);
    showDialog = false;
    gotoScene = false;
    // Armed again by each press that gets this far, so Update shows the alert once per failure and
    // not on every frame.
    showAlert = true;
    if (GamePlay::IsCloudLogged) {
        checkToGoLeaderBoards();
        return;
    }
    awaitingLogin_ = true;
    CloudModule::Instance()->SilentMahjongLeaderboardsCloudLogin();
}

void LeaderboardButtonController::checkToGoLeaderBoards() {
    GamePlay::leaderboardType = leaderboardType;
    bool prior = false;
    // Chapter boards, and other types without a case below, use the chapter version.
    int version = GamePlay::CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT;
    switch (leaderboardType) {
        case LeaderboardType::jadewell: version = GamePlay::CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT; break;
        case LeaderboardType::weeklytournament:
            version = GamePlay::CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT;
            break;
        case LeaderboardType::priorweeklytournament:
            version = GamePlay::PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT;
            prior = true;
            break;
        default: break;
    }
    // Version 0 counts as known; only a negative one leads to the dialogs.
    if (version >= 0) {
        GamePlay::IsRequestingLeaderBoard = true;
        CloudModule::Instance()->GetLeaderBoardSelected(CloudState::GET_LEADERBOARD_SELECTED, version,
                                                        LeaderboardName, prior);
        return;
    }
    // The board's version was never fetched: logging in through the dialogs fetches it.
    GamePlay::IsRequestingLeaderBoard = false;
    OpenDialogs();
}

void LeaderboardButtonController::OpenDialogs() {
    if (alertCloudScriptObj) alertCloudScriptObj->ShowDialog(LeaderboardName);
}

void LeaderboardButtonController::Update(float) {
    CloudModule* cloud = CloudModule::Instance();
    if (cloud->IsLeaderBoardRequesting()) {
        if (!cloud->IsLeaderBoardRequestCompleted()) return;
        if (cloud->IsLeaderBoardRequestSuccessFull()) {
            // The success flag can stay up for many frames; gotoScene makes sure the move is
            // scheduled only once.
            if (!gotoScene && GamePlay::IsRequestingLeaderBoard) {
                gotoScene = true;
                Invoke(kOpenBoardSeconds, [this] { gotoSceneLeaderBoardTournament(); });
            }
        } else if (showAlert) {
            showAlert = false;
            GamePlay::IsRequestingLeaderBoard = false;
            if (alertScriptObj) {
                alertScriptObj->setTextAlert(Localization::getLocalizedString("leaderboardconnectionerror"));
                alertScriptObj->ShowAlert();
            }
        }
        return;
    }
    if (!awaitingLogin_ || !cloud->ProcessCompleted()) return;
    // Cleared first, so the end of a login is handled once, whichever branch follows.
    awaitingLogin_ = false;
    if (!cloud->IsValidData()) {
        if (showDialog) return;
        cloud->SetProcessCompleted(false);
        showDialog = true;
        GamePlay::IsRequestingLeaderBoard = false;
        OpenDialogs();
    } else if (!gotoScene) {
        GamePlay::IsRequestingLeaderBoard = false;
        cloud->SetProcessCompleted(false);
        checkToGoLeaderBoards();
    }
}

void LeaderboardButtonController::gotoSceneLeaderBoardTournament() {
    // The session's game type picks the screen, not the button's board type. The chosen board
    // travels in GamePlay::leaderboardType, which both paths to this call set beforehand.
    FadeToOnlineScreen(engine(), BoardScreenOf(engine().session().Get<GameLook>().gameType));
}

}  // namespace jw
