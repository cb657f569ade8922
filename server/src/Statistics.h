#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/src/Database.h"

namespace jw::server {

struct StatisticDefinition {
    std::string name;
    bool weekly = false;
    // The most the game can write: the most one solved level gives, times the levels the board sums.
    std::int64_t maxValue = 0;
};

// A level solved in t whole seconds gives 6000 - 10 t points, so at best (one second) 5990.
constexpr std::int64_t kMostPointsOfALevel = 5990;

// The statistics the game reads and writes: the overall total, the six chapter totals and the weekly
// tournament, whose every week is a version of its own.
const std::vector<StatisticDefinition>& GameStatistics();

// Statistic names are compared without regard to letter case; this is the stored key.
std::string StatisticKey(std::string_view name);
// Letters, digits, '_', '-' and '.', 1 to 64 of them.
bool IsValidStatisticName(std::string_view name);

// The Monday 00:00 UTC at or before a moment, and the one after it (times in ms since 1970).
std::int64_t WeekStartMs(std::int64_t nowMs);
std::int64_t NextWeekStartMs(std::int64_t nowMs);

// The highest value a player may write to a statistic: the game's limit for its own statistics, any
// 32-bit value for one the operator made.
std::int64_t MaxStatisticValue(std::string_view name);

// Creates a statistic at version 0 when it does not exist yet; false when it existed already.
bool CreateStatistic(DatabaseConnection& connection, std::string_view name, bool weekly, std::int64_t nowMs);

// The current version as stored, and whether its weekly reset is due; nothing for an unknown statistic.
struct StatisticState {
    std::int64_t version = 0;
    bool resetDue = false;
};
std::optional<StatisticState> ReadStatistic(DatabaseConnection& connection, const std::string& key,
                                            std::int64_t nowMs);

// The current version, after starting a new one when the weekly reset is due; nothing for an unknown
// statistic. Call inside a write transaction.
std::optional<std::int64_t> CurrentVersion(DatabaseConnection& connection, const std::string& key,
                                           std::int64_t nowMs);

// Starts a new version at once (the operator's roll-over); returns it, or nothing for an unknown statistic.
std::optional<std::int64_t> RollOverStatistic(DatabaseConnection& connection, const std::string& key,
                                              std::int64_t nowMs);

}  // namespace jw::server
