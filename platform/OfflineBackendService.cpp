/*
 * Stands in for the back-end client when there is no server to reach. A request drops its data and
 * its success callback and queues only the failure callback, paired with a ready-made error. The
 * queue is the one state the requests share, and DeliverAnswers empties it, so a caller hears
 * nothing until that is called. The class stays local to this file, and the rest of the program
 * gets it through the factory function at the end.
 */
#include <deque>

#include "platform/BackendService.h"

namespace jw {

namespace {

// Answers every request with a connection error at the next delivery, never at once, so the game's code
// sees the same order of events as with a server that cannot be reached.
class OfflineBackendService : public BackendService {
  public:
    const std::string& TitleId() const override { return titleId_; }
    // Kept only so that TitleId reads back what was set; no request here looks at it.
    void SetTitleId(std::string titleId) override { titleId_ = std::move(titleId); }

    // The success callback is left unnamed and is destroyed with the call, so whatever it captured
    // is let go before the failure is delivered.
    void LoginWithEmailAddress(LoginRequest, BackendResult<LoginAnswer>, BackendFailure onError) override {
        Fail(std::move(onError), "login");
    }
    void RegisterUser(std::string, std::string, std::string, bool, BackendResult<std::string>,
                      BackendFailure onError) override {
        Fail(std::move(onError), "register");
    }
    void UpdateUserTitleDisplayName(std::string, BackendDone, BackendFailure onError) override {
        Fail(std::move(onError), "display-name");
    }
    void SendAccountRecoveryEmail(std::string, std::string, BackendDone, BackendFailure onError) override {
        Fail(std::move(onError), "recovery");
    }
    void GetPlayerStatisticVersions(std::string, BackendResult<std::vector<StatisticVersion>>,
                                    BackendFailure onError) override {
        Fail(std::move(onError), "statistic versions");
    }
    void UpdatePlayerStatistics(std::vector<StatisticValue>, BackendDone, BackendFailure onError) override {
        Fail(std::move(onError), "update statistics");
    }
    void GetLeaderboard(std::string, int, int, int, BackendResult<std::vector<LeaderboardRow>>,
                        BackendFailure onError) override {
        Fail(std::move(onError), "leaderboard");
    }
    void GetLeaderboardAroundPlayer(std::string, int, int, BackendResult<std::vector<LeaderboardRow>>,
                                    BackendFailure onError) override {
        Fail(std::move(onError), "around the player");
    }
    void GetTitleData(std::vector<std::string>, BackendResult<std::map<std::string, std::string>>,
                      BackendFailure onError) override {
        Fail(std::move(onError), "title data");
    }
    void GetUserData(std::vector<std::string>, BackendResult<std::map<std::string, std::string>>,
                     BackendFailure onError) override {
        Fail(std::move(onError), "read player data");
    }
    void UpdateUserData(std::map<std::string, std::string>, bool, BackendDone,
                        BackendFailure onError) override {
        Fail(std::move(onError), "write player data");
    }
    void DeleteMasterPlayerAccount(std::string, BackendDone, BackendFailure onError) override {
        Fail(std::move(onError), "delete account");
    }

    // The earliest time the clock can express, so a comparison with Now() finds the session
    // already expired.
    BackendClock::time_point SessionExpiresAt() const override { return BackendClock::time_point::min(); }
    BackendClock::time_point Now() const override { return BackendClock::now(); }

    void DeliverAnswers() override {
        // The queue is swapped out before any callback runs, because a callback may make a new
        // request, and adding to a deque while looping over it invalidates the loop's iterators.
        // With two requests waiting, a retry made by the first callback lands in the emptied
        // waiting_ and is answered by the next call, so a callback that always retries cannot keep
        // this loop going forever.
        std::deque<std::pair<BackendFailure, BackendError>> due;
        due.swap(waiting_);
        for (auto& [onError, error] : due) onError(error);
    }
    // During a delivery this counts only the requests made by the callbacks run so far, as the
    // batch being answered has left the queue.
    size_t PendingRequests() const override { return waiting_.size(); }

  private:
    // `operation` only starts the error's last text: "login" gives "login: no server address is
    // set".
    void Fail(BackendFailure onError, const std::string& operation) {
        waiting_.emplace_back(std::move(onError), BackendError{BackendErrors::kConnectionError,
                                                               "The game plays offline: no server is set",
                                                               operation + ": no server address is set"});
    }

    std::string titleId_;
    // Oldest request first, which is also the order the failures are delivered in.
    std::deque<std::pair<BackendFailure, BackendError>> waiting_;
};

}  // namespace

std::unique_ptr<BackendService> MakeOfflineBackendService() {
    return std::make_unique<OfflineBackendService>();
}

}  // namespace jw
