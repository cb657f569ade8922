#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

// The kinds the game's parts share: how a puzzle is played, which leaderboard is shown, how results are
// shown on the level list.
enum class GameModes { normal = 0, weeklytournament = 1 };
enum class LeaderboardType {
    jadewell = 0,
    weeklytournament = 1,
    priorweeklytournament = 2,
    chapter1tournament = 3,
    chapter2tournament = 4,
    chapter3tournament = 5,
    chapter4tournament = 6,
    chapter5tournament = 7,
    chapter6tournament = 8
};
enum class DisplayScores { TimeAndPoints = 1, Time = 2, Points = 3 };

// The game's chapters, the levels of each, and the longest time its clock shows (99:59:59): the results and
// the saved game refuse what lies outside them.
inline constexpr int kChapterCount = 6;
inline constexpr int kLevelsPerChapter = 315;
inline constexpr int kLongestPlaySeconds = 99 * 3600 + 59 * 60 + 59;

// Names of the enumeration members, for the headless driver and the dump.
std::string_view NameOf(GameModes value);
std::string_view NameOf(LeaderboardType value);
std::string_view NameOf(DisplayScores value);

}  // namespace jw
