/*
 * Checks how leaderboard entries become display rows, and which title, back screen and statistic
 * belong to a board. Made-up entries go through LeaderboardRowsShown, so the row tests need
 * neither a screen nor a server. The heading test carries the result of HeadingOf into TitleText,
 * since the tournament number joins the title only in that second step.
 */
#include <gtest/gtest.h>

#include "online/LeaderboardRows.h"

namespace jw {
namespace {

// Points fall by 1,500 a rank, so rank 7 holds 100000 - 7 * 1500 = 89500. The ids are upper case,
// which lets a test ask for "id7" and prove that case is ignored.
std::vector<LeaderBoardEntry> Board(int players) {
    std::vector<LeaderBoardEntry> entries;
    for (int rank = 1; rank <= players; ++rank)
        entries.emplace_back(rank, "Player " + std::to_string(rank), 100000 - rank * 1500,
                             "ID" + std::to_string(rank));
    return entries;
}

TEST(LeaderboardRows, MarksThePlayersOwnRowAndGroupsDigits) {
    // Seventh of twelve; the service's id is matched without regard to letter case.
    std::vector<LeaderboardRowTexts> rows = LeaderboardRowsShown(Board(12), "id7", "en-US");
    // Fatal on a wrong size, because rows[6] is read below.
    ASSERT_EQ(rows.size(), 12u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].ownRow, i == 6) << i;
    EXPECT_EQ(rows[6].rank, "7");
    EXPECT_EQ(rows[6].name, "Player 7");
    EXPECT_EQ(rows[6].points, "89,500");
    EXPECT_EQ(LeaderboardRowsShown(Board(1), "ID1", "de-DE")[0].points, "98.500");
    EXPECT_TRUE(ShowsSecondColumn(rows.size()));
}

TEST(LeaderboardRows, ShowsAtMostTwentyAndOneColumnUpToTen) {
    // Five entries over the limit are cut off.
    EXPECT_EQ(LeaderboardRowsShown(Board(25), "", "en-US").size(), 20u);
    EXPECT_TRUE(LeaderboardRowsShown({}, "", "en-US").empty());
    EXPECT_FALSE(ShowsSecondColumn(10));
    EXPECT_TRUE(ShowsSecondColumn(11));
    // An empty player id must match no entry, so no row is marked as the player's own.
    for (const LeaderboardRowTexts& row : LeaderboardRowsShown(Board(5), "", "en-US"))
        EXPECT_FALSE(row.ownRow);
}

TEST(LeaderboardRows, TitleAndBackSceneByBoard) {
    using T = LeaderboardType;
    struct Case {
        T board;
        GameTypes gameType;
        const char* titleKey;
        const char* title;
        const char* backScene;
    } cases[] = {
        {T::chapter4tournament, GameTypes::classic, "ttchapter4Leaderboad", "ttchapter4Leaderboad",
         "ClassicLevelSelectScene"},
        {T::chapter1tournament, GameTypes::barnyard, "ttchapter1Leaderboad", "ttchapter1Leaderboad",
         "BarnyardLevelsScene"},
        {T::chapter6tournament, GameTypes::remastered, "ttchapter6Leaderboad", "ttchapter6Leaderboad",
         "RemasteredMahjongGameScene"},
        {T::weeklytournament, GameTypes::classic, "ttTournament", "ttTournament # 12",
         "ClassicWeeklyLevelsScene"},
        {T::priorweeklytournament, GameTypes::barnyard, "ttTournament", "ttTournament # 11",
         "BarnyardWeeklyLevelsScene"},
        {T::jadewell, GameTypes::classic, "ttMahjongLeaderboad", "ttMahjongLeaderboad",
         "ClassicChaptersScene"},
        {T::jadewell, GameTypes::barnyard, "ttMahjongLeaderboad", "ttMahjongLeaderboad",
         "BarnyardChaptersScene"},
        {T::jadewell, GameTypes::remastered, "ttMahjongLeaderboad", "ttMahjongLeaderboad",
         "RemasteredChaptersScene"},
    };
    // Only the two weekly boards add a number to their title; the others show the key's text
    // unchanged.
    for (const Case& c : cases) {
        // The running tournament is number 12; the prior week's version 10 is tournament 11.
        LeaderboardHeading heading = HeadingOf(c.board, c.gameType, 12, 10);
        EXPECT_EQ(heading.titleKey, c.titleKey);
        // The key stands in for its localized text.
        EXPECT_EQ(TitleText(heading, c.board, heading.titleKey), c.title);
        EXPECT_EQ(heading.backScene, c.backScene);
    }
    // The chapter number matters only to the chapter board here. Both weekly boards read one
    // statistic, so the prior week differs by version and not by name.
    EXPECT_EQ(StatisticOf(T::chapter4tournament, 4), "Chapter4Tournament");
    EXPECT_EQ(StatisticOf(T::priorweeklytournament, 1), "WeeklyTournament");
    EXPECT_EQ(StatisticOf(T::jadewell, 1), "JadewellTournament");
}

}  // namespace
}  // namespace jw
