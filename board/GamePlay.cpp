/*
 * Puts the shared game state back to its starting values and names the enumerations. The reset
 * assigns static state, so it affects every reader in the process at once, while the NameOf
 * functions touch no state and only look up tables.
 */
#include "board/GamePlay.h"

#include <array>

namespace jw {

void GamePlay::ResetToDefaults() {
    leaderboardType = LeaderboardType::jadewell;
    LastTournamentPlayed = 0;
    PlayerTournamentScores = "";
    CloudPlayerId = "";
    CloudDisplayName = "";
    // Zero is a valid int for these numbers, so -1 marks the starting state apart from it.
    PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    CURRENT_CLOUD_TOURNAMENT = -1;
    CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = -1;
    CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = -1;
    WEEKLY_LEADERBOARD_TOURNAMENT = "WeeklyTournament";
    MAHJONG_LEADERBOARD_TOURNAMENT = "JadewellTournament";
    // The texts with {0} are restored as patterns, with the placeholder still unfilled; nothing
    // here fills it in.
    CHAPTER_LEADERBOARD_TOURNAMENT = "Chapter{0}Tournament";
    HORSESHOE_MAHJONG_LEADERBOARD_TOURNAMENT = "JadewellHorseshoeTournament";
    HORSESHOE_LEADERBOARD_TOURNAMENT = "Horseshoe{0}Tournament";
    CURRENT_KEY_TOURNAMENT = "Tournament{0}Levels";
    CURRENT_WEEKLY_TITLEDATA_TOURNAMENT = "";
    IsCloudLogged = false;
    IsRequestingLeaderBoard = false;
}

namespace {

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return "unknown";
    return names[static_cast<size_t>(index)];
}

}  // namespace

std::string_view NameOf(GameModes value) {
    static constexpr std::array<std::string_view, 2> names{"normal", "weeklytournament"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(LeaderboardType value) {
    // Entries stand in enumerator order: chapter1tournament = 3 reads the fourth one. A new
    // enumerator needs its name at the same index.
    static constexpr std::array<std::string_view, 9> names{
        "jadewell",           "weeklytournament",   "priorweeklytournament",
        "chapter1tournament", "chapter2tournament", "chapter3tournament",
        "chapter4tournament", "chapter5tournament", "chapter6tournament"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(DisplayScores value) {
    // Slot 0 belongs to no enumerator, as the first is TimeAndPoints = 1; without it every name
    // would shift by one.
    static constexpr std::array<std::string_view, 4> names{"unknown", "TimeAndPoints", "Time", "Points"};
    return NameAt(names, static_cast<int>(value));
}

}  // namespace jw
