/*
 * Checks what a finished puzzle leads to, as JudgeFinishedPuzzle works it out from one
 * FinishedPuzzle value. The outcome carries optional parts, such as a new best, a new three-star
 * count or new tournament scores, and an absent part means there is nothing to store. The two
 * helpers build a typical game, and the tests change the fields that matter to them.
 */
#include <gtest/gtest.h>

#include "progress/PuzzleOutcome.h"

namespace jw {
namespace {

FinishedPuzzle NormalGame(int seconds, int storedBest) {
    FinishedPuzzle puzzle;
    puzzle.seconds = seconds;
    puzzle.clockText = "clock";
    puzzle.chapter = 2;
    puzzle.level = 5;
    puzzle.storedBestSeconds = storedBest;
    // One more game makes 8, which is no milestone, so a test that wants one must set its own
    // count.
    puzzle.threeStarGames = 7;
    return puzzle;
}

// In a tournament the level field holds the puzzle's number, which picks the entry in the
// comma-separated times.
FinishedPuzzle TournamentGame(int seconds, int puzzleNumber, std::string scores) {
    FinishedPuzzle puzzle = NormalGame(seconds, 0);
    puzzle.mode = GameModes::weeklytournament;
    puzzle.level = puzzleNumber;
    puzzle.tournamentScores = std::move(scores);
    return puzzle;
}

TEST(PuzzleOutcome, ANormalGameEndsItsSavedGameAndIsStoredOnlyAsAStrictlyBetterTime) {
    struct Case {
        int seconds, storedBest;
        bool newBest;
    };
    // A stored best of 0 means no result yet, so 250 s is new against it. Otherwise the time must
    // be lower: 250 beats 251 but not 250.
    for (Case c : {Case{250, 0, true}, Case{250, 251, true}, Case{250, 250, false}, Case{250, 100, false}}) {
        const PuzzleOutcome outcome = JudgeFinishedPuzzle(NormalGame(c.seconds, c.storedBest));
        SCOPED_TRACE(std::to_string(c.seconds) + " s against " + std::to_string(c.storedBest));
        EXPECT_EQ(outcome.stars, 3);
        EXPECT_TRUE(outcome.endsSavedGame);
        EXPECT_FALSE(outcome.tournament);
        EXPECT_EQ(outcome.newBest,
                  c.newBest ? std::optional(LevelData{5, 2, 250, "clock", 3}) : std::nullopt);
    }
}

// The limit includes 300 s, which raises the count from 7 to 8, while 301 s leaves it absent.
// Speed play does not count even at 100 s.
TEST(PuzzleOutcome, OnlyANormalPlayClearWithinFiveMinutesCountsAsAThreeStarGame) {
    struct Case {
        int seconds;
        bool speedPlay;
        std::optional<int> count;
    };
    for (Case c : {Case{300, false, 8}, Case{301, false, std::nullopt}, Case{100, true, std::nullopt}}) {
        FinishedPuzzle puzzle = NormalGame(c.seconds, 0);
        puzzle.speedPlay = c.speedPlay;
        EXPECT_EQ(JudgeFinishedPuzzle(puzzle).threeStarGames, c.count) << c.seconds << " s";
    }
    // Speed play has its own star limits.
    FinishedPuzzle speed = NormalGame(200, 0);
    speed.speedPlay = true;
    EXPECT_EQ(JudgeFinishedPuzzle(speed).stars, 3);

    FinishedPuzzle twentieth = NormalGame(100, 0);
    twentieth.threeStarGames = 19;
    // The milestone goes by the count after this game, 19 + 1 = 20.
    EXPECT_EQ(JudgeFinishedPuzzle(twentieth).milestone, "Completed20Levels");
    EXPECT_FALSE(JudgeFinishedPuzzle(NormalGame(100, 0)).milestone);
}

TEST(PuzzleOutcome, ATournamentGameImprovesTheWeekOrLeavesItAndNeverTouchesTheLevelStore) {
    const PuzzleOutcome better = JudgeFinishedPuzzle(TournamentGame(250, 2, "0,300,0"));
    ASSERT_TRUE(better.tournament);
    // Puzzle 2's 300 gives way to 250, and the points are worked out from the new list. The
    // entries of 0 add nothing to the 3500.
    EXPECT_EQ(*better.tournament, (TournamentScores{"0,250,0", 3500}));
    EXPECT_FALSE(better.endsSavedGame);
    EXPECT_FALSE(better.newBest);
    // A tournament clear counts towards the three-star games as a normal one does.
    EXPECT_EQ(better.threeStarGames, 8);

    EXPECT_FALSE(JudgeFinishedPuzzle(TournamentGame(300, 2, "0,300,0")).tournament);
    EXPECT_FALSE(JudgeFinishedPuzzle(TournamentGame(100, 3, "0,300")).tournament);  // no entry for puzzle 3
}

}  // namespace
}  // namespace jw
