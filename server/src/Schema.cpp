/*
 * Creates and upgrades the database tables from an ordered list of SQL steps and then sets up the
 * game's statistics. MigrateSchema compares the highest recorded version with the length of the
 * list, and RunStep sends each outstanding step to the database one statement at a time. Steps,
 * their records and the statistics share one transaction.
 */
#include "server/src/Schema.h"

#include <array>
#include <string>

#include "server/src/Statistics.h"

namespace jw::server {
namespace {

// Append new steps at the end; never change a step that has shipped.
constexpr std::array<const char*, 2> kMigrations = {
    R"sql(
CREATE TABLE players (
    player_id TEXT PRIMARY KEY,
    email TEXT NOT NULL,
    email_key TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    display_name TEXT,
    created_at BIGINT NOT NULL
);
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (player_id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL,
    revoked INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sessions_by_player ON sessions (player_id);
CREATE TABLE login_failures (
    subject TEXT PRIMARY KEY,
    window_start BIGINT NOT NULL,
    failures INTEGER NOT NULL
);
CREATE TABLE recovery_tokens (
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (player_id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL,
    used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE statistics (
    name_key TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    current_version BIGINT NOT NULL,
    next_reset_at BIGINT
);
CREATE TABLE statistic_versions (
    name_key TEXT NOT NULL REFERENCES statistics (name_key),
    version BIGINT NOT NULL,
    started_at BIGINT NOT NULL,
    PRIMARY KEY (name_key, version)
);
CREATE TABLE statistic_values (
    name_key TEXT NOT NULL,
    version BIGINT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players (player_id) ON DELETE CASCADE,
    value BIGINT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (name_key, version, player_id)
);
CREATE INDEX statistic_ranking ON statistic_values (name_key, version, value DESC, updated_at, player_id);
CREATE INDEX statistic_values_by_player ON statistic_values (player_id);
CREATE TABLE title_data (
    data_key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE user_data (
    player_id TEXT NOT NULL REFERENCES players (player_id) ON DELETE CASCADE,
    data_key TEXT NOT NULL,
    value TEXT NOT NULL,
    public INTEGER NOT NULL,
    PRIMARY KEY (player_id, data_key)
)
)sql",
    // Counters of attempts in a time window, for every limit (failed logins, registrations, mails ...).
    R"sql(
CREATE TABLE rate_counters (
    subject TEXT PRIMARY KEY,
    window_start BIGINT NOT NULL,
    attempts INTEGER NOT NULL
);
DROP TABLE login_failures
)sql",
};

// Both back-ends take one statement at a time through the parameterized path, so a step is split at ';'
// (the steps hold no literal semicolons).
void RunStep(DatabaseConnection& connection, std::string_view step) {
    // The last statement of a step needs no semicolon: when none is found the piece runs to the
    // end of the text, and start then lies past it, which ends the loop.
    size_t start = 0;
    while (start < step.size()) {
        size_t end = step.find(';', start);
        if (end == std::string_view::npos) end = step.size();
        std::string_view statement = step.substr(start, end - start);
        // Skips pieces of only spaces, tabs and newlines, such as the one a closing semicolon
        // would leave.
        if (statement.find_first_not_of(" \n\t") != std::string_view::npos) connection.execute(statement);
        start = end + 1;
    }
}

}  // namespace

void MigrateSchema(DatabaseConnection& connection, std::int64_t nowMs) {
    Transaction transaction(connection);
    // Comes before the version is read, so that the decision which steps to run is made under the
    // lock.
    connection.lockForMigration();
    connection.execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
    std::int64_t applied = 0;
    // MAX over an empty table is NULL, which COALESCE turns into 0, so a new database starts with
    // step 1.
    SqlRows rows = connection.query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    if (!rows.empty()) applied = rows[0].integer(0);
    // Versions count from 1 and the array from 0. A database at version 1 runs only
    // kMigrations[1], which adds rate_counters and drops login_failures; one at version 2 runs
    // nothing.
    for (std::int64_t version = applied + 1; version <= static_cast<std::int64_t>(kMigrations.size());
         ++version) {
        RunStep(connection, kMigrations[version - 1]);
        connection.execute("INSERT INTO schema_migrations (version) VALUES ($1)", {version});
    }
    // Runs at every start, even with no step outstanding, so a statistic added to the game's list
    // needs no migration step of its own.
    for (const auto& statistic : GameStatistics())
        CreateStatistic(connection, statistic.name, statistic.weekly, nowMs);
    // Reached only when everything above succeeded; an exception leaves the function without
    // committing.
    transaction.commit();
}

}  // namespace jw::server
