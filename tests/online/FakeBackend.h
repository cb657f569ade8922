/*
 * Answers the game's service requests from inside the process, without a network. A request picks
 * its outcome at once, from a rule the test has set or as a fixed success or failure, and puts a
 * callback on one queue; DeliverAnswers later runs what has gathered there, so a caller does not
 * get its answer inside its own request call. The statistic, leaderboard and data requests pass
 * through Answer, which counts them by kind and can turn them into an expired session; the others
 * go straight to Later or Done. Tests set the public fields before a request and read the counters
 * after it.
 */
#pragma once

// A scripted service client: each request is answered by the test's rule for it at the next delivery, as the
// real client answers, and counted.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/BackendService.h"

namespace jw::online_testing {

// Either kind of result in one value, so that a rule can simply return an answer or an error;
// Later tells them apart by the type held.
template <typename Answer>
using Outcome = std::variant<Answer, BackendError>;
struct Nothing {};

class FakeBackend : public BackendService {
  public:
    // Without a rule of the test's own a login succeeds. The profile has to be there: a login
    // answer without one counts as a failed login.
    std::function<Outcome<LoginAnswer>()> login = [] {
        LoginAnswer answer;
        answer.profile = PlayerProfile{"me", std::nullopt};
        return answer;
    };
    std::function<Outcome<Nothing>(const std::vector<StatisticValue>&)> updateStatistics =
        [](const std::vector<StatisticValue>&) { return Nothing{}; };
    std::map<std::string, std::vector<StatisticVersion>> versions;
    std::function<Outcome<std::vector<LeaderboardRow>>(const std::string&, int)> leaderboard =
        [](const std::string&, int) { return std::vector<LeaderboardRow>{}; };
    std::function<Outcome<std::vector<LeaderboardRow>>(const std::string&, int)> aroundPlayer =
        [](const std::string&, int) { return std::vector<LeaderboardRow>{}; };
    std::map<std::string, std::string> titleData;

    // The next `expiries[KIND]` requests of that kind fail as a request with a session that has run out
    // does; `requests[KIND]` counts them all. The kinds are the client's operation names: "update
    // statistics", "write player data", "statistic versions", "leaderboard", "around the player", "title
    // data", "read player data".
    std::map<std::string, int> expiries;
    std::map<std::string, int> requests;

    int logins = 0;
    int statisticUpdates = 0;
    // Grows with each update asked for, also one that is then answered with an error, so a write
    // that is retried appears here twice.
    std::vector<StatisticValue> statisticsSent;
    int aroundRequests = 0;
    std::vector<std::string> titleDataKeysAsked;

    const std::string& TitleId() const override { return titleId_; }
    void SetTitleId(std::string titleId) override { titleId_ = std::move(titleId); }

    void LoginWithEmailAddress(LoginRequest, BackendResult<LoginAnswer> onResult,
                               BackendFailure onError) override {
        ++logins;
        Later(login(), onResult, onError);
    }
    void RegisterUser(std::string, std::string, std::string, bool, BackendResult<std::string>,
                      BackendFailure onError) override {
        Later<std::string>(BackendError{}, {}, onError);
    }
    void UpdateUserTitleDisplayName(std::string, BackendDone onResult, BackendFailure) override {
        Done(onResult);
    }
    void SendAccountRecoveryEmail(std::string, std::string, BackendDone onResult, BackendFailure) override {
        Done(onResult);
    }
    void GetPlayerStatisticVersions(std::string name, BackendResult<std::vector<StatisticVersion>> onResult,
                                    BackendFailure onError) override {
        Answer<std::vector<StatisticVersion>>("statistic versions", versions[name], onResult, onError);
    }
    void UpdatePlayerStatistics(std::vector<StatisticValue> values, BackendDone onResult,
                                BackendFailure onError) override {
        ++statisticUpdates;
        statisticsSent.insert(statisticsSent.end(), values.begin(), values.end());
        // The rule runs before Answer looks at expiries, so it is called, and its values recorded,
        // even for a write that then fails as expired. The adapter drops the empty answer, as
        // onResult takes no argument.
        Answer<Nothing>("update statistics", updateStatistics(values),
                        Guard(life_, [onResult](const Nothing&) { onResult(); }), onError);
    }
    void GetLeaderboard(std::string name, int version, int, int,
                        BackendResult<std::vector<LeaderboardRow>> onResult,
                        BackendFailure onError) override {
        Answer("leaderboard", leaderboard(name, version), onResult, onError);
    }
    void GetLeaderboardAroundPlayer(std::string name, int version, int,
                                    BackendResult<std::vector<LeaderboardRow>> onResult,
                                    BackendFailure onError) override {
        ++aroundRequests;
        Answer("around the player", aroundPlayer(name, version), onResult, onError);
    }
    void GetTitleData(std::vector<std::string> keys,
                      BackendResult<std::map<std::string, std::string>> onResult,
                      BackendFailure onError) override {
        std::map<std::string, std::string> found;
        for (const std::string& key : keys) {
            titleDataKeysAsked.push_back(key);
            // Looks before reading, because operator[] would add a missing key; a key without data
            // is left out of the answer.
            if (titleData.count(key)) found[key] = titleData[key];
        }
        Answer<std::map<std::string, std::string>>("title data", found, onResult, onError);
    }
    void GetUserData(std::vector<std::string>, BackendResult<std::map<std::string, std::string>> onResult,
                     BackendFailure onError) override {
        Answer<std::map<std::string, std::string>>("read player data", std::map<std::string, std::string>{},
                                                   onResult, onError);
    }
    void UpdateUserData(std::map<std::string, std::string>, bool, BackendDone onResult,
                        BackendFailure onError) override {
        Answer<Nothing>("write player data", Nothing{},
                        Guard(life_, [onResult](const Nothing&) { onResult(); }), onError);
    }
    void DeleteMasterPlayerAccount(std::string, BackendDone onResult, BackendFailure) override {
        Done(onResult);
    }

    BackendClock::time_point SessionExpiresAt() const override { return sessionExpires; }
    BackendClock::time_point Now() const override {
        // A fixed time one hour past the clock's zero: a sessionExpires of time_point{} has then
        // already passed, while the default max lies ahead.
        return BackendClock::time_point{} + std::chrono::hours(1);
    }
    BackendClock::time_point sessionExpires = BackendClock::time_point::max();

    void DeliverAnswers() override {
        // Taking the queue first lets an answer make further requests: they land in the emptied
        // queue_ and wait for the next delivery. Running the answers out of queue_ itself would
        // change the deque while it is being walked.
        std::deque<std::function<void()>> due;
        due.swap(queue_);
        for (auto& answer : due) answer();
    }
    size_t PendingRequests() const override { return queue_.size(); }

  private:
    // Counts the request, then replaces its outcome while expiries of that kind are left. With
    // expiries at 1, the first request fails and takes it to 0, and the retry gets the rule's own
    // outcome; with 2 the retry fails too.
    template <typename Result>
    void Answer(const std::string& kind, Outcome<Result> outcome, BackendResult<Result> onResult,
                BackendFailure onError) {
        ++requests[kind];
        if (int& left = expiries[kind]; left > 0) {
            --left;
            outcome = BackendError{BackendErrors::kExpiredAuthToken, "the session has expired", kind};
        }
        Later(std::move(outcome), std::move(onResult), std::move(onError));
    }
    template <typename Answer>
    void Later(Outcome<Answer> outcome, BackendResult<Answer> onResult, BackendFailure onError) {
        // Captures copies, as the caller's arguments are gone by the time the answer is delivered.
        // Exactly one of the two callbacks is called.
        queue_.push_back([outcome, onResult, onError] {
            if (auto* error = std::get_if<BackendError>(&outcome)) return onError(*error);
            onResult(std::get<Answer>(outcome));
        });
    }
    void Done(BackendDone onResult) {
        queue_.push_back([onResult] { onResult(); });
    }

    std::string titleId_;
    std::deque<std::function<void()>> queue_;
    // The life of the fake's own adapters between the callback kinds.
    Lifetime life_;
};

}  // namespace jw::online_testing
