#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "online/LeaderBoardEntry.h"

namespace jw {

// A leaderboard screen shows at most this many rows, ten a column.
inline constexpr size_t kLeaderboardRowsShown = 20;
inline constexpr size_t kLeaderboardRowsAColumn = 10;

// One row's three texts, and whether it is the player's own (drawn in yellow).
struct LeaderboardRowTexts {
    std::string rank;
    std::string name;
    std::string points;  // with digit grouping
    bool ownRow = false;
};

// The rows the screen shows for the fetched entries, in order; the player's row is the one whose service id
// is `playerId`, letter case ignored.
std::vector<LeaderboardRowTexts> LeaderboardRowsShown(const std::vector<LeaderBoardEntry>& entries,
                                                      std::string_view playerId,
                                                      std::string_view cultureName);

// The second column is shown only when the first is full.
inline bool ShowsSecondColumn(size_t rows) {
    return rows > kLeaderboardRowsAColumn;
}

// What a board's title says and where its back button leads.
struct LeaderboardHeading {
    std::string titleKey;
    // The chapter of a chapter board, or the tournament's number after a weekly board's title; none for
    // the overall board.
    int number = -1;
    std::string backScene;
};
LeaderboardHeading HeadingOf(LeaderboardType board, GameTypes gameType, int runningTournament,
                             int priorWeeklyVersion);

// The string key of a chapter board's title and of its button's caption.
std::string ChapterTitleKey(int chapter);

// The title as the screen shows it, from the localized text of the heading's key.
std::string TitleText(const LeaderboardHeading& heading, LeaderboardType board, std::string localizedTitle);

bool IsChapterBoard(LeaderboardType board);
// The leaderboard screen and the weekly tournament's list of a game type.
std::string BoardScreenOf(GameTypes gameType);
std::string WeeklyListOf(GameTypes gameType);

// The statistic of a board; a chapter board's of the chapter `chapter`.
std::string StatisticOf(LeaderboardType board, int chapter);

}  // namespace jw
