#include "board/GamePlay.h"

#include <array>

namespace jw {

GameTypes GameTypeFromInt(int value) {
    if (value < 0 || value > 3) return GameTypes::classic;
    return static_cast<GameTypes>(value);
}

Styles StyleOfGameType(GameTypes type) {
    switch (type) {
        case GameTypes::remastered: return Styles::remastered;
        case GameTypes::barnyard: return Styles::barnyard;
        case GameTypes::armahjong: return Styles::remastered;
        case GameTypes::classic: break;
    }
    return Styles::classic;
}

void GamePlay::SetGameTypePair(GameTypes type) {
    gameType = GameTypeFromInt(static_cast<int>(type));
    style = StyleOfGameType(gameType);
}

void GamePlay::SetARGameType(bool atStartup) {
    gameType = GameTypes::armahjong;
    if (atStartup) style = Styles::remastered;
}

void GamePlay::ResetToDefaults() {
    gameType = GameTypes::classic;
    style = Styles::classic;
    showEffects = true;
    showTimer = true;
    leaderboardType = LeaderboardType::jadewell;
    LastTournamentPlayed = 0;
    PlayerTournamentScores = "";
    CloudPlayerId = "";
    CloudDisplayName = "";
    PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    CURRENT_CLOUD_TOURNAMENT = -1;
    CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = -1;
    CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = -1;
    WEEKLY_LEADERBOARD_TOURNAMENT = "WeeklyTournament";
    MAHJONG_LEADERBOARD_TOURNAMENT = "JadewellTournament";
    CHAPTER_LEADERBOARD_TOURNAMENT = "Chapter{0}Tournament";
    HORSESHOE_MAHJONG_LEADERBOARD_TOURNAMENT = "JadewellHorseshoeTournament";
    HORSESHOE_LEADERBOARD_TOURNAMENT = "Horseshoe{0}Tournament";
    CURRENT_KEY_TOURNAMENT = "Tournament{0}Levels";
    CURRENT_WEEKLY_TITLEDATA_TOURNAMENT = "";
    IsCloudLogged = false;
    IsRequestingLeaderBoard = false;
}

std::string GamePlay::MainScreenOf(GameTypes type) {
    switch (GameTypeFromInt(static_cast<int>(type))) {
        case GameTypes::remastered: return "RemasteredMahjongMainScene";
        case GameTypes::barnyard: return "BarnyardMahjongMainScene";
        case GameTypes::armahjong: return "JadewellAR";
        case GameTypes::classic: break;
    }
    return "ClassicMahjongMainScene";
}

std::string GamePlay::GameScreenOf(GameTypes type) {
    switch (GameTypeFromInt(static_cast<int>(type))) {
        case GameTypes::remastered: return "RemasteredMahjongGameScene";
        case GameTypes::barnyard: return "BarnyardMahjongGameScene";
        // The augmented-reality screen carries its own board.
        case GameTypes::armahjong: return "JadewellAR";
        case GameTypes::classic: break;
    }
    return "ClassicMahjongGameScene";
}

namespace {

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return "unknown";
    return names[static_cast<size_t>(index)];
}

}  // namespace

std::string_view NameOf(GameTypes value) {
    static constexpr std::array<std::string_view, 4> names{"classic", "remastered", "barnyard", "armahjong"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(Styles value) {
    static constexpr std::array<std::string_view, 3> names{"remastered", "classic", "barnyard"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(GameModes value) {
    static constexpr std::array<std::string_view, 2> names{"normal", "weeklytournament"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(LeaderboardType value) {
    static constexpr std::array<std::string_view, 9> names{
        "jadewell",           "weeklytournament",   "priorweeklytournament",
        "chapter1tournament", "chapter2tournament", "chapter3tournament",
        "chapter4tournament", "chapter5tournament", "chapter6tournament"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(DisplayScores value) {
    static constexpr std::array<std::string_view, 4> names{"unknown", "TimeAndPoints", "Time", "Points"};
    return NameAt(names, static_cast<int>(value));
}

}  // namespace jw
