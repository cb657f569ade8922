#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"

namespace jw {

// The error codes of the back-end service that the game branches on. The service's own codes are these;
// the client adds kConnectionError for a service it could not reach or that did not answer in time.
namespace BackendErrors {
inline constexpr int kGeneric = 1;
inline constexpr int kConnectionError = 2;
inline constexpr int kInvalidRequest = 1000;
inline constexpr int kAccountNotFound = 1001;
inline constexpr int kInvalidEmailAddress = 1005;
inline constexpr int kEmailAddressNotAvailable = 1006;
inline constexpr int kInvalidPassword = 1008;
inline constexpr int kDuplicateEmail = 1046;
inline constexpr int kNotAuthenticated = 1074;
inline constexpr int kInternalServerError = 1110;
inline constexpr int kServiceUnavailable = 1123;
inline constexpr int kInvalidEmailOrPassword = 1142;
inline constexpr int kExpiredAuthToken = 1153;
inline constexpr int kAuthTokenExpired = 1328;
inline constexpr int kLoginRateLimited = 1356;
}  // namespace BackendErrors

// Every error answer: the code the game branches on, a message it may show, and a full report for the log.
struct BackendError {
    int code = BackendErrors::kGeneric;
    std::string message;
    std::string report;
};

using BackendClock = std::chrono::system_clock;

struct StatisticVersion {
    std::string statisticName;
    int version = 0;
};

struct StatisticValue {
    std::string statisticName;
    int value = 0;
    friend bool operator==(const StatisticValue&, const StatisticValue&) = default;
};

struct LeaderboardRow {
    int position = 0;  // 0-based
    std::optional<std::string> displayName;
    int statValue = 0;
    std::string playerId;
};

struct PlayerProfile {
    std::optional<std::string> playerId;
    std::optional<std::string> displayName;
};

struct LoginRequest {
    std::string titleId;
    std::string email;
    std::string password;
    bool withPlayerProfile = true;
    std::vector<std::string> userDataKeys;  // the player data read along with the login
};

struct LoginAnswer {
    std::optional<PlayerProfile> profile;
    std::map<std::string, std::string> userData;
    BackendClock::time_point sessionExpires;
};

// A request's callbacks are made with their owner (`Component::WhileAlive`, or `Guard`): the answer of a
// request whose owner has gone meanwhile (its screen was left) is dropped.
template <typename Answer>
using BackendResult = LaterCall<void(const Answer&)>;
using BackendDone = LaterCall<void()>;
using BackendFailure = LaterCall<void(const BackendError&)>;

// The client of the game's back-end service. Every request returns at once; later exactly one of its two
// callbacks runs, on the main thread, when DeliverAnswers is called (the engine does it once a frame), so
// no answer ever arrives in the middle of a component's work and a service that hangs never holds a frame.
// The client keeps the session of the last successful login for the requests that need one.
class BackendService {
  public:
    virtual ~BackendService() = default;

    // The game's identifier on the service; the game writes its build setting here when it is empty.
    virtual const std::string& TitleId() const = 0;
    virtual void SetTitleId(std::string titleId) = 0;

    virtual void LoginWithEmailAddress(LoginRequest request, BackendResult<LoginAnswer> onResult,
                                       BackendFailure onError) = 0;
    // The answer is the new player id.
    virtual void RegisterUser(std::string titleId, std::string email, std::string password,
                              bool requireUsername, BackendResult<std::string> onResult,
                              BackendFailure onError) = 0;
    virtual void UpdateUserTitleDisplayName(std::string displayName, BackendDone onResult,
                                            BackendFailure onError) = 0;
    virtual void SendAccountRecoveryEmail(std::string titleId, std::string email, BackendDone onResult,
                                          BackendFailure onError) = 0;
    // Oldest first: the last entry is the current version.
    virtual void GetPlayerStatisticVersions(std::string statisticName,
                                            BackendResult<std::vector<StatisticVersion>> onResult,
                                            BackendFailure onError) = 0;
    virtual void UpdatePlayerStatistics(std::vector<StatisticValue> values, BackendDone onResult,
                                        BackendFailure onError) = 0;
    virtual void GetLeaderboard(std::string statisticName, int version, int startPosition, int maxResults,
                                BackendResult<std::vector<LeaderboardRow>> onResult,
                                BackendFailure onError) = 0;
    virtual void GetLeaderboardAroundPlayer(std::string statisticName, int version, int maxResults,
                                            BackendResult<std::vector<LeaderboardRow>> onResult,
                                            BackendFailure onError) = 0;
    virtual void GetTitleData(std::vector<std::string> keys,
                              BackendResult<std::map<std::string, std::string>> onResult,
                              BackendFailure onError) = 0;
    virtual void GetUserData(std::vector<std::string> keys,
                             BackendResult<std::map<std::string, std::string>> onResult,
                             BackendFailure onError) = 0;
    virtual void UpdateUserData(std::map<std::string, std::string> data, bool publicRead,
                                BackendDone onResult, BackendFailure onError) = 0;
    virtual void DeleteMasterPlayerAccount(std::string playerId, BackendDone onResult,
                                           BackendFailure onError) = 0;

    // Expiry of the session of the last login; the earliest time there is before any login.
    virtual BackendClock::time_point SessionExpiresAt() const = 0;
    // The clock that session expiry is measured on.
    virtual BackendClock::time_point Now() const = 0;

    // Runs the callbacks of the answers that have arrived, in order of arrival, on the calling thread.
    virtual void DeliverAnswers() = 0;
    // Requests whose callback has not run yet.
    virtual size_t PendingRequests() const = 0;
};

// The client of a game without a server address: every request ends in its error callback with
// kConnectionError at the next delivery, so the game plays on offline.
std::unique_ptr<BackendService> MakeOfflineBackendService();

}  // namespace jw
