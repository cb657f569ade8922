/*
 * Connects polling screens to CloudLoginModule by copying the outcome of its requests into flags
 * held here. A typical operation lowers its own flags, calls the login module and then starts a
 * routine that runs until the module reports the end. Login waits also write their result to the
 * shared OnlineSession, while leaderboard waits leave it alone. A raised completion flag means
 * only that the work ended; success is read separately.
 */
#include "online/CloudModule.h"

#include "board/GameModes.h"
#include "online/CloudLoginModule.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace jw {

namespace {

std::string ResultText(bool result) {
    return result ? "True" : "False";
}

}  // namespace

CloudModule& CloudModule::Of(Engine& engine) {
    if (CloudModule* cloud = InstanceOf<CloudModule>(engine)) return *cloud;
    GameObject& object = engine.CreateObject("CloudModule");
    // The login module must be on the object before the façade wakes, because Awake looks it up
    // there and keeps the pointer.
    CloudLoginModule& login = object.AddComponent<CloudLoginModule>();
    CloudModule& cloud = object.AddComponent<CloudModule>();
    engine.AwakeNow(cloud);
    object.DontDestroyOnLoad();
    // An operation may start in the frame that makes the façade, before the module's first frame.
    login.LoadCredentials();
    return cloud;
}

void CloudModule::Awake() {
    // A façade that loses the claim leaves here with LoginMod still null.
    if (!ClaimInstanceFirstWins(this)) return;
    LoginMod = gameObject().GetComponent<CloudLoginModule>();
    LoginMod->ReportTo(*this);
}

CloudModule::~CloudModule() {
    ReleaseInstance(this);
}

void CloudModule::OnDestroy() {
    ReleaseInstance(this);
}

BackendClock::time_point CloudModule::EntityTokenExpiresIn() const {
    // Without a login module the earliest possible time is returned, so the token counts as long
    // expired.
    return LoginMod ? LoginMod->EntityTokenExpiresIn() : BackendClock::time_point::min();
}

void CloudModule::WaitForLogin(const char* name) {
    DebugLog(std::string(name) + ": waiting for the login process");
    // Returning false keeps the routine for another check; returning true ends it.
    StartRoutine([this](float) {
        if (!LoginMod->LoginProcesComplete()) return false;
        // One login result goes to both _dataValid and the session, and both are set before
        // _processCompleted tells pollers to look.
        engine().session().Get<OnlineSession>().IsCloudLogged = _dataValid = LoginMod->LoginSuccesful();
        _processCompleted = true;
        DebugLog("Login Process Done! Result " + ResultText(_dataValid));
        return true;
    });
}

void CloudModule::AfterCheckData() {
    WaitForLogin("AfterCheckData");
}

void CloudModule::GetCurrentWeeklyTournament() {
    WaitForLogin("GetCurrentWeeklyTournament");
}

void CloudModule::GetUpdateLeaderBoards() {
    DebugLog("GetUpdateLeaderBoards: waiting for the leaderboard update");
    StartRoutine([this](float) {
        if (!LoginMod->IsLeaderBoardUpdateCompleted()) return false;
        // A failed update completes too. Its result is only logged here; IsLeaderBoardUpdate reads
        // it from the module.
        _processCompleted = true;
        DebugLog("Update Leaderboard Process Done! Result " +
                 ResultText(LoginMod->IsLeaderBoardUpdateSuccessFull()));
        return true;
    });
}

void CloudModule::WaitLeaderBoardSelected() {
    DebugLog("GetLeaderBoardSelected: waiting for the leaderboard");
    StartRoutine([this](float) {
        if (!LoginMod->IsLeaderBoardRequestCompleted()) return false;
        // _requestingleaderboard stays raised after this; SetIsLeaderBoardRequesting lowers it.
        _leaderboardcompleted = true;
        _leaderboardsuccessfull = LoginMod->IsLeaderBoardRequestSuccessFull();
        DebugLog("LeaderBoard Request Process Done! Result " + ResultText(_leaderboardsuccessfull));
        return true;
    });
}

void CloudModule::checkIsCloudConnected() {
    _processCompleted = false;
    _dataValid = false;
    LoginMod->CheckIsDataValid(false);
    AfterCheckData();
}

void CloudModule::SilentMahjongLeaderboardsCloudLogin() {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    _processCompleted = false;
    // A session that is logged in with version 0 or higher needs no login and completes at once;
    // with version -1 it logs in again, provided both credentials are stored.
    const bool versionsWanted = !session.IsCloudLogged || session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT < 0;
    if (versionsWanted && !LoginMod->Cloud_Email.empty() && !LoginMod->Cloud_Password.empty()) {
        LoginMod->CheckIsDataValid(true);
        AfterCheckData();
        return;
    }
    _processCompleted = true;
}

void CloudModule::GetUserTitleData() {
    _processCompleted = false;
    _dataValid = false;
    LoginMod->GetUserTitleData();
    GetCurrentWeeklyTournament();
}

void CloudModule::UpdateUserTournamentData(CloudState state, const TournamentDataUpdate& update) {
    // For any other state the flags stay untouched, so a background write does not disturb an
    // operation that a screen is polling.
    const bool screenWaits = state == CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD;
    if (screenWaits) {
        _processCompleted = false;
        _isLeaderboardupdating = true;
    }
    LoginMod->UpdateUserTournamentData(state, update);
    if (screenWaits) GetUpdateLeaderBoards();
}

void CloudModule::SilentUpdateLeaderBoardWeeklyTournament(int points, std::string leaderboard) {
    // No wait routine follows, so _processCompleted stays false until another operation's wait or
    // the setter raises it.
    _processCompleted = false;
    _isLeaderboardupdating = false;
    LoginMod->SilentSaveScoreWeeklyTournament(points, std::move(leaderboard));
}

void CloudModule::UpdateLeaderBoardManhjongAndChapter(const PointsUpdate& points) {
    _processCompleted = false;
    _isLeaderboardupdating = true;
    LoginMod->SaveScoreMahjongAndChapter(points);
    GetUpdateLeaderBoards();
}

void CloudModule::UpdateEntitytokenAndUpdateLeaderBoardManhjongAndChapter(const PointsUpdate& points) {
    _processCompleted = false;
    _isLeaderboardupdating = true;
    // Only the points are filled in, the part this state uses after the login; the rest keeps its
    // defaults.
    LoginMod->getUpdateCloudData(CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER, {.points = points});
    GetUpdateLeaderBoards();
}

void CloudModule::GetLeaderBoardSelected(const LeaderboardFetch& fetch) {
    _leaderboardsuccessfull = false;
    _leaderboardcompleted = false;
    _requestingleaderboard = true;
    LoginMod->getVersionLeaderboard(CloudState::GET_LEADERBOARD_SELECTED, fetch, true);
    WaitLeaderBoardSelected();
}

void CloudModule::ReportEndedUpdate() {
    _processCompleted = false;
    _isLeaderboardupdating = true;
    GetUpdateLeaderBoards();
}

bool CloudModule::IsLeaderBoardUpdate() const {
    return LoginMod->IsLeaderBoardUpdateSuccessFull();
}

bool CloudModule::IsConnectedToCloud() const {
    return LoginMod->LoginSuccesful();
}

std::vector<LeaderBoardEntry> CloudModule::getLeaderBoarEntries() const {
    // The caller gets a copy, so rows already taken do not change when another board is fetched.
    return LoginMod->leaderBoardEntries();
}

}  // namespace jw
