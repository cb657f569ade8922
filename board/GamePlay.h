#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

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

// The process-wide state of the game: every screen reads and writes it, and it is the only channel through
// which one screen tells the next what to do. Its values take their defaults when the process starts and are
// never stored as a whole.
struct GamePlay {
    static inline LeaderboardType leaderboardType = LeaderboardType::jadewell;
    static inline int LastTournamentPlayed = 0;
    static inline std::string PlayerTournamentScores = "";
    static inline std::string CloudPlayerId = "";
    static inline std::string CloudDisplayName = "";
    static inline int PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    static inline int CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    static inline int CURRENT_CLOUD_TOURNAMENT = -1;
    static inline int CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = -1;
    static inline int CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = -1;
    static inline std::string WEEKLY_LEADERBOARD_TOURNAMENT = "WeeklyTournament";
    static inline std::string MAHJONG_LEADERBOARD_TOURNAMENT = "JadewellTournament";
    static inline std::string CHAPTER_LEADERBOARD_TOURNAMENT = "Chapter{0}Tournament";
    static inline std::string HORSESHOE_MAHJONG_LEADERBOARD_TOURNAMENT = "JadewellHorseshoeTournament";
    static inline std::string HORSESHOE_LEADERBOARD_TOURNAMENT = "Horseshoe{0}Tournament";
    static inline std::string CURRENT_KEY_TOURNAMENT = "Tournament{0}Levels";
    static inline std::string CURRENT_WEEKLY_TITLEDATA_TOURNAMENT = "";
    static inline bool IsCloudLogged = false;
    static inline bool IsRequestingLeaderBoard = false;

    // Back to the start-of-process defaults (tests and a fresh headless run).
    static void ResetToDefaults();
};

// Names of the enumeration members, for the headless driver and the dump.
std::string_view NameOf(GameModes value);
std::string_view NameOf(LeaderboardType value);
std::string_view NameOf(DisplayScores value);

}  // namespace jw
