/*
 * Takes a press on the weekly tournament through a login check or data refresh to the tournament's
 * level list. OnClick starts the cloud operation and Update waits for ProcessCompleted, then opens
 * the list if the data are valid or the account dialogs if not. The chosen mode travels to the
 * next screen in the session's Road.
 */
#include "screens/leaderboards/WeeklyTournamentButtonController.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "localization/Localization.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/LeaderboardRows.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Tooltip.h"
#include "screens/account/AlertScript.h"
#include "screens/account/CloudConnect.h"
#include "screens/leaderboards/OnlineNavigation.h"

namespace jw {

namespace {

// The list opens this long after the tournament's data have come.
constexpr float kOpenListSeconds = 1.0f;

}  // namespace

void WeeklyTournamentButtonController::Awake() {
    CloudModule& cloud = CloudModule::Of(engine());
    // Both flags are lowered so that the result of an operation finished before this screen is not
    // taken for that of a press.
    cloud.SetIsValidData(false);
    cloud.SetProcessCompleted(false);
    alertCloudScriptObj = engine().FindComponent<CloudConnect>();
    alertScriptObj = engine().FindComponent<AlertScript>();
    if (alertScriptObj)
        alertScriptObj->setTextAlert(Localization::getLocalizedString(engine(), "connectionerror"));
}

void WeeklyTournamentButtonController::Start() {
    tooltip_PlayButton = Localization::getLocalizedString(engine(), "ttbWeeklyButton");
    if (auto* tooltip = gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(tooltip_PlayButton);
}

void WeeklyTournamentButtonController::OnClick() {
    pressed_ = true;
    showAlert = true;
    showDialog = false;
    engine().session().Get<Road>().puzzle.mode = GameModes::weeklytournament;
    engine().session().Get<Road>().speedPlay = false;
    CloudModule& cloud = CloudModule::Of(engine());
    // A logged-in player with a session that still holds needs only fresh title data; anyone else
    // goes through the connection check first.
    if (engine().session().Get<OnlineSession>().IsCloudLogged && cloud.LoginMod->IsSessionValid())
        cloud.GetUserTitleData();
    else
        cloud.checkIsCloudConnected();
}

void WeeklyTournamentButtonController::Update(float) {
    CloudModule& cloud = CloudModule::Of(engine());
    if (!pressed_ || !cloud.ProcessCompleted()) return;
    if (cloud.IsValidData()) {
        // gotoScene is not lowered again in this class, so the list is scheduled once although the
        // flags stay up.
        if (gotoScene) return;
        gotoScene = true;
        Invoke(kOpenListSeconds, [this] { gotoSceneTournament(); });
    } else if (!showDialog) {
        // Consumes the outcome, so the dialogs open once per press and Update waits for the next
        // completion.
        cloud.SetProcessCompleted(false);
        showDialog = true;
        if (alertCloudScriptObj) alertCloudScriptObj->ShowDialog("");
    }
}

void WeeklyTournamentButtonController::gotoSceneTournament() {
    // Written again on leaving, so the list opens in weekly mode even if the shared Road changed
    // during the delay.
    engine().session().Get<Road>().puzzle.mode = GameModes::weeklytournament;
    FadeToOnlineScreen(engine(), WeeklyListOf(engine().session().Get<GameLook>().gameType));
}

}  // namespace jw
