#include "online/HttpBackendService.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace jw {

namespace {

using nlohmann::json;

// What came back over the wire; read on the main thread.
struct Reply {
    CURLcode transfer = CURLE_OK;
    std::string transferError;
    long status = 0;
    std::string body;
};

struct Exchange {
    std::string operation;  // names the request in reports
    std::string method;
    std::string url;
    std::string body;
    std::string session;  // empty: sent without a session
    std::string titleId;
    std::function<void(const Reply&)> answer;
};

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string Escaped(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

std::string JoinedKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : ",") + Escaped(key);
    return joined;
}

BackendError ConnectionError(const std::string& operation, const Reply& reply) {
    return {BackendErrors::kConnectionError, "The game server could not be reached",
            operation + ": " + curl_easy_strerror(reply.transfer) +
                (reply.transferError.empty() ? "" : " (" + reply.transferError + ")")};
}

// The code of an error answer that is not the server's own JSON (a proxy's page, a cut-off answer).
int CodeOfBareStatus(long status) {
    if (status == 500) return BackendErrors::kInternalServerError;
    if (status == 502 || status == 503 || status == 504) return BackendErrors::kServiceUnavailable;
    return BackendErrors::kGeneric;
}

BackendError ErrorOfAnswer(const std::string& operation, const Reply& reply) {
    json answer = json::parse(reply.body, nullptr, false);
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
    for (const json& row : answer.at("rows")) {
        LeaderboardRow entry;
        entry.position = row.at("position").get<int>();
        entry.playerId = row.at("player_id").get<std::string>();
        entry.statValue = row.at("value").get<int>();
        if (row.contains("display_name") && row["display_name"].is_string())
            entry.displayName = row["display_name"].get<std::string>();
        rows.push_back(std::move(entry));
    }
    return rows;
}

class HttpBackendService : public BackendService {
  public:
    explicit HttpBackendService(HttpBackendConfig config) : config_(std::move(config)) {
        InitialiseCurlOnce();
        while (!config_.address.empty() && config_.address.back() == '/') config_.address.pop_back();
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { RunTransfers(); });
    }

    ~HttpBackendService() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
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
                 const auto lifetime = std::chrono::seconds(answer.at("expires_in").get<int64_t>());
                 session_ = answer.at("session").get<std::string>();
                 sessionExpires_ = config_.clock() + lifetime;
                 login.sessionExpires = sessionExpires_;
                 if (withProfile) {
                     PlayerProfile profile;
                     profile.playerId = answer.at("player_id").get<std::string>();
                     if (answer.contains("display_name") && answer["display_name"].is_string())
                         profile.displayName = answer["display_name"].get<std::string>();
                     login.profile = profile;
                 }
                 if (answer.contains("user_data"))
                     for (const auto& [key, record] : answer["user_data"].items())
                         login.userData[key] = record.at("value").get<std::string>();
                 onResult(login);
             });
    }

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
                 if (answer.contains("versions"))
                     for (const json& entry : answer["versions"])
                         versions.push_back(
                             {entry.at("name").get<std::string>(), entry.at("version").get<int>()});
                 onResult(versions);
             });
    }

    void UpdatePlayerStatistics(std::vector<StatisticValue> values, BackendDone onResult,
                                BackendFailure onError) override {
        json list = json::array();
        for (const StatisticValue& value : values)
            list.push_back({{"name", value.statisticName}, {"value", value.value}});
        Send("update statistics", "POST", "/v1/statistics", json{{"values", list}}.dump(), true,
             std::move(onError), Done(std::move(onResult)));
    }

    void GetLeaderboard(std::string statisticName, int version, int startPosition, int maxResults,
                        BackendResult<std::vector<LeaderboardRow>> onResult,
                        BackendFailure onError) override {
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
                 for (const auto& [key, record] : answer.at("data").items())
                     data[key] = record.at("value").get<std::string>();
                 onResult(data);
             });
    }

    void UpdateUserData(std::map<std::string, std::string> data, bool publicRead, BackendDone onResult,
                        BackendFailure onError) override {
        json body = {{"data", data}, {"public", publicRead}};
        Send("write player data", "POST", "/v1/user-data", body.dump(), true, std::move(onError),
             Done(std::move(onResult)));
    }

    // The server deletes the account of the session; the id only guards against deleting another one.
    void DeleteMasterPlayerAccount(std::string, BackendDone onResult, BackendFailure onError) override {
        Send("delete account", "DELETE", "/v1/account", "", true, std::move(onError),
             [this, onResult = std::move(onResult)](const json&) {
                 session_.clear();
                 sessionExpires_ = BackendClock::time_point::min();
                 onResult();
             });
    }

    BackendClock::time_point SessionExpiresAt() const override { return sessionExpires_; }
    BackendClock::time_point Now() const override { return config_.clock(); }

    void DeliverAnswers() override {
        std::deque<std::pair<std::function<void(const Reply&)>, Reply>> arrived;
        {
            std::lock_guard lock(mutex_);
            arrived.swap(finished_);
        }
        for (auto& [answer, reply] : arrived) {
            --pending_;
            answer(reply);
        }
    }

    size_t PendingRequests() const override { return pending_; }

  private:
    using AnswerReader = std::function<void(const json&)>;

    static AnswerReader Done(BackendDone onResult) {
        return [onResult = std::move(onResult)](const json&) { onResult(); };
    }
    static AnswerReader Rows(BackendResult<std::vector<LeaderboardRow>> onResult) {
        return [onResult = std::move(onResult)](const json& answer) { onResult(RowsOf(answer)); };
    }

    // Queues the transfer; its answer is read on the main thread into exactly one of the two callbacks.
    void Send(std::string operation, std::string method, const std::string& path, std::string body,
              bool withSession, BackendFailure onError, AnswerReader onAnswer) {
        Exchange exchange{operation,
                          std::move(method),
                          config_.address + path,
                          std::move(body),
                          withSession ? session_ : std::string(),
                          titleId_,
                          {}};
        exchange.answer = [operation, onError = std::move(onError),
                           onAnswer = std::move(onAnswer)](const Reply& reply) {
            if (reply.transfer != CURLE_OK) return onError(ConnectionError(operation, reply));
            if (reply.status < 200 || reply.status >= 300) return onError(ErrorOfAnswer(operation, reply));
            json answer = json::parse(reply.body, nullptr, false);
            try {
                if (answer.is_discarded()) throw std::runtime_error("not JSON");
                onAnswer(answer);
            } catch (const std::exception& fault) {
                onError({BackendErrors::kGeneric, "The game server's answer could not be read",
                         operation + ": " + fault.what()});
            }
        };
        ++pending_;
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(exchange));
        }
        curl_multi_wakeup(multi_);
    }

    struct Transfer {
        Exchange exchange;
        Reply reply;
        curl_slist* headers = nullptr;
        CURL* easy = nullptr;
        char error[CURL_ERROR_SIZE] = {};
    };

    CURL* StartTransfer(Transfer& transfer) {
        CURL* easy = curl_easy_init();
        const Exchange& exchange = transfer.exchange;
        curl_easy_setopt(easy, CURLOPT_URL, exchange.url.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, exchange.method.c_str());
        if (exchange.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, exchange.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(exchange.body.size()));
        }
        transfer.headers = curl_slist_append(transfer.headers, "Content-Type: application/json");
        transfer.headers = curl_slist_append(transfer.headers, "Accept: application/json");
        if (!exchange.titleId.empty())
            transfer.headers =
                curl_slist_append(transfer.headers, ("X-Title-Id: " + exchange.titleId).c_str());
        if (!exchange.session.empty())
            transfer.headers =
                curl_slist_append(transfer.headers, ("Authorization: Bearer " + exchange.session).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.reply.body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config_.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(config_.requestTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!config_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        return easy;
    }

    void RunTransfers() {
        std::vector<std::unique_ptr<Transfer>> running;
        while (true) {
            std::deque<Exchange> started;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                started.swap(incoming_);
            }
            for (Exchange& exchange : started) {
                auto transfer = std::make_unique<Transfer>();
                transfer->exchange = std::move(exchange);
                transfer->easy = StartTransfer(*transfer);
                curl_multi_add_handle(multi_, transfer->easy);
                running.push_back(std::move(transfer));
            }
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            while (CURLMsg* message = curl_multi_info_read(multi_, &stillRunning)) {
                if (message->msg != CURLMSG_DONE) continue;
                Finish(message->easy_handle, message->data.result, running);
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers still under way when the game ends are dropped unanswered.
        for (auto& transfer : running) {
            curl_multi_remove_handle(multi_, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            curl_slist_free_all(transfer->headers);
        }
    }

    void Finish(CURL* easy, CURLcode result, std::vector<std::unique_ptr<Transfer>>& running) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        transfer->reply.transfer = result;
        transfer->reply.transferError = transfer->error;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->reply.status);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        {
            std::lock_guard lock(mutex_);
            finished_.emplace_back(std::move(transfer->exchange.answer), std::move(transfer->reply));
        }
        std::erase_if(running, [transfer](const auto& entry) { return entry.get() == transfer; });
    }

    HttpBackendConfig config_;
    std::string titleId_;
    std::string session_;
    BackendClock::time_point sessionExpires_ = BackendClock::time_point::min();
    size_t pending_ = 0;

    CURLM* multi_ = nullptr;
    std::thread worker_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::deque<Exchange> incoming_;
    std::deque<std::pair<std::function<void(const Reply&)>, Reply>> finished_;
};

}  // namespace

std::unique_ptr<BackendService> MakeHttpBackendService(HttpBackendConfig config) {
    return std::make_unique<HttpBackendService>(std::move(config));
}

bool MayCarryPasswords(const std::string& address) {
    if (address.starts_with("https://")) return true;
    for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string start = local;
        if (address.starts_with(start) &&
            (address.size() == start.size() || address[start.size()] == ':' || address[start.size()] == '/'))
            return true;
    }
    return false;
}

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
