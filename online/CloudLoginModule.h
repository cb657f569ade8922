#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/CloudRequests.h"
#include "online/LeaderBoardEntry.h"
#include "platform/BackendService.h"
#include "platform/Component.h"
#include "progress/OnlineScoresReset.h"

namespace jw {

class CloudModule;
struct OnlineSession;
struct TournamentWeek;

// The pattern with its "{0}" replaced by the number: "Chapter{0}Tournament" and 3 give "Chapter3Tournament".
std::string WithNumber(std::string_view pattern, int number);

// Issues every request to the back-end service and turns each answer into fields and flags that the
// façade's wait routines and the screens read. It logs in with the stored credentials, keeps the weekly
// tournament's numbers up to date after every login, writes the player's statistics and tournament data,
// and fills the leaderboard rows. Every request that needs the session goes through SendRenewingSession: one
// that fails because the session has run out is answered by one fresh login and one retry; the retry never
// retries.
class CloudLoginModule : public Component, public OnlineScoresReset {
  public:
    int MaxLeaderboardEntries = 20;
    int LastTournamentPlayed = -1;
    std::string TournamentScores = "";
    std::string TournamentScoresDefault = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    std::string Cloud_Email = "";
    std::string Cloud_Password = "";
    std::string Cloud_UserName = "";
    int currentTournamentNumber = -1;
    std::string keyCurrentTournamentNumber = "";
    bool silentCloudLogin = false;

    // The rows of the last leaderboard fetched; made on first use.
    std::vector<LeaderBoardEntry>& leaderBoardEntries();
    bool LoginProcesComplete() const { return loginProcesComplete; }
    void SetLoginProcesComplete(bool value) { loginProcesComplete = value; }
    bool LoginSuccesful() const { return loginSuccesful; }
    void SetLoginSuccesful(bool value) { loginSuccesful = value; }
    bool IsLeaderBoardRequestCompleted() const { return leaderboardRequestCompleted; }
    void SetIsLeaderBoardRequestCompleted(bool value) { leaderboardRequestCompleted = value; }
    bool IsLeaderBoardRequestSuccessFull() const { return leaderboardRequestsuccessfull; }
    void SetIsLeaderBoardRequestSuccessFull(bool value) { leaderboardRequestsuccessfull = value; }
    bool IsLeaderBoardUpdateCompleted() const { return leaderboardUpdateCompleted; }
    void SetIsLeaderBoardUpdateCompleted(bool value) { leaderboardUpdateCompleted = value; }
    bool IsLeaderBoardUpdateSuccessFull() const { return leaderboardUpdatesuccessfull; }
    void SetIsLeaderBoardUpdateSuccessFull(bool value) { leaderboardUpdatesuccessfull = value; }

    // The login codes after which the credentials are kept: the service or the way to it failed, not them.
    static bool IsTransientLoginError(int code);
    // The codes of a request that failed because the session is no longer good.
    static bool IsSessionExpiryError(int code);
    // The player data read with every login.
    static const std::vector<std::string>& TournamentUserDataKeys();

    // The façade that the screens wait on, told of the tournament updates this module starts or ends by
    // itself.
    void ReportTo(CloudModule& facade) { facade_ = &facade; }

    void Start() override;
    // Reads and deciphers the stored credentials, once: before the first frame, or sooner when the façade
    // is made in the middle of a frame and used at once.
    void LoadCredentials();

    BackendService& backend() const;
    OnlineSession& session() const;
    TournamentWeek& week() const;
    // Whether the session of the last login is still good on the client's clock.
    bool IsSessionValid() const;

    // The session.
    void OnLoginWithEmail(std::string email, std::string password, bool autologin);
    void CheckIsDataValid(bool silent);
    BackendClock::time_point EntityTokenExpiresIn() const;
    // Logs in again with the stored credentials, then does what `state` asks with its part of `request`.
    void getUpdateCloudData(CloudState state, CloudRequest request);
    void FailureCallback(const BackendError& error);
    void OnStatisticsUpdated();
    // The login request with the profile and the tournament user data, for the stored credentials.
    LoginRequest StoredLoginRequest() const;
    // A request that needs the session, sent with the error callback it reports to; its result callback is
    // its own. Made with its owner, as the service's callbacks are: a request whose owner is gone is not sent
    // again after a fresh login.
    using SessionRequest = LaterCall<void(BackendFailure onError)>;
    // Sends `request`. With `mayRenew`, an answer that the session has run out is followed by one fresh
    // login with the stored credentials and the request once more; that second answer, a failed login,
    // missing credentials and every other error go to `onError`, so an expired session never leads to a
    // second login. Without `mayRenew` (the session is fresh already) every error goes to `onError`.
    void SendRenewingSession(SessionRequest request, BackendFailure onError, bool mayRenew = true);

    // Leaderboards and statistics.
    void SaveScoreMahjongAndChapter(const PointsUpdate& points);
    void SilentSaveScoreWeeklyTournament(int score, std::string leaderboard);
    void ResetScoresMahjongAndChapter() override;
    void getVersionLeaderboard(CloudState state, const LeaderboardFetch& fetch, bool recursive);
    void GetSelectedLeaderboard(CloudState state, int leaderboardVersion, std::string leaderboard,
                                bool recursive);
    void fillLeaderBoardCollection(const std::vector<LeaderboardRow>& entries, int version,
                                   std::string leaderboard, bool aroundPlayer, bool recursive);

    // The weekly tournament.
    void GetCurrentWeeklyTournament();
    void OnWeeklyTournamentSucceed(const std::vector<StatisticVersion>& versions);
    void OnWeeklyTournamentFailed(const BackendError& error);
    void OnLeaderBoardsTournamentSucceed(const std::vector<StatisticVersion>& versions);
    void OnLeaderBoardsTournamentFailed(const BackendError& error);
    static int getTitleDataLevel(int currentLevel);
    void OnGetTitleDataSucced(const std::map<std::string, std::string>& data);
    void OnGetTitleDataFailed(const BackendError& error);
    void GetUserTitleData();
    void UpdateUserTournamentData(CloudState state, const TournamentDataUpdate& update);
    // A finished tournament puzzle: checks that its week is still the running one, then writes `result`
    // (whose `weeklyLeaderboard` must be the weekly statistic). `needLogin` logs in first.
    void checkVersionLeaderboard(CloudState state, const TournamentDataUpdate& result, bool needLogin);
    // A new week: stores the newest and (when known) previous weekly versions, takes the tournament's number
    // and title-data slot, resets the player's scores unless the stored ones belong to this tournament, and
    // reads the tournament's puzzle list. `finishedScores` are the scores of a puzzle just finished, kept
    // only when the stored data already belong to the new tournament.
    void StartWeeklyTournament(int newestVersion, std::optional<int> previousVersion,
                               std::optional<std::string> finishedScores = std::nullopt);

  private:
    void TakeOverLoginAnswer(const LoginAnswer& answer);
    void RequestOverallAndChapterVersions();
    void OnLoginSuccess(const LoginAnswer& answer);
    void OnLoginFailed(const BackendError& error);
    void ActAfterFreshLogin(CloudState state, const CloudRequest& request);
    void EndProcessAsFailed(CloudState state);
    // A tournament result with the week's points whose week could not be checked never reaches the
    // service; it ends as a failed update, which the end-of-puzzle dialog reports as it reports a failed
    // write.
    void EndWeeklyCheckAsFailed(CloudState state);
    void EndUpdate(bool successful);
    void EndLeaderboardRequest(bool successful);
    void WriteUserTournamentData(CloudState state, const TournamentDataUpdate& update, bool mayRetry);
    void SendWeeklyPoints(int totalPointsWeeklyTournament, const std::string& weeklyLeaderboard);
    // A request of this module's own, sent with SendRenewingSession; its calls are guarded by the module's
    // life.
    template <typename Request, typename OnError>
    void SendOwnRequest(Request request, OnError onError, bool mayRenew = true) {
        SendRenewingSession(WhileAlive(std::move(request)), WhileAlive(std::move(onError)), mayRenew);
    }
    // A statistics write whose failure goes to FailureCallback.
    void UpdateStatistics(std::vector<StatisticValue> values, std::function<void()> onResult,
                          bool mayRenew = true);
    void LeaderboardRequestFailed(const BackendError& error);
    void WeeklyVersionsForEndOfPuzzle(CloudState state, const TournamentDataUpdate& result,
                                      const std::vector<StatisticVersion>& versions);
    void StoreCredentials();

    std::optional<std::vector<LeaderBoardEntry>> lstLeaderBoardEntries;
    bool loginProcesComplete = false;
    bool loginSuccesful = false;
    bool leaderboardRequestCompleted = false;
    bool leaderboardRequestsuccessfull = false;
    bool leaderboardUpdateCompleted = false;
    bool leaderboardUpdatesuccessfull = false;
    bool credentialsLoaded_ = false;
    CloudModule* facade_ = nullptr;
};

}  // namespace jw
