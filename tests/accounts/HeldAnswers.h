/*
 * Wraps another BackendService and decides when its answers come through. A request method first
 * notes its name through Sent and then forwards its arguments and callbacks unchanged, so the
 * wrapped client does the real work. Sent switches the hold on when the name equals holdFrom, and
 * DeliverAnswers then stops pumping the client until Release. A test therefore sets holdFrom,
 * triggers the request, waits for Holding, changes what it wants to change and calls Release.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/BackendService.h"

namespace jw::testing {

// The real service client with a hand on its deliveries: from the moment the request named `holdFrom` is
// sent, answers wait (the server has answered; the game has not been told), as on a slow network, until
// Release. The names of the requests sent are kept in order.
class HeldAnswers : public BackendService {
  public:
    // Takes sole ownership of `client`, which must not be null: the forwarding calls use it
    // unchecked.
    explicit HeldAnswers(std::unique_ptr<BackendService> client) : client_(std::move(client)) {}

    // Must be spelled exactly as a method passes its name to Sent; any other text never starts a
    // hold. Set it before the request goes out, as earlier entries in `sent` are not looked at
    // again.
    std::string holdFrom;
    // Repeated requests appear once per call, and Release leaves the list as it is.
    std::vector<std::string> sent;

    // Turns true as soon as the request is sent, which says nothing about whether its answer has
    // arrived yet.
    bool Holding() const { return holding_; }
    // Delivers nothing itself: the waiting answers come with the next DeliverAnswers. Forgetting
    // the name keeps a later request of the same kind from starting a new hold, so a second hold
    // needs holdFrom set again.
    void Release() {
        holding_ = false;
        holdFrom.clear();
    }

    const std::string& TitleId() const override { return client_->TitleId(); }
    void SetTitleId(std::string titleId) override { client_->SetTitleId(std::move(titleId)); }

    void LoginWithEmailAddress(LoginRequest request, BackendResult<LoginAnswer> onResult,
                               BackendFailure onError) override {
        Sent("LoginWithEmailAddress");
        client_->LoginWithEmailAddress(std::move(request), std::move(onResult), std::move(onError));
    }
    void RegisterUser(std::string titleId, std::string email, std::string password, bool requireUsername,
                      BackendResult<std::string> onResult, BackendFailure onError) override {
        Sent("RegisterUser");
        client_->RegisterUser(std::move(titleId), std::move(email), std::move(password), requireUsername,
                              std::move(onResult), std::move(onError));
    }
    void UpdateUserTitleDisplayName(std::string displayName, BackendDone onResult,
                                    BackendFailure onError) override {
        Sent("UpdateUserTitleDisplayName");
        client_->UpdateUserTitleDisplayName(std::move(displayName), std::move(onResult), std::move(onError));
    }
    void SendAccountRecoveryEmail(std::string titleId, std::string email, BackendDone onResult,
                                  BackendFailure onError) override {
        Sent("SendAccountRecoveryEmail");
        client_->SendAccountRecoveryEmail(std::move(titleId), std::move(email), std::move(onResult),
                                          std::move(onError));
    }
    void GetPlayerStatisticVersions(std::string statisticName,
                                    BackendResult<std::vector<StatisticVersion>> onResult,
                                    BackendFailure onError) override {
        Sent("GetPlayerStatisticVersions");
        client_->GetPlayerStatisticVersions(std::move(statisticName), std::move(onResult),
                                            std::move(onError));
    }
    void UpdatePlayerStatistics(std::vector<StatisticValue> values, BackendDone onResult,
                                BackendFailure onError) override {
        Sent("UpdatePlayerStatistics");
        client_->UpdatePlayerStatistics(std::move(values), std::move(onResult), std::move(onError));
    }
    void GetLeaderboard(std::string statisticName, int version, int startPosition, int maxResults,
                        BackendResult<std::vector<LeaderboardRow>> onResult,
                        BackendFailure onError) override {
        Sent("GetLeaderboard");
        client_->GetLeaderboard(std::move(statisticName), version, startPosition, maxResults,
                                std::move(onResult), std::move(onError));
    }
    void GetLeaderboardAroundPlayer(std::string statisticName, int version, int maxResults,
                                    BackendResult<std::vector<LeaderboardRow>> onResult,
                                    BackendFailure onError) override {
        Sent("GetLeaderboardAroundPlayer");
        client_->GetLeaderboardAroundPlayer(std::move(statisticName), version, maxResults,
                                            std::move(onResult), std::move(onError));
    }
    void GetTitleData(std::vector<std::string> keys,
                      BackendResult<std::map<std::string, std::string>> onResult,
                      BackendFailure onError) override {
        Sent("GetTitleData");
        client_->GetTitleData(std::move(keys), std::move(onResult), std::move(onError));
    }
    void GetUserData(std::vector<std::string> keys,
                     BackendResult<std::map<std::string, std::string>> onResult,
                     BackendFailure onError) override {
        Sent("GetUserData");
        client_->GetUserData(std::move(keys), std::move(onResult), std::move(onError));
    }
    void UpdateUserData(std::map<std::string, std::string> data, bool publicRead, BackendDone onResult,
                        BackendFailure onError) override {
        Sent("UpdateUserData");
        client_->UpdateUserData(std::move(data), publicRead, std::move(onResult), std::move(onError));
    }
    void DeleteMasterPlayerAccount(std::string playerId, BackendDone onResult,
                                   BackendFailure onError) override {
        Sent("DeleteMasterPlayerAccount");
        client_->DeleteMasterPlayerAccount(std::move(playerId), std::move(onResult), std::move(onError));
    }

    // Time is not held: the session can run out while answers wait.
    BackendClock::time_point SessionExpiresAt() const override { return client_->SessionExpiresAt(); }
    BackendClock::time_point Now() const override { return client_->Now(); }

    // The hold covers the whole queue, not one request. If A is still unanswered when the held
    // request B goes out, A's callbacks wait as well.
    void DeliverAnswers() override {
        if (!holding_) client_->DeliverAnswers();
    }
    size_t PendingRequests() const override { return client_->PendingRequests(); }

  private:
    // Compares whole names, so holding from "GetLeaderboard" lets "GetLeaderboardAroundPlayer"
    // pass. Once on, the hold stays on whatever is sent next; those requests still go out, but
    // their answers wait too.
    void Sent(const std::string& request) {
        sent.push_back(request);
        if (request == holdFrom) holding_ = true;
    }

    std::unique_ptr<BackendService> client_;
    bool holding_ = false;
};

}  // namespace jw::testing
