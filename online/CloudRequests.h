#pragma once

#include <string>

#include "online/CloudState.h"

namespace jw {

// The player's tournament data as one write: the tournament's number and the player's scores in it. A write
// with the state UPDATE_USER_WIH_WEEKLY_LEADERBOARD then posts the week's points to the weekly statistic.
struct TournamentDataUpdate {
    int lastTournamentPlayed = 0;
    std::string tournamentScores = "";
    int weeklyPoints = 0;
    std::string weeklyLeaderboard = "";
};

// A finished puzzle's points: the sum over all chapters and the sum over its chapter, each to its statistic.
struct PointsUpdate {
    int overallPoints = 0;
    std::string overallLeaderboard = "";
    int chapterPoints = 0;
    std::string chapterLeaderboard = "";
};

// A leaderboard to fetch. The weekly board's version is looked up first; `prior` then picks the week before
// the newest one.
struct LeaderboardFetch {
    int version = 0;
    std::string leaderboard = "";
    bool prior = false;
};

// What to do after a fresh login: the part that the state names, the others left as they are.
struct CloudRequest {
    TournamentDataUpdate tournamentData{};
    PointsUpdate points{};
    LeaderboardFetch leaderboard{};
};

}  // namespace jw
