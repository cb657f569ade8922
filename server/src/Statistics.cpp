/*
 * Keeps the registry of statistics in two tables: one row per statistic with its current version
 * and next reset time, and one row per version with its start time. Rows are found by the key
 * StatisticKey makes, so a function that takes a key expects the lower-case form already. Weekly
 * resets happen on demand: ReadStatistic only reports that one is due, and CurrentVersion carries
 * it out. Each change of version writes both tables, so the two statements belong in one
 * transaction.
 */
#include "server/src/Statistics.h"

#include <cstdint>

namespace jw::server {
namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kWeekMs = 7 * kDayMs;
// 1970-01-01 was a Thursday; the first Monday came four days later.
constexpr std::int64_t kFirstMondayMs = 4 * kDayMs;

// A version already recorded keeps its first start time, because the conflict clause drops the
// second insert.
void RecordVersion(DatabaseConnection& connection, const std::string& key, std::int64_t version,
                   std::int64_t startedAt) {
    connection.execute(
        "INSERT INTO statistic_versions (name_key, version, started_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (name_key, version) DO NOTHING",
        {key, version, startedAt});
}

}  // namespace

const std::vector<StatisticDefinition>& GameStatistics() {
    // Built on the first call and shared afterwards. The limits work out to 1890 * 5990 = 11321100
    // points overall, 125790 for a week and 1886850 for a chapter, all within 32 bits.
    static const std::vector<StatisticDefinition> statistics = [] {
        // Six chapters of 315 levels, and 21 puzzles a week.
        std::vector<StatisticDefinition> list = {{"JadewellTournament", false, 1890 * kMostPointsOfALevel},
                                                 {"WeeklyTournament", true, 21 * kMostPointsOfALevel}};
        for (int chapter = 1; chapter <= 6; ++chapter)
            list.push_back(
                {"Chapter" + std::to_string(chapter) + "Tournament", false, 315 * kMostPointsOfALevel});
        return list;
    }();
    return statistics;
}

std::string StatisticKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool IsValidStatisticName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

std::int64_t WeekStartMs(std::int64_t nowMs) {
    std::int64_t sinceMonday = nowMs - kFirstMondayMs;
    // Division truncates toward zero, so moments before the first Monday need one week less. For
    // nowMs = 0 the distance is -4 days: the quotient is 0, the remainder negative, weeks becomes
    // -1 and the result is three days before 1970.
    std::int64_t weeks = sinceMonday / kWeekMs - (sinceMonday % kWeekMs < 0 ? 1 : 0);
    return kFirstMondayMs + weeks * kWeekMs;
}

std::int64_t NextWeekStartMs(std::int64_t nowMs) {
    return WeekStartMs(nowMs) + kWeekMs;
}

std::int64_t MaxStatisticValue(std::string_view name) {
    const std::string key = StatisticKey(name);
    for (const auto& statistic : GameStatistics())
        if (StatisticKey(statistic.name) == key) return statistic.maxValue;
    return INT32_MAX;
}

bool CreateStatistic(DatabaseConnection& connection, std::string_view name, bool weekly, std::int64_t nowMs) {
    std::string key = StatisticKey(name);
    SqlValue nextReset = nullptr;
    if (weekly) nextReset = NextWeekStartMs(nowMs);
    std::int64_t created = connection.execute(
        "INSERT INTO statistics (name_key, name, current_version, next_reset_at) VALUES ($1, $2, 0, $3) "
        "ON CONFLICT (name_key) DO NOTHING",
        {key, std::string(name), nextReset});
    // Version 0 gets its row only when the insert took effect; an existing statistic keeps its
    // history and its schedule.
    if (created > 0) RecordVersion(connection, key, 0, nowMs);
    return created > 0;
}

std::optional<StatisticState> ReadStatistic(DatabaseConnection& connection, const std::string& key,
                                            std::int64_t nowMs) {
    SqlRows rows =
        connection.query("SELECT current_version, next_reset_at FROM statistics WHERE name_key = $1", {key});
    if (rows.empty()) return std::nullopt;
    // A null reset time marks a statistic without weekly resets; it is tested first so that
    // integer(1) is not read from a null.
    return StatisticState{rows[0].integer(0), rows[0].at(1) && rows[0].integer(1) <= nowMs};
}

std::optional<std::int64_t> CurrentVersion(DatabaseConnection& connection, const std::string& key,
                                           std::int64_t nowMs) {
    auto state = ReadStatistic(connection, key, nowMs);
    if (!state) return std::nullopt;
    if (!state->resetDue) return state->version;
    std::int64_t version = state->version;
    // The reset is due. Only one of several processes wins the update; the others find it done.
    SqlRows rolled = connection.query(
        "UPDATE statistics SET current_version = current_version + 1, next_reset_at = $3 "
        "WHERE name_key = $1 AND next_reset_at IS NOT NULL AND next_reset_at <= $2 RETURNING current_version",
        {key, nowMs, NextWeekStartMs(nowMs)});
    if (rolled.empty()) {
        return connection.query("SELECT current_version FROM statistics WHERE name_key = $1", {key})
            .at(0)
            .integer(0);
    }
    version = rolled[0].integer(0);
    // The version counts from Monday, even when the first call after the reset comes on Wednesday.
    // After several idle weeks one version is added, not one for each week, since next_reset_at
    // jumps past now.
    RecordVersion(connection, key, version, WeekStartMs(nowMs));
    return version;
}

std::optional<std::int64_t> RollOverStatistic(DatabaseConnection& connection, const std::string& key,
                                              std::int64_t nowMs) {
    // A statistic without resets keeps its null; a weekly one moves to the next Monday, so a reset
    // that was already due is covered by this one step.
    SqlRows rolled = connection.query(
        "UPDATE statistics SET current_version = current_version + 1, "
        "next_reset_at = CASE WHEN next_reset_at IS NULL THEN next_reset_at ELSE $2 END "
        "WHERE name_key = $1 RETURNING current_version",
        {key, NextWeekStartMs(nowMs)});
    if (rolled.empty()) return std::nullopt;
    std::int64_t version = rolled[0].integer(0);
    RecordVersion(connection, key, version, nowMs);
    return version;
}

}  // namespace jw::server
