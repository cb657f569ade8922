#pragma once

namespace jw {

// What an operation does once a fresh login has succeeded, and how it reports its end.
enum class CloudState {
    NONE = 0,                                    // nothing to report
    UPDATE_USER_TOURNAMENT_DATA = 1,             // the tournament user data only; nobody waits
    UPDATE_USER_WIH_WEEKLY_LEADERBOARD = 2,      // the user data, then the weekly statistic; a screen waits
    UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER = 3,  // the overall and chapter statistics; a screen waits
    GET_LEADERBOARD_SELECTED = 4,                // look up the statistic's versions, then fetch the board
    FILL_LEADERBOARD_SELECTED = 5,               // fetch the leaderboard of a known version
};

}  // namespace jw
