/*
 * Carries out a game back-end's operations on an SQL database: accounts, sessions, password
 * recovery, statistics with leaderboards, and key-value data. The operations that take input check
 * most of it before they lease a connection, then return JSON or throw a ServiceError with a code
 * for the client. authenticate turns a session header into the player id that the player-bound
 * operations take as given. Between calls the lasting state is in the database, where the
 * rate_counters table backs the limits on logins, registrations, recovery mails and data writes.
 * Writes that belong together share one Transaction whose commit comes last, so a throw on the way
 * skips it.
 */
#include "server/src/Service.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "server/src/Secrets.h"
#include "server/src/Statistics.h"
#include "server/src/TextRules.h"

namespace jw::server {
namespace {

using nlohmann::json;

constexpr size_t kMaxDisplayNameCharacters = 100;
constexpr size_t kMaxDataKeyCharacters = 64;
// Compared with size(), so it counts bytes, unlike the two limits above: 5000 two-byte UTF-8
// characters fill it exactly.
constexpr size_t kMaxUserDataValueBytes = 10000;
// Shared by title-data reads, user-data reads, user-data writes and the key list of a login.
constexpr size_t kMaxKeysPerRequest = 20;
constexpr size_t kMaxStatisticsPerUpdate = 25;
constexpr std::int64_t kMaxLeaderboardRows = 100;

// Returns the error instead of throwing it, so the throw stays visible at the call site.
ServiceError Invalid(const std::string& message) {
    return ServiceError(kInvalidParams, message);
}

// The result refers into body and must not outlive it. A field that is present but null is
// returned like any other; its type is for the caller to check. Once this has passed, the caller
// also knows that body is an object and may look up optional fields in it.
const json& Field(const json& body, const char* name) {
    if (!body.is_object()) throw Invalid("the request body must be a JSON object");
    auto found = body.find(name);
    if (found == body.end()) throw Invalid(std::string("missing field: ") + name);
    return *found;
}

// An explicit null is refused like a number, so an optional text such as display_name must be left
// out, not sent as null.
std::string TextField(const json& body, const char* name) {
    const json& value = Field(body, name);
    if (!value.is_string()) throw Invalid(std::string("not a text: ") + name);
    return value.get<std::string>();
}

// Has its own error code, so a client can tell a bad address from other bad input. The text is
// returned as sent; lookups go through EmailKey instead of comparing it directly.
std::string CheckedEmail(const json& body) {
    std::string email = TextField(body, "email");
    if (!IsPlausibleEmail(email)) throw ServiceError(kInvalidEmailAddress, "invalid e-mail address");
    return email;
}

// The lower bound counts characters and the upper bound counts bytes.
void CheckPassword(const std::string& password) {
    if (CountCharacters(password) < kMinPasswordCharacters || password.size() > kMaxPasswordBytes)
        throw ServiceError(kInvalidPassword, "a password needs 6 to 512 characters");
}

// There is no lower bound: an empty name passes and is stored as an empty text, which is not the
// same as having no name (NULL).
void CheckDisplayName(const std::string& name) {
    if (CountCharacters(name) > kMaxDisplayNameCharacters)
        throw Invalid("a display name has at most 100 characters");
}

void CheckDataKey(const std::string& key) {
    if (key.empty() || CountCharacters(key) > kMaxDataKeyCharacters)
        throw Invalid("a data key needs 1 to 64 characters");
}

// Zero must be refused here, because userDataRecords takes an empty list to mean every key of the
// player.
void CheckKeyCount(size_t count) {
    if (count == 0 || count > kMaxKeysPerRequest) throw Invalid("ask for 1 to 20 keys");
}

// The division drops the milliseconds, so 1500 becomes 1970-01-01T00:00:01Z. gmtime_r fills the
// caller's struct instead of a shared one, so requests can format times at once. A four-digit year
// gives 20 characters, which fit the buffer with their terminator.
std::string IsoTime(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The subjects of the attempt counters. A player id is hex digits, so the login prefix of an account
// is a LIKE pattern as it is.
std::string LoginAccountPrefix(const std::string& playerId) {
    // The closing colon ends the id, so the pattern built from this prefix by deleteAccount and
    // resetPassword matches one account's counters from every client address.
    return "login:account:" + playerId + ":";
}
// One counter for each pair of account and client address: failures from one address leave the
// same account's count from another address alone.
std::string LoginSubject(const std::string& playerId, const std::string& address) {
    return LoginAccountPrefix(playerId) + address;
}
std::string LoginAddressSubject(const std::string& address) {
    return "login:address:" + address;
}

// An unknown e-mail costs the same hash as a wrong password, so the time of the answer does not tell
// which addresses have an account.
const std::string& StandInHash() {
    // Hashed on the first call and then kept; the language makes this initialization happen once
    // even with several threads. The password behind it is random and is thrown away.
    static const std::string hash = HashPassword(RandomHex(16));
    return hash;
}

constexpr size_t kTournamentPuzzles = 21;

// The weekly tournament's best times: 21 whole numbers of seconds, 0 for a puzzle not solved yet.
bool IsTournamentScoreText(const std::string& text) {
    size_t entries = 0;
    size_t start = 0;
    for (;;) {
        // Without a further comma, find gives npos and min turns that into the end of the text, so
        // the last entry goes through the same steps as the others.
        size_t comma = std::min(text.find(',', start), text.size());
        size_t length = comma - start;
        // An empty entry is refused, which covers an empty text, two commas in a row and a
        // trailing comma: for "5," the second round starts at 2, the end of the text, and has
        // length 0. Ten digits are as many as INT32_MAX has, and they keep the sum below far from
        // overflowing 64 bits.
        if (length == 0 || length > 10) return false;
        std::int64_t seconds = 0;
        for (size_t i = start; i < comma; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            seconds = seconds * 10 + (text[i] - '0');
        }
        // Ten digits can still be too many: 2147483647 passes and 2147483648 does not.
        if (seconds > INT32_MAX) return false;
        ++entries;
        // The count is judged only at the end of the text, so "0,0" gets here with 2 entries and
        // is refused.
        if (comma == text.size()) return entries == kTournamentPuzzles;
        start = comma + 1;
    }
}

// Player ids look like the ones players know from other services: 16 upper-case hex digits.
std::string NewPlayerId() {
    std::string id = RandomHex(8);
    for (char& c : id)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return id;
}

}  // namespace

// The pool and the mailer are kept by reference and must outlive the service; the clock and the
// settings become its own.
Service::Service(ConnectionPool& pool, Mailer& mailer, Clock clock, ServiceSettings settings)
    : pool_(pool), mailer_(mailer), clock_(std::move(clock)), settings_(std::move(settings)) {}

// The query makes the answer depend on a working database. There is no other status value: a
// failure leaves as the exception of the lease or the query.
json Service::health() {
    auto connection = pool_.lease();
    connection->query("SELECT 1");
    return {{"status", "ok"}};
}

// Malformed input is refused before anything is counted or read. The costly password hash comes
// only after the limit and the lookup, so refused requests do not pay for it.
json Service::registerPlayer(const json& body, const std::string& address) {
    std::string email = CheckedEmail(body);
    std::string password = TextField(body, "password");
    CheckPassword(password);
    std::optional<std::string> displayName;
    if (body.contains("display_name")) {
        displayName = TextField(body, "display_name");
        CheckDisplayName(*displayName);
    }
    std::string key = EmailKey(email);
    auto connection = pool_.lease();
    // Counted before the lookup, so a request that ends in a taken e-mail uses up the limit as
    // well. With the default of 20, the 21st request within the window is refused.
    limit(*connection, "register:address:" + address, settings_.registrationsPerAddress,
          settings_.floodWindowMs, "too many new accounts from this address; try again later");
    SqlRows existing = connection->query("SELECT email FROM players WHERE email_key = $1", {key});
    if (!existing.empty()) {
        // The very address again is most likely the same player registering twice; the same address in
        // other letters belongs to someone else's account all the same.
        if (existing[0].text(0) == email)
            throw ServiceError(kDuplicateEmail, "this e-mail is already registered");
        throw ServiceError(kEmailAddressNotAvailable, "this e-mail address is not available");
    }
    std::string hash = HashPassword(password);
    std::string playerId = NewPlayerId();
    // A missing name is stored as NULL, and login then leaves display_name out of its answer.
    SqlValue name = displayName ? SqlValue(*displayName) : SqlValue(nullptr);
    // Two registrations of one e-mail can both get past the SELECT above. The conflict clause
    // settles it: one row goes in, and the other request gets no RETURNING row and is told that
    // the e-mail is taken.
    SqlRows inserted = connection->query(
        "INSERT INTO players (player_id, email, email_key, password_hash, display_name, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (email_key) DO NOTHING RETURNING player_id",
        {playerId, email, key, hash, name, clock_()});
    if (inserted.empty()) throw ServiceError(kDuplicateEmail, "this e-mail is already registered");
    return {{"player_id", playerId}};
}

// Counting and reading are one statement, so parallel requests each see a different total. The
// window is fixed: it starts with its first attempt, and later ones, refused ones included, raise
// the count without moving the start. With a window of 900000 ms begun at 0, an attempt at 899999
// still adds to the count, while one at 900000 starts a new window with its own count. Both CASE
// expressions read the row as it was before the update.
bool Service::reserveAttempt(DatabaseConnection& connection, const std::string& subject, int limit,
                             std::int64_t windowMs, std::int64_t count) {
    SqlRows rows = connection.query(
        "INSERT INTO rate_counters (subject, window_start, attempts) VALUES ($1, $2, $4) "
        "ON CONFLICT (subject) DO UPDATE SET "
        "attempts = CASE WHEN rate_counters.window_start + $3 <= $2 THEN $4 ELSE rate_counters.attempts + $4 "
        "END, "
        "window_start = CASE WHEN rate_counters.window_start + $3 <= $2 THEN $2 "
        "ELSE rate_counters.window_start END RETURNING attempts",
        {subject, clock_(), windowMs, count});
    // The attempt that reaches the limit still passes: with a limit of 5 the fifth returns true
    // and the sixth false. A count above 1 is judged as a whole, so 2990 plus 20 against 3000 is
    // refused.
    return !rows.empty() && rows[0].integer(0) <= limit;
}

// The condition keeps the count from going below zero, and a subject without a row is left without
// one.
void Service::forgiveAttempt(DatabaseConnection& connection, const std::string& subject) {
    connection.execute("UPDATE rate_counters SET attempts = attempts - 1 WHERE subject = $1 AND attempts > 0",
                       {subject});
}

// Every limit answers with the same error code; only the message tells them apart. A refused
// attempt stays counted unless it was made inside a transaction that is then not committed.
void Service::limit(DatabaseConnection& connection, const std::string& subject, int limit,
                    std::int64_t windowMs, const std::string& message, std::int64_t count) {
    if (!reserveAttempt(connection, subject, limit, windowMs, count))
        throw ServiceError(kFailedLoginRateLimit, message);
}

// The write leases its own connection inside the call, and unwinding gives it back before the
// handler leases another, so one request does not hold two. Only a DatabaseError is looked into,
// and it is rethrown unchanged if the account still exists.
template <typename Write>
json Service::writeOfPlayer(const std::string& playerId, Write write) {
    try {
        return write();
    } catch (const DatabaseError&) {
        // The player's rows refer to the account: a write that lost the race with its deletion fails on
        // that reference.
        auto connection = pool_.lease();
        if (connection->query("SELECT 1 FROM players WHERE player_id = $1", {playerId}).empty())
            throw ServiceError(kNotAuthenticated, "the account no longer exists");
        throw;
    }
}

json Service::login(const json& body, const std::string& address) {
    std::string email = CheckedEmail(body);
    std::string password = TextField(body, "password");
    // Three cases are kept apart: no field means all the player's data, an empty list means none,
    // and a filled list means those keys.
    std::optional<std::vector<std::string>> wantedKeys;
    if (body.contains("user_data_keys")) {
        const json& keys = body["user_data_keys"];
        if (!keys.is_array()) throw Invalid("user_data_keys must be a list of texts");
        wantedKeys.emplace();
        for (const json& key : keys) {
            if (!key.is_string()) throw Invalid("user_data_keys must be a list of texts");
            CheckDataKey(key.get<std::string>());
            wantedKeys->push_back(key.get<std::string>());
        }
        if (wantedKeys->size() > kMaxKeysPerRequest) throw Invalid("ask for at most 20 keys");
    }

    // Every attempt is counted before its password is checked, so attempts sent at once cannot all slip
    // in under the limit; a right password takes its count back.
    auto connection = pool_.lease();
    const char* tooMany = "too many failed logins; try again later";
    std::string addressSubject = LoginAddressSubject(address);
    // The address is counted before the e-mail is looked up, so tries with unknown e-mails use up
    // its limit too.
    limit(*connection, addressSubject, settings_.failuresPerAddress, settings_.failureWindowMs, tooMany);
    SqlRows players = connection->query(
        "SELECT player_id, password_hash, display_name FROM players WHERE email_key = $1", {EmailKey(email)});
    if (players.empty()) {
        // The result is not used, since the throw follows either way; the call is there for the
        // time it takes.
        VerifyPassword(StandInHash(), password);
        throw ServiceError(kAccountNotFound, "no account has this e-mail");
    }
    std::string playerId = players[0].text(0);
    std::string accountSubject = LoginSubject(playerId, address);
    if (!reserveAttempt(*connection, accountSubject, settings_.failuresPerAccount,
                        settings_.failureWindowMs)) {
        // No password was tried, so the address is not charged for it.
        forgiveAttempt(*connection, addressSubject);
        throw ServiceError(kFailedLoginRateLimit, tooMany);
    }
    // A wrong password leaves both counts raised, the one of the address and the one of the
    // account from this address.
    if (!VerifyPassword(players[0].text(1), password))
        throw ServiceError(kInvalidEmailOrPassword, "wrong e-mail or password");

    std::int64_t now = clock_();
    // The token itself goes only into the answer. The sessions table gets its hash, and
    // authenticate finds the row by hashing what the client sends.
    std::string token = RandomHex(32);
    std::int64_t expires = now + settings_.sessionLifetimeMs;
    // One commit for the login's writes (one wait for the disk, one turn of the write lock).
    Transaction transaction(*connection);
    // Success wipes this account's count from this address, earlier failures included, while the
    // address gets back just the one attempt. After four failures and a success from a new
    // address, the account counter is gone and the address counter goes from 5 to 4.
    connection->execute("DELETE FROM rate_counters WHERE subject = $1", {accountSubject});
    forgiveAttempt(*connection, addressSubject);
    // Only the player's expired sessions are removed; live ones stay, so several devices can be
    // logged in side by side.
    connection->execute("DELETE FROM sessions WHERE player_id = $1 AND expires_at <= $2", {playerId, now});
    connection->execute("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES ($1, $2, $3)",
                        {TokenHash(token), playerId, expires});
    transaction.commit();

    // expires_in is in whole seconds: the default lifetime of 86400000 ms gives 86400.
    json answer = {{"session", token},
                   {"expires", IsoTime(expires)},
                   {"expires_in", (expires - now) / 1000},
                   {"player_id", playerId}};
    if (players[0].at(2)) answer["display_name"] = *players[0].at(2);
    if (wantedKeys) {
        // An empty list has to be answered here, because userDataRecords would return everything
        // for it. Private keys are included, since players see their own data.
        answer["user_data"] =
            wantedKeys->empty() ? json::object() : userDataRecords(*connection, playerId, *wantedKeys, false);
    } else {
        answer["user_data"] = userDataRecords(*connection, playerId, {}, false);
    }
    return answer;
}

// The scheme is matched exactly, including its capital letter and the single space, and a header
// with nothing after it is refused before the database is asked. A successful check does not
// extend the session.
std::string Service::authenticate(const std::string& authorization) {
    const std::string prefix = "Bearer ";
    if (!authorization.starts_with(prefix) || authorization.size() == prefix.size())
        throw ServiceError(kNotAuthenticated, "log in first");
    auto connection = pool_.lease();
    SqlRows rows =
        connection->query("SELECT player_id, expires_at, revoked FROM sessions WHERE token_hash = $1",
                          {TokenHash(authorization.substr(prefix.size()))});
    if (rows.empty()) throw ServiceError(kNotAuthenticated, "log in first");
    // Tested before the expiry, so a session ended by a password reset says so even after its time
    // has run out.
    if (rows[0].integer(2) != 0)
        throw ServiceError(kAuthTokenRevoked, "the session ended with a password change");
    // A session is over in the very millisecond of expires_at, the same boundary login uses when
    // it deletes old ones.
    if (rows[0].integer(1) <= clock_()) throw ServiceError(kExpiredAuthToken, "the session has expired");
    return rows[0].text(0);
}

// authenticate is called for its exceptions: an expired or revoked session gets its error here,
// and the prefix it has checked makes the substr below valid. It gives its connection back before
// the next one is leased. Other sessions of the player go on.
json Service::logout(const std::string& authorization) {
    authenticate(authorization);
    auto connection = pool_.lease();
    connection->execute("DELETE FROM sessions WHERE token_hash = $1",
                        {TokenHash(authorization.substr(std::string("Bearer ").size()))});
    return json::object();
}

json Service::setDisplayName(const std::string& playerId, const json& body) {
    std::string name = TextField(body, "name");
    CheckDisplayName(name);
    auto connection = pool_.lease();
    // No changed row means that the account was deleted after the session had been checked.
    if (connection->execute("UPDATE players SET display_name = $1 WHERE player_id = $2", {name, playerId}) ==
        0)
        throw ServiceError(kNotAuthenticated, "the account no longer exists");
    return {{"display_name", name}};
}

// The address is counted before the lookup, so requests for unknown e-mails count as well. The
// account limit needs the player id and can only follow it.
json Service::sendRecoveryMail(const json& body, const std::string& address) {
    std::string email = CheckedEmail(body);
    auto connection = pool_.lease();
    const char* tooMany = "too many recovery mails; try again later";
    limit(*connection, "recovery:address:" + address, settings_.recoveryMailsPerAddress,
          settings_.floodWindowMs, tooMany);
    SqlRows players =
        connection->query("SELECT player_id, email FROM players WHERE email_key = $1", {EmailKey(email)});
    if (players.empty()) throw ServiceError(kAccountNotFound, "no account has this e-mail");
    limit(*connection, "recovery:account:" + players[0].text(0), settings_.recoveryMailsPerAccount,
          settings_.floodWindowMs, tooMany);
    std::string token = RandomHex(32);
    // Stored before the mail goes out, so the link works as soon as it arrives. The table holds
    // only the hash; the token itself is in the mail alone. Earlier links of the player stay
    // usable beside the new one until one of them is used or they expire.
    connection->execute("INSERT INTO recovery_tokens (token_hash, player_id, expires_at) VALUES ($1, $2, $3)",
                        {TokenHash(token), players[0].text(0), clock_() + settings_.recoveryLifetimeMs});
    std::string link = settings_.publicUrl + "/reset?token=" + token;
    // The mail goes to the address stored with the account, not to the one typed in the request,
    // which only has to share its EmailKey.
    mailer_.send({players[0].text(1), "Jadewell: set a new password",
                  "Someone asked to set a new password for the Jadewell account of this address.\r\n\r\n"
                  "To choose a new password, open this link within the hour:\r\n\r\n" +
                      link +
                      "\r\n\r\nThe link works once. If you did not ask for it, ignore this mail: your "
                      "password stays as it is.\r\n"});
    return json::object();
}

// An unknown but well-formed name gives an empty list, not an error. The answer carries the name
// as stored, whatever spelling was asked for.
json Service::statisticVersions(const std::string& name) {
    if (!IsValidStatisticName(name)) throw Invalid("invalid statistic name");
    std::string key = StatisticKey(name);
    auto connection = pool_.lease();
    SqlRows names = connection->query("SELECT name FROM statistics WHERE name_key = $1", {key});
    json versions = json::array();
    if (names.empty()) return {{"versions", versions}};
    // Called for its effect, not its result: a weekly reset that has fallen due is carried out
    // first, so the list below includes the version it starts.
    readableVersion(*connection, key);
    for (const SqlRow& row : connection->query(
             "SELECT version, started_at FROM statistic_versions WHERE name_key = $1 ORDER BY version",
             {key}))
        versions.push_back(
            {{"name", names[0].text(0)}, {"version", row.integer(0)}, {"started", IsoTime(row.integer(1))}});
    return {{"versions", versions}};
}

// The whole list is checked before the first write, so one bad entry refuses it all. If a name
// comes twice, the later value stands.
json Service::updateStatistics(const std::string& playerId, const json& body) {
    const json& values = Field(body, "values");
    if (!values.is_array() || values.empty() || values.size() > kMaxStatisticsPerUpdate)
        throw Invalid("values must be a list of 1 to 25 {name, value} entries");
    struct Update {
        std::string name;
        std::int64_t value;
    };
    std::vector<Update> updates;
    for (const json& entry : values) {
        std::string name = TextField(entry, "name");
        if (!IsValidStatisticName(name)) throw Invalid("invalid statistic name");
        const json& value = Field(entry, "value");
        if (!value.is_number_integer()) throw Invalid("a statistic value must be a whole number");
        // Points are never negative, and no board sums more than its levels can give.
        std::int64_t most = MaxStatisticValue(name);
        // The JSON library keeps non-negative parsed numbers as unsigned. Comparing those as
        // unsigned matters for values above the signed range: 18446744073709551615 read as signed
        // would be -1. Negative numbers take the second branch and fail at its first test.
        bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                        : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= most;
        if (!fits) throw Invalid("a value of " + name + " runs from 0 to " + std::to_string(most));
        updates.push_back({name, value.get<std::int64_t>()});
    }
    return writeOfPlayer(playerId, [&] {
        // One time for the whole list, so its entries agree on the version in force and on
        // updated_at.
        std::int64_t now = clock_();
        auto connection = pool_.lease();
        Transaction transaction(*connection);
        for (const Update& update : updates)
            writeStatistic(*connection, playerId, update.name, update.value, now);
        transaction.commit();
        return json::object();
    });
}

// Players write only the statistics the operator made (the game's own exist from the first start).
void Service::writeStatistic(DatabaseConnection& connection, const std::string& playerId,
                             const std::string& name, std::int64_t value, std::int64_t now) {
    // The new value replaces the old one even when it is lower; no best value is kept here.
    std::string key = StatisticKey(name);
    auto version = CurrentVersion(connection, key, now);
    // The throw leaves updateStatistics before its commit, so the entries written earlier in the
    // list are not committed either.
    if (!version) throw Invalid("no statistic " + name);
    // Rewriting the same value keeps the time of the first write, so a tie goes to whoever got there
    // first.
    connection.execute(
        "INSERT INTO statistic_values (name_key, version, player_id, value, updated_at) "
        "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (name_key, version, player_id) DO UPDATE SET "
        "updated_at = CASE WHEN statistic_values.value = excluded.value THEN statistic_values.updated_at "
        "ELSE excluded.updated_at END, value = excluded.value",
        {key, *version, playerId, value, now});
}

// A version given by the caller is not looked up: one that does not exist leads to an empty board
// that still names that version.
std::optional<std::int64_t> Service::chosenVersion(DatabaseConnection& connection, const std::string& key,
                                                   std::optional<std::int64_t> version) {
    if (version) return version;
    return readableVersion(connection, key);
}

// Returns nothing for an unknown statistic, which the leaderboards turn into empty rows without a
// version.
std::optional<std::int64_t> Service::readableVersion(DatabaseConnection& connection, const std::string& key) {
    // Readers take the write lock only in the moment a weekly reset falls due.
    auto state = ReadStatistic(connection, key, clock_());
    if (!state || !state->resetDue) return state ? std::optional(state->version) : std::nullopt;
    Transaction transaction(connection);
    // Looked up again inside the transaction, because another request may have carried out the
    // reset since the first read.
    auto current = CurrentVersion(connection, key, clock_());
    transaction.commit();
    return current;
}

// Positions count from zero: with start 20 the first row gets position 20. The player id as last
// sort key leaves no ties, so pages of an unchanged board neither repeat nor skip a row.
// leaderboardAroundPlayer counts by the same order, so a change here must be made there too.
json Service::rankedRows(DatabaseConnection& connection, const std::string& key, std::int64_t version,
                         std::int64_t start, std::int64_t maxRows) {
    json rows = json::array();
    std::int64_t position = start;
    for (const SqlRow& row : connection.query(
             "SELECT v.player_id, v.value, p.display_name FROM statistic_values v "
             "JOIN players p ON p.player_id = v.player_id WHERE v.name_key = $1 AND v.version = $2 "
             "ORDER BY v.value DESC, v.updated_at ASC, v.player_id ASC LIMIT $3 OFFSET $4",
             {key, version, maxRows, start})) {
        json entry = {{"position", position++}, {"player_id", row.text(0)}, {"value", row.integer(1)}};
        if (row.at(2)) entry["display_name"] = *row.at(2);
        rows.push_back(std::move(entry));
    }
    return rows;
}

// A start beyond the end of the board gives empty rows, not an error.
json Service::leaderboard(const std::string& name, std::optional<std::int64_t> version, std::int64_t start,
                          std::int64_t maxRows) {
    if (!IsValidStatisticName(name)) throw Invalid("invalid statistic name");
    if (start < 0 || maxRows < 1 || maxRows > kMaxLeaderboardRows) throw Invalid("start >= 0, max 1 to 100");
    std::string key = StatisticKey(name);
    auto connection = pool_.lease();
    auto chosen = chosenVersion(*connection, key, version);
    if (!chosen) return {{"rows", json::array()}};
    return {{"rows", rankedRows(*connection, key, *chosen, start, maxRows)}, {"version", *chosen}};
}

json Service::leaderboardAroundPlayer(const std::string& playerId, const std::string& name,
                                      std::optional<std::int64_t> version, std::int64_t maxRows) {
    if (!IsValidStatisticName(name)) throw Invalid("invalid statistic name");
    if (maxRows < 1 || maxRows > kMaxLeaderboardRows) throw Invalid("max 1 to 100");
    std::string key = StatisticKey(name);
    auto connection = pool_.lease();
    auto chosen = chosenVersion(*connection, key, version);
    if (!chosen) return {{"rows", json::array()}};
    SqlRows mine = connection->query(
        "SELECT value, updated_at FROM statistic_values WHERE name_key = $1 AND version = $2 AND player_id = "
        "$3",
        {key, *chosen, playerId});
    // A player without a value has no place to centre on, so the rows are empty, but the version
    // is still named.
    if (mine.empty()) return {{"rows", json::array()}, {"version", *chosen}};
    std::int64_t value = mine[0].integer(0);
    std::int64_t updated = mine[0].integer(1);
    // Counts the rows that come before the player in the order of rankedRows, which is the
    // player's zero-based position.
    std::int64_t rank =
        connection
            ->query(
                "SELECT COUNT(*) FROM statistic_values WHERE name_key = $1 AND version = $2 AND "
                "(value > $3 OR (value = $3 AND (updated_at < $4 OR (updated_at = $4 AND player_id < $5))))",
                {key, *chosen, value, updated, playerId})
            .at(0)
            .integer(0);
    // The total keeps the window below from running past the end. On a board of 100 with maxRows
    // 10, rank 50 starts at 46, rank 98 at 90 instead of 94, and rank 2 at 0 instead of -2. A
    // board shorter than maxRows starts at 0.
    std::int64_t total =
        connection
            ->query("SELECT COUNT(*) FROM statistic_values WHERE name_key = $1 AND version = $2",
                    {key, *chosen})
            .at(0)
            .integer(0);
    // The player in the middle of the window, the window kept full near either end of the board.
    std::int64_t start = std::max<std::int64_t>(0, std::min(rank - (maxRows - 1) / 2, total - maxRows));
    return {{"rows", rankedRows(*connection, key, *chosen, start, maxRows)}, {"version", *chosen}};
}

// Keys without a value are left out of the answer, and a key asked for twice appears once.
json Service::titleData(const std::vector<std::string>& keys) {
    CheckKeyCount(keys.size());
    for (const std::string& key : keys) CheckDataKey(key);
    auto connection = pool_.lease();
    json data = json::object();
    for (const std::string& key : keys) {
        SqlRows rows = connection->query("SELECT value FROM title_data WHERE data_key = $1", {key});
        if (!rows.empty()) data[key] = rows[0].text(0);
    }
    return {{"data", data}};
}

// An empty key list means all keys. Missing keys are left out, and so are private ones when
// publicOnly is set, so a caller reading another player's data cannot tell the two apart.
json Service::userDataRecords(DatabaseConnection& connection, const std::string& playerId,
                              const std::vector<std::string>& keys, bool publicOnly) {
    json data = json::object();
    auto add = [&](const SqlRow& row) {
        bool isPublic = row.integer(2) != 0;
        if (publicOnly && !isPublic) return;
        data[row.text(0)] = {{"value", row.text(1)}, {"public", isPublic}};
    };
    if (keys.empty()) {
        for (const SqlRow& row : connection.query(
                 "SELECT data_key, value, public FROM user_data WHERE player_id = $1 ORDER BY data_key",
                 {playerId}))
            add(row);
        return data;
    }
    for (const std::string& key : keys)
        for (const SqlRow& row : connection.query(
                 "SELECT data_key, value, public FROM user_data WHERE player_id = $1 AND data_key = $2",
                 {playerId, key}))
            add(row);
    return data;
}

json Service::userData(const std::string& playerId, const std::vector<std::string>& keys,
                       const std::optional<std::string>& ofPlayer) {
    CheckKeyCount(keys.size());
    for (const std::string& key : keys) CheckDataKey(key);
    auto connection = pool_.lease();
    if (!ofPlayer || *ofPlayer == playerId)
        return {{"data", userDataRecords(*connection, playerId, keys, false)}};
    // Without this check an unknown player would look like one who has no public data.
    if (connection->query("SELECT 1 FROM players WHERE player_id = $1", {*ofPlayer}).empty())
        throw ServiceError(kAccountNotFound, "no such player");
    return {{"data", userDataRecords(*connection, *ofPlayer, keys, true)}};
}

json Service::updateUserData(const std::string& playerId, const json& body, const std::string& address) {
    const json& data = Field(body, "data");
    if (!data.is_object()) throw Invalid("data must be an object of key to text (or null to remove)");
    CheckKeyCount(data.size());
    // One flag covers every key in the request. Leaving it out means private, and because the
    // write below replaces the flag as well, rewriting a public key without it makes that key
    // private.
    bool isPublic = false;
    if (body.contains("public")) {
        if (!body["public"].is_boolean()) throw Invalid("public must be true or false");
        isPublic = body["public"].get<bool>();
    }
    // A full pass before the first write, so one bad entry refuses the whole request.
    for (const auto& [key, value] : data.items()) {
        CheckDataKey(key);
        if (!value.is_string() && !value.is_null()) throw Invalid("a user-data value must be a text or null");
        if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxUserDataValueBytes)
            throw Invalid("a user-data value has at most 10000 bytes");
        // This key alone has a fixed format; null is still allowed, to remove it.
        if (key == "TournamentScores" && value.is_string() &&
            !IsTournamentScoreText(value.get<std::string>()))
            throw Invalid("TournamentScores holds 21 whole numbers of seconds, comma-separated");
    }
    // The limit, the writes and the check on kept keys share one transaction, so a throw from any
    // of them skips the commit. The limit is charged by the number of keys, removals included.
    return writeOfPlayer(playerId, [&] {
        auto connection = pool_.lease();
        Transaction transaction(*connection);
        // Counted in the same commit as the write: one wait for the disk.
        limit(*connection, "user-data:address:" + address, settings_.dataKeysWrittenPerAddress,
              settings_.floodWindowMs, "too many player-data writes; try again later",
              static_cast<std::int64_t>(data.size()));
        for (const auto& [key, value] : data.items()) {
            if (value.is_null()) {
                // Removing a key that is not there changes nothing and is not an error.
                connection->execute("DELETE FROM user_data WHERE player_id = $1 AND data_key = $2",
                                    {playerId, key});
                continue;
            }
            connection->execute(
                "INSERT INTO user_data (player_id, data_key, value, public) VALUES ($1, $2, $3, $4) "
                "ON CONFLICT (player_id, data_key) DO UPDATE SET value = excluded.value, public = "
                "excluded.public",
                {playerId, key, value.get<std::string>(), static_cast<std::int64_t>(isPublic)});
        }
        // Counted after the writes, so removals make room within the same request: a player with
        // 100 keys can remove one and add another, and overwriting a key adds nothing.
        SqlRows kept = connection->query("SELECT COUNT(*) FROM user_data WHERE player_id = $1", {playerId});
        if (kept.at(0).integer(0) > settings_.dataKeysPerPlayer)
            throw ServiceError(kFailedLoginRateLimit, "a player keeps at most " +
                                                          std::to_string(settings_.dataKeysPerPlayer) +
                                                          " player-data keys");
        transaction.commit();
        return json::object();
    });
}

// The rows that refer to the account go first and the account itself after them; the other way
// round, the reference would stand in the way. An id without an account deletes nothing and gets
// the same answer.
json Service::deleteAccount(const std::string& playerId) {
    auto connection = pool_.lease();
    Transaction transaction(*connection);
    for (const char* statement :
         {"DELETE FROM statistic_values WHERE player_id = $1", "DELETE FROM user_data WHERE player_id = $1",
          "DELETE FROM sessions WHERE player_id = $1", "DELETE FROM recovery_tokens WHERE player_id = $1",
          "DELETE FROM players WHERE player_id = $1"})
        connection->execute(statement, {playerId});
    // These counters carry the player id only inside their subject text, so they are found by its
    // prefix.
    connection->execute("DELETE FROM rate_counters WHERE subject LIKE $1",
                        {LoginAccountPrefix(playerId) + "%"});
    transaction.commit();
    return json::object();
}

// Only looks, and does not use the token up, so opening the page leaves the link working.
// resetPassword tests the same conditions again.
bool Service::recoveryLinkValid(const std::string& token) {
    auto connection = pool_.lease();
    return !connection
                ->query(
                    "SELECT 1 FROM recovery_tokens WHERE token_hash = $1 AND used = 0 AND expires_at > $2",
                    {TokenHash(token), clock_()})
                .empty();
}

void Service::resetPassword(const std::string& token, const std::string& password) {
    CheckPassword(password);
    std::string tokenHash = TokenHash(token);
    auto connection = pool_.lease();
    SqlRows rows = connection->query(
        "SELECT player_id FROM recovery_tokens WHERE token_hash = $1 AND used = 0 AND expires_at > $2",
        {tokenHash, clock_()});
    if (rows.empty()) throw Invalid("this link has expired or was used already");
    std::string playerId = rows[0].text(0);
    // Hashed after the token has been found valid, so a dead link does not cost a hash, and before
    // the transaction, so the slow work does not hold it open.
    std::string hash = HashPassword(password);
    Transaction transaction(*connection);
    // Two requests with the same link can both pass the SELECT. Only one of them changes the row
    // here; the other finds used already set, gets 0 and is refused.
    if (connection->execute("UPDATE recovery_tokens SET used = 1 WHERE token_hash = $1 AND used = 0",
                            {tokenHash}) == 0)
        throw Invalid("this link has expired or was used already");
    connection->execute("UPDATE players SET password_hash = $1 WHERE player_id = $2", {hash, playerId});
    // Marked and not deleted, so that authenticate can answer that the session ended with a
    // password change.
    connection->execute("UPDATE sessions SET revoked = 1 WHERE player_id = $1", {playerId});
    // One link used ends the others: a mail that lies about in an inbox must not open the account later.
    connection->execute("UPDATE recovery_tokens SET used = 1 WHERE player_id = $1", {playerId});
    // Clears this account's failed-login counts from every address, so a player who was locked out
    // can log in with the new password at once. The counters of the addresses themselves stay.
    connection->execute("DELETE FROM rate_counters WHERE subject LIKE $1",
                        {LoginAccountPrefix(playerId) + "%"});
    transaction.commit();
}

}  // namespace jw::server
