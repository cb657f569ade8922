/*
 * Checks the rules applied once a puzzle has ended: which puzzle follows, which levels screen
 * opens, which milestone a count earns and how a tournament's list of times changes. The functions
 * take plain values and are called directly, so the cases need no files and no order. A
 * tournament's times are one comma-separated text of seconds, in which 0 stands for no result.
 */
#include <gtest/gtest.h>

#include "progress/EndOfPuzzle.h"

namespace jw {
namespace {

TEST(EndOfPuzzle, NextPuzzleRunsThroughTheChaptersAndBackToTheFirst) {
    struct Case {
        ChapterLevel from, to;
    };
    for (Case c :
         {Case{{1, 1}, {1, 2}}, Case{{2, 315}, {3, 1}}, Case{{6, 315}, {1, 1}}, Case{{6, 314}, {6, 315}}})
        EXPECT_EQ(NextPuzzleAfter(c.from), c.to) << c.from.chapter << "-" << c.from.level;
}

// Puzzle 21 ends a tournament, and a number past it, such as 22, offers no next puzzle either. In
// normal mode 21 is an ordinary level, and even 315 has a next one because the chapters roll over.
TEST(EndOfPuzzle, TheTournamentsLastPuzzleAloneOffersNoNext) {
    struct Case {
        GameModes mode;
        int level;
        bool next;
    };
    for (Case c : {Case{GameModes::weeklytournament, 1, true}, Case{GameModes::weeklytournament, 20, true},
                   Case{GameModes::weeklytournament, 21, false}, Case{GameModes::weeklytournament, 22, false},
                   Case{GameModes::normal, 21, true}, Case{GameModes::normal, 315, true}})
        EXPECT_EQ(OffersNextPuzzle(c.mode, c.level), c.next) << NameOf(c.mode) << " " << c.level;
}

// 315 levels fill 15 pages exactly, so a multiple of 21 must still count to the page it closes: 21
// is on page 1 and 22 opens page 2.
TEST(EndOfPuzzle, LevelPagesHoldTwentyOneLevels) {
    EXPECT_EQ(LevelsPageOf(1), 1);
    EXPECT_EQ(LevelsPageOf(21), 1);
    EXPECT_EQ(LevelsPageOf(22), 2);
    EXPECT_EQ(LevelsPageOf(315), 15);
}

// A count must equal the milestone: 20 earns one, while 19 and 21 earn none.
TEST(EndOfPuzzle, MilestonesComeOnlyAtTheirCounts) {
    EXPECT_EQ(ThreeStarMilestone(20), "Completed20Levels");
    EXPECT_EQ(ThreeStarMilestone(250), "Completed250Levels");
    for (int count : {0, 19, 21, 49, 51, 101, 251}) EXPECT_FALSE(ThreeStarMilestone(count)) << count;
}

TEST(EndOfPuzzle, LevelsLeadToTheLookListsAndThePauseMenuSendsRemasteredHome) {
    EXPECT_EQ(EndOfGameLevelsScreen(GameTypes::barnyard).screen, "BarnyardLevelsScene");
    EXPECT_EQ(EndOfGameLevelsScreen(GameTypes::barnyard).lastGameType, 2);
    EXPECT_EQ(EndOfGameLevelsScreen(GameTypes::remastered).screen, "RemasteredLevelSelectScene");
    EXPECT_EQ(PauseMenuLevelsScreen(GameTypes::remastered).screen, "RemasteredMahjongMainScene");
    EXPECT_EQ(PauseMenuLevelsScreen(GameTypes::classic).screen, "ClassicLevelSelectScene");
    EXPECT_EQ(PauseMenuLevelsScreen(GameTypes::armahjong).lastGameType, 3);
}

TEST(EndOfPuzzle, ATournamentEntryIsReplacedOnlyByABetterTime) {
    EXPECT_EQ(ImprovedTournamentScores("0,300,0", 2, 250), "0,250,0");
    EXPECT_EQ(ImprovedTournamentScores("0,300,0", 1, 500), "500,300,0");  // no result yet
    EXPECT_FALSE(ImprovedTournamentScores("0,300,0", 2, 300));            // equal is no better
    EXPECT_FALSE(ImprovedTournamentScores("0,300,0", 2, 301));
    EXPECT_FALSE(ImprovedTournamentScores("", 1, 100));
    EXPECT_FALSE(ImprovedTournamentScores("0,0", 3, 100));            // no entry for the puzzle
    // The puzzle number counts the entries that are left, here 0 and 300, so puzzle 2 is the 300
    // that gives way to 100.
    EXPECT_EQ(ImprovedTournamentScores(",0,,300", 2, 100), "0,100");  // empty entries dropped
    EXPECT_EQ(WeeklyPoints("0,100,700"), 5000 + 0);                   // 700 s give no points
}

}  // namespace
}  // namespace jw
