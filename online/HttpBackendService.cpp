/*
 * Implements the game's backend as JSON over HTTP. Each network operation supplies a path, a body
 * and a reader for its answer; Send adds the headers, starts the transfer and later passes the
 * reply to the reader or to onError. Replies are handled while DeliverAnswers runs, so it must be
 * called regularly for any operation to end. A successful login stores the session that later
 * requests carry, and deleting the account clears it. The functions at the end choose between this
 * service and the offline one by the server address.
 */
#include "online/HttpBackendService.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "online/HttpTransport.h"
#include "platform/Log.h"

namespace jw {

namespace {

using nlohmann::json;

// The characters a URL carries as they are; the same in every locale.
bool IsUnreserved(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '-' || character == '.' ||
           character == '_' || character == '~';
}

// Percent-encoding of everything but the unreserved characters, for names inside a URL.
std::string Escaped(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char character : text) {
        // A plain char may be negative for bytes from 128 up, and shifting it would give a
        // negative index into kDigits.
        const auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(character)) {
            escaped += character;
        } else {
            escaped += '%';
            // The high four bits come first: a slash is 47, which splits into 2 and 15 and becomes
            // %2F.
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 15];
        }
    }
    return escaped;
}

std::string JoinedKeys(const std::vector<std::string>& keys) {
    std::string joined;
    // Keys are escaped one by one, so a comma inside a key becomes %2C and only separators stay
    // bare. The keys "a b" and "c" give "a%20b,c".
    for (const std::string& key : keys) joined += (joined.empty() ? "" : ",") + Escaped(key);
    return joined;
}

BackendError ConnectionError(const std::string& operation, const HttpReply& reply) {
    return {BackendErrors::kConnectionError, "The game server could not be reached",
            operation + ": " + reply.failure};
}

// The code of an error answer that is not the server's own JSON (a proxy's page, a cut-off answer).
int CodeOfBareStatus(long status) {
    // A proxy's 503 page thus counts as an unavailable service, while a bare 404 falls through to
    // the generic code.
    if (status == 500) return BackendErrors::kInternalServerError;
    if (status == 502 || status == 503 || status == 504) return BackendErrors::kServiceUnavailable;
    return BackendErrors::kGeneric;
}

BackendError ErrorOfAnswer(const std::string& operation, const HttpReply& reply) {
    // With exceptions turned off, a body that is not JSON yields a discarded value. That is no
    // object, so it falls through to the error made from the status.
    json answer = json::parse(reply.body, nullptr, false);
    // The code must be a JSON integer; a code sent as a string is treated like an unreadable
    // answer. Message and report may be absent and then become empty texts.
    if (answer.is_object() && answer.contains("code") && answer["code"].is_number_integer()) {
        return {answer["code"].get<int>(), answer.value("message", std::string()),
                operation + ": HTTP " + std::to_string(reply.status) + " " +
                    answer.value("report", std::string())};
    }
    return {CodeOfBareStatus(reply.status), "The game server gave an answer that could not be read",
            operation + ": HTTP " + std::to_string(reply.status)};
}

std::vector<LeaderboardRow> RowsOf(const json& answer) {
    std::vector<LeaderboardRow> rows;
    // at() and get() throw on a missing or mistyped field, and Send turns that into onError. One
    // bad row therefore fails the whole leaderboard instead of shortening it.
    for (const json& row : answer.at("rows")) {
        LeaderboardRow entry;
        entry.position = row.at("position").get<int>();
        entry.playerId = row.at("player_id").get<std::string>();
        entry.statValue = row.at("value").get<int>();
        // The name is optional: if it is absent or null, the row is kept and displayName stays as
        // constructed.
        if (row.contains("display_name") && row["display_name"].is_string())
            entry.displayName = row["display_name"].get<std::string>();
        rows.push_back(std::move(entry));
    }
    return rows;
}

class HttpBackendService : public BackendService {
  public:
    // Paths begin with a slash, so trailing slashes are taken off the address to avoid a double
    // one in the URL.
    explicit HttpBackendService(HttpBackendConfig config)
        : config_(std::move(config)), transport_(MakeHttpTransport(config_)) {
        while (!config_.address.empty() && config_.address.back() == '/') config_.address.pop_back();
    }

    const std::string& TitleId() const override { return titleId_; }
    void SetTitleId(std::string titleId) override { titleId_ = std::move(titleId); }

    void LoginWithEmailAddress(LoginRequest request, BackendResult<LoginAnswer> onResult,
                               BackendFailure onError) override {
        json body = {{"email", request.email}, {"password", request.password}};
        body["user_data_keys"] = request.userDataKeys;
        const bool withProfile = request.withPlayerProfile;
        Send("log in", "POST", "/v1/login", body.dump(), false, std::move(onError),
             [this, withProfile, onResult = std::move(onResult)](const json& answer) {
                 LoginAnswer login;
                 // The lifetime is read before session_ changes, and a missing session throws
                 // before the assignment. An answer lacking either field thus leaves the old
                 // session and its expiry in place.
                 const auto lifetime = std::chrono::seconds(answer.at("expires_in").get<int64_t>());
                 session_ = answer.at("session").get<std::string>();
                 // The expiry counts from the moment the answer is read, on the local clock: an
                 // expires_in of 3600 read at 12:00 gives 13:00. The server's own clock plays no
                 // part.
                 sessionExpires_ = config_.clock() + lifetime;
                 login.sessionExpires = sessionExpires_;
                 // The player id is required only if the profile was asked for; otherwise the
                 // answer may lack it.
                 if (withProfile) {
                     PlayerProfile profile;
                     profile.playerId = answer.at("player_id").get<std::string>();
                     if (answer.contains("display_name") && answer["display_name"].is_string())
                         profile.displayName = answer["display_name"].get<std::string>();
                     login.profile = profile;
                 }
                 // Player data is optional in the answer, but each record that is present must
                 // hold a string under "value".
                 if (answer.contains("user_data"))
                     for (const auto& [key, record] : answer["user_data"].items())
                         login.userData[key] = record.at("value").get<std::string>();
                 onResult(login);
             });
    }

    // Registering opens no session, it only returns the new player's id; a login has to follow
    // before session requests carry a token. The two unnamed parameters are not sent.
    void RegisterUser(std::string, std::string email, std::string password, bool,
                      BackendResult<std::string> onResult, BackendFailure onError) override {
        json body = {{"email", email}, {"password", password}};
        Send("register", "POST", "/v1/register", body.dump(), false, std::move(onError),
             [onResult = std::move(onResult)](const json& answer) {
                 onResult(answer.at("player_id").get<std::string>());
             });
    }

    void UpdateUserTitleDisplayName(std::string displayName, BackendDone onResult,
                                    BackendFailure onError) override {
        Send("set display name", "POST", "/v1/display-name", json{{"name", displayName}}.dump(), true,
             std::move(onError), Done(std::move(onResult)));
    }

    void SendAccountRecoveryEmail(std::string, std::string email, BackendDone onResult,
                                  BackendFailure onError) override {
        Send("recovery mail", "POST", "/v1/recovery", json{{"email", email}}.dump(), false,
             std::move(onError), Done(std::move(onResult)));
    }

    void GetPlayerStatisticVersions(std::string statisticName,
                                    BackendResult<std::vector<StatisticVersion>> onResult,
                                    BackendFailure onError) override {
        Send("statistic versions", "GET", "/v1/statistics/" + Escaped(statisticName) + "/versions", "", true,
             std::move(onError), [onResult = std::move(onResult)](const json& answer) {
                 std::vector<StatisticVersion> versions;
                 // An answer without "versions" counts as success with an empty list.
                 if (answer.contains("versions"))
                     for (const json& entry : answer["versions"])
                         versions.push_back(
                             {entry.at("name").get<std::string>(), entry.at("version").get<int>()});
                 onResult(versions);
             });
    }

    void UpdatePlayerStatistics(std::vector<StatisticValue> values, BackendDone onResult,
                                BackendFailure onError) override {
        // Made an array explicitly, because a default json value is null: an empty list of values
        // is then sent as [] and not as null.
        json list = json::array();
        for (const StatisticValue& value : values)
            list.push_back({{"name", value.statisticName}, {"value", value.value}});
        Send("update statistics", "POST", "/v1/statistics", json{{"values", list}}.dump(), true,
             std::move(onError), Done(std::move(onResult)));
    }

    void GetLeaderboard(std::string statisticName, int version, int startPosition, int maxResults,
                        BackendResult<std::vector<LeaderboardRow>> onResult,
                        BackendFailure onError) override {
        // The name is escaped because it becomes part of the path, where a slash or question mark
        // would change the route. The numbers need no escaping.
        const std::string path =
            "/v1/leaderboards/" + Escaped(statisticName) + "?version=" + std::to_string(version) +
            "&start=" + std::to_string(startPosition) + "&max=" + std::to_string(maxResults);
        Send("leaderboard", "GET", path, "", true, std::move(onError), Rows(std::move(onResult)));
    }

    void GetLeaderboardAroundPlayer(std::string statisticName, int version, int maxResults,
                                    BackendResult<std::vector<LeaderboardRow>> onResult,
                                    BackendFailure onError) override {
        const std::string path = "/v1/leaderboards/" + Escaped(statisticName) +
                                 "/around-me?version=" + std::to_string(version) +
                                 "&max=" + std::to_string(maxResults);
        Send("around the player", "GET", path, "", true, std::move(onError), Rows(std::move(onResult)));
    }

    void GetTitleData(std::vector<std::string> keys,
                      BackendResult<std::map<std::string, std::string>> onResult,
                      BackendFailure onError) override {
        Send("title data", "GET", "/v1/title-data?keys=" + JoinedKeys(keys), "", true, std::move(onError),
             [onResult = std::move(onResult)](const json& answer) {
                 std::map<std::string, std::string> data;
                 // Title data maps each key straight to a string, unlike player data, where each
                 // key holds a record with a "value" field.
                 for (const auto& [key, value] : answer.at("data").items())
                     data[key] = value.get<std::string>();
                 onResult(data);
             });
    }

    void GetUserData(std::vector<std::string> keys,
                     BackendResult<std::map<std::string, std::string>> onResult,
                     BackendFailure onError) override {
        Send("read player data", "GET", "/v1/user-data?keys=" + JoinedKeys(keys), "", true,
             std::move(onError), [onResult = std::move(onResult)](const json& answer) {
                 std::map<std::string, std::string> data;
                 // A record without a string "value" throws, so the caller gets onError and no
                 // partial map.
                 for (const auto& [key, record] : answer.at("data").items())
                     data[key] = record.at("value").get<std::string>();
                 onResult(data);
             });
    }

    void UpdateUserData(std::map<std::string, std::string> data, bool publicRead, BackendDone onResult,
                        BackendFailure onError) override {
        // One public flag covers every key in the map, so keys with different visibility need
        // separate calls.
        json body = {{"data", data}, {"public", publicRead}};
        Send("write player data", "POST", "/v1/user-data", body.dump(), true, std::move(onError),
             Done(std::move(onResult)));
    }

    // The server deletes the account of the session; the id only guards against deleting another one.
    void DeleteMasterPlayerAccount(std::string, BackendDone onResult, BackendFailure onError) override {
        Send("delete account", "DELETE", "/v1/account", "", true, std::move(onError),
             [this, onResult = std::move(onResult)](const json&) {
                 // The session is dropped only after the server confirms the deletion; a failed
                 // request leaves the player logged in. It is cleared before onResult, so a
                 // request started there carries no old token.
                 session_.clear();
                 sessionExpires_ = BackendClock::time_point::min();
                 onResult();
             });
    }

    // Before the first login, and after a deletion, this is the earliest time there is and so
    // compares as expired.
    BackendClock::time_point SessionExpiresAt() const override { return sessionExpires_; }
    // The same clock that sets the session's expiry, so the two times can be compared directly.
    BackendClock::time_point Now() const override { return config_.clock(); }

    void DeliverAnswers() override { transport_->DeliverReplies(); }

    // A request counts until its reply is delivered, not merely until the network has finished
    // with it.
    size_t PendingRequests() const override { return pending_; }

  private:
    using AnswerReader = std::function<void(const json&)>;

    // For operations where success is the whole answer: the content is ignored, though Send still
    // requires the body to be JSON.
    static AnswerReader Done(BackendDone onResult) {
        return [onResult = std::move(onResult)](const json&) { onResult(); };
    }
    // RowsOf finishes before onResult is called, so a malformed row never leaves the caller with
    // half a list.
    static AnswerReader Rows(BackendResult<std::vector<LeaderboardRow>> onResult) {
        return [onResult = std::move(onResult)](const json& answer) { onResult(RowsOf(answer)); };
    }

    // Starts the transfer; its answer is read on the main thread into exactly one of the two callbacks.
    void Send(std::string operation, std::string method, const std::string& path, std::string body,
              bool withSession, BackendFailure onError, AnswerReader onAnswer) {
        HttpRequest request{std::move(method),
                            config_.address + path,
                            std::move(body),
                            {{"Content-Type", "application/json"}, {"Accept", "application/json"}}};
        // Headers are fixed when the request starts; a title id or session that changes later does
        // not affect requests under way.
        if (!titleId_.empty()) request.headers.emplace_back("X-Title-Id", titleId_);
        // Without a session the request still goes out, just without the Authorization header, and
        // the server's reply takes the normal path.
        if (withSession && !session_.empty())
            request.headers.emplace_back("Authorization", "Bearer " + session_);
        ++pending_;
        transport_->Start(std::move(request), [this, operation, onError = std::move(onError),
                                               onAnswer = std::move(onAnswer)](const HttpReply& reply) {
            // Lowered before the callbacks run, so one that starts the next request sees its own
            // request counted and not the finished one: the count goes from 1 to 0 and back to 1.
            --pending_;
            // The checks go from the outside in: without a connection there is no status, and
            // without a 2xx status the body is read as an error. A redirect such as 302 counts as
            // an error too.
            if (!reply.reached) return onError(ConnectionError(operation, reply));
            if (reply.status < 200 || reply.status >= 300) return onError(ErrorOfAnswer(operation, reply));
            json answer = json::parse(reply.body, nullptr, false);
            try {
                // Joins the path of answers with missing fields, so both end in the same generic
                // error. A 200 with an empty body lands here as well.
                if (answer.is_discarded()) throw std::runtime_error("not JSON");
                onAnswer(answer);
            } catch (const std::exception& fault) {
                onError({BackendErrors::kGeneric, "The game server's answer could not be read",
                         operation + ": " + fault.what()});
            }
        });
    }

    // Must be declared before transport_, whose initialiser reads it; members are initialised in
    // the order of declaration.
    HttpBackendConfig config_;
    std::string titleId_;
    std::string session_;
    BackendClock::time_point sessionExpires_ = BackendClock::time_point::min();
    size_t pending_ = 0;
    // Last, so that it is destroyed first: no reply handler runs on a half-destroyed service.
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace

// The address is not checked here; MakeBackendService does that before it calls this function.
std::unique_ptr<BackendService> MakeHttpBackendService(HttpBackendConfig config) {
    return std::make_unique<HttpBackendService>(std::move(config));
}

// The comparison is exact, so a scheme written in capital letters is refused.
bool MayCarryPasswords(const std::string& address) {
    if (address.starts_with("https://")) return true;
    for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string start = local;
        // The prefix must be followed by the end of the text, a port or a path. A name that merely
        // begins like a local one, such as localhostx, fails because its next character is an x.
        if (address.starts_with(start) &&
            (address.size() == start.size() || address[start.size()] == ':' || address[start.size()] == '/'))
            return true;
    }
    return false;
}

// Both an empty address and a refused one lead to the offline service, and only the refusal is
// logged. Otherwise the settings besides the address keep the defaults of HttpBackendConfig.
std::unique_ptr<BackendService> MakeBackendService(const std::string& address) {
    if (address.empty()) return MakeOfflineBackendService();
    if (!MayCarryPasswords(address)) {
        DebugLog(
            "The server address " + address +
            " is refused: passwords travel only over HTTPS, or plain HTTP to this machine; the game plays "
            "offline");
        return MakeOfflineBackendService();
    }
    HttpBackendConfig config;
    config.address = address;
    return MakeHttpBackendService(std::move(config));
}

}  // namespace jw
