#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/src/Database.h"
#include "server/src/ErrorCodes.h"
#include "server/src/Mailer.h"

namespace jw::server {

// Milliseconds since 1970 (UTC); tests and the bench pass the system clock, unit tests their own.
using Clock = std::function<std::int64_t()>;

struct ServiceSettings {
    std::int64_t sessionLifetimeMs = 24LL * 60 * 60 * 1000;
    std::int64_t recoveryLifetimeMs = 60LL * 60 * 1000;
    // Failed logins: this many for one account from one client address, or from one address in all, within
    // the window lock that door until the window has passed. A stranger who knows an e-mail so locks out
    // only himself, never the owner's own device.
    int failuresPerAccount = 5;
    int failuresPerAddress = 50;
    std::int64_t failureWindowMs = 15LL * 60 * 1000;
    // Floods, counted in an hour: new accounts from one address, recovery mails to one account and from
    // one address, player-data keys written from one address; and the keys one player may keep.
    int registrationsPerAddress = 20;
    int recoveryMailsPerAccount = 3;
    int recoveryMailsPerAddress = 20;
    int dataKeysWrittenPerAddress = 3000;
    int dataKeysPerPlayer = 100;
    std::int64_t floodWindowMs = 60LL * 60 * 1000;
    // The address players' recovery links start with, such as "https://games.example.org".
    std::string publicUrl;
};

// Every operation of the game's back-end: the HTTP layer turns requests into these calls and their answers
// (or a ServiceError) into responses. Inputs are checked here; storage is through parameterized SQL only.
class Service {
  public:
    Service(ConnectionPool& pool, Mailer& mailer, Clock clock, ServiceSettings settings);

    nlohmann::json health();
    // The address is the client's, for the limits.
    nlohmann::json registerPlayer(const nlohmann::json& body, const std::string& address);
    nlohmann::json login(const nlohmann::json& body, const std::string& address);
    // The player id of a "Bearer TOKEN" authorization header.
    std::string authenticate(const std::string& authorization);
    // Ends the session of the header.
    nlohmann::json logout(const std::string& authorization);

    nlohmann::json setDisplayName(const std::string& playerId, const nlohmann::json& body);
    nlohmann::json sendRecoveryMail(const nlohmann::json& body, const std::string& address);
    nlohmann::json statisticVersions(const std::string& name);
    nlohmann::json updateStatistics(const std::string& playerId, const nlohmann::json& body);
    nlohmann::json leaderboard(const std::string& name, std::optional<std::int64_t> version,
                               std::int64_t start, std::int64_t maxRows);
    nlohmann::json leaderboardAroundPlayer(const std::string& playerId, const std::string& name,
                                           std::optional<std::int64_t> version, std::int64_t maxRows);
    nlohmann::json titleData(const std::vector<std::string>& keys);
    // Another player's data shows only its public keys.
    nlohmann::json userData(const std::string& playerId, const std::vector<std::string>& keys,
                            const std::optional<std::string>& ofPlayer);
    nlohmann::json updateUserData(const std::string& playerId, const nlohmann::json& body,
                                  const std::string& address);
    nlohmann::json deleteAccount(const std::string& playerId);

    // The password-reset page behind a recovery link.
    bool recoveryLinkValid(const std::string& token);
    void resetPassword(const std::string& token, const std::string& password);

  private:
    void writeStatistic(DatabaseConnection& connection, const std::string& playerId, const std::string& name,
                        std::int64_t value, std::int64_t now);
    nlohmann::json userDataRecords(DatabaseConnection& connection, const std::string& playerId,
                                   const std::vector<std::string>& keys, bool publicOnly);
    nlohmann::json rankedRows(DatabaseConnection& connection, const std::string& key, std::int64_t version,
                              std::int64_t start, std::int64_t maxRows);
    std::optional<std::int64_t> readableVersion(DatabaseConnection& connection, const std::string& key);
    std::optional<std::int64_t> chosenVersion(DatabaseConnection& connection, const std::string& key,
                                              std::optional<std::int64_t> version);
    // Counts one more attempt of a subject in its window, at once and for every process, and says whether
    // it is still within the limit; the attempt counts even when it then succeeds, unless forgiven.
    bool reserveAttempt(DatabaseConnection& connection, const std::string& subject, int limit,
                        std::int64_t windowMs, std::int64_t count = 1);
    void forgiveAttempt(DatabaseConnection& connection, const std::string& subject);
    // Reserves, or refuses with the limit code.
    void limit(DatabaseConnection& connection, const std::string& subject, int limit, std::int64_t windowMs,
               const std::string& message, std::int64_t count = 1);
    // A write of a player whose account is deleted under it answers as a session that is gone.
    template <typename Write>
    nlohmann::json writeOfPlayer(const std::string& playerId, Write write);

    ConnectionPool& pool_;
    Mailer& mailer_;
    Clock clock_;
    ServiceSettings settings_;
};

}  // namespace jw::server
