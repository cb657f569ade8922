#pragma once

#include <string>

#include "board/GameModes.h"

namespace jw {

// Who is logged in to the back-end service in this run and which versions of its statistics the last
// lookups found. Never stored: every run begins logged out, and the first online action logs in again with
// the stored credentials.
struct OnlineSession {
    // The service's statistic names, and the title-data key pattern of a tournament's puzzle list; "{0}"
    // stands for a chapter's number or the tournament's slot.
    static constexpr char WEEKLY_LEADERBOARD_TOURNAMENT[] = "WeeklyTournament";
    static constexpr char MAHJONG_LEADERBOARD_TOURNAMENT[] = "JadewellTournament";
    static constexpr char CHAPTER_LEADERBOARD_TOURNAMENT[] = "Chapter{0}Tournament";
    static constexpr char CURRENT_KEY_TOURNAMENT[] = "Tournament{0}Levels";

    std::string CloudPlayerId;
    std::string CloudDisplayName;
    bool IsCloudLogged = false;
    // The leaderboard button waits for a fetch it started; rows that the account dialogs fetch end no wait.
    bool IsRequestingLeaderBoard = false;
    LeaderboardType leaderboardType = LeaderboardType::jadewell;
    // Statistic versions, and the running tournament's title-data slot; -1 means not yet known.
    int PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    int CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = -1;
    int CURRENT_CLOUD_TOURNAMENT = -1;
    int CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = -1;
    int CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = -1;
};

}  // namespace jw
