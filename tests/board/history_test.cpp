/*
 * Tests what a board remembers about removed pairs: undo, redo, hints and the deals that end them.
 * Tiles are taken by pointer presses, as a player would, and the outcome is read both from the
 * board and from the recorded requests, whose order matters. Tests that need other options build a
 * second board on the same play state and receiver, so their lines land in the same list. The last
 * two tests drive the hint button, which counts its presses on top of the board's hints.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingFeedback.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/MahjongBoard.h"
#include "board/PlayState.h"
#include "board/RightButtons.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace jw {
namespace {

using Lines = std::vector<std::string>;

// Three separate free pairs in one row with gaps, and a blocked pair under a cover:
//   0,1 dragon_red   2,3 wind_north   4,5 circle_2   6 flower_plum (covered by 7)   7 flower_orchid
class History : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().SetEcho(false);
        Log::Get().Clear();
        // Placing tiles sends no requests, so a test that starts from here compares only lines of
        // its own making. A test may place again to replace the whole row.
        board.Place(rowPositions, rowNames);
    }

    // The first tile becomes the selection and the second completes the pair, so the order of the
    // arguments is the order stored in the history. Both tiles must be free and match; this is not
    // checked here.
    void RemovePair(int first, int second) {
        for (int tile : {first, second}) {
            board.OnPointerDown(tile);
            board.OnPointerUp(tile);
        }
    }

    // The last number is the layer. Tiles at neighbouring steps of 2 would block each other's
    // sides; steps of 4 leave a gap, so the six tiles of the row are all free.
    const std::vector<GridPosition> rowPositions{{0, 0, 0},  {0, 4, 0},  {0, 8, 0}, {0, 12, 0},
                                                 {0, 16, 0}, {0, 20, 0}, {6, 0, 0}, {6, 0, 1}};
    const std::vector<std::string> rowNames{"dragon_red_1",  "dragon_red_2",   "wind_north_1",
                                            "wind_north_2",  "circle_2_1",     "circle_2_2",
                                            "flower_plum_1", "flower_orchid_1"};
    GameLook look{.showEffects = false};
    SeededRandom random{5};
    SettingsStore settings;
    RecordingFeedback feedback;
    PlayState play{.state = States::playing, .startedPlayingTime = 5};
    MahjongBoard board{{}, play, look, random, settings, feedback, feedback};
};

TEST_F(History, UndoTakesBackTheMostRecentPairsFirst) {
    RemovePair(0, 1);
    RemovePair(3, 2);
    RemovePair(4, 5);
    feedback.Take();
    board.UndoMovement();
    board.UndoMovement();
    // The pair taken as 3, 2 also comes back as 3, 2. "undo unusable" is missing here because one
    // pair is still left to undo; it appears with the third undo, ahead of "redo usable".
    EXPECT_EQ(feedback.Take(),
              (Lines{"color 4 white", "color 5 white", "remove last pair 4 5", "redo usable", "color 3 white",
                     "color 2 white", "remove last pair 3 2", "redo usable"}));
    EXPECT_TRUE(board.Model().IsOnBoard(2));
    EXPECT_FALSE(board.Model().IsOnBoard(0));
    board.UndoMovement();
    EXPECT_EQ(feedback.Take(), (Lines{"color 0 white", "color 1 white", "remove last pair 0 1",
                                      "undo unusable", "redo usable"}));
    // A fourth undo with an empty history only writes to the log and asks nothing of the receiver.
    board.UndoMovement();
    EXPECT_TRUE(feedback.lines.empty());
    EXPECT_TRUE(Log::Get().Contains(": : : : : : : NO MOVEMENTS TO UNDO"));
}

TEST_F(History, UndoLeavesTheSelectionAndSavesOnlyInNormalMode) {
    MahjongBoard tournament{
        {.mode = GameModes::weeklytournament}, play, look, random, settings, feedback, feedback};
    tournament.Place(rowPositions, rowNames);
    // Tiles 0 and 1 leave as a pair, then 2 is selected and must still be selected after the undo.
    for (int tile : {0, 1, 2}) {
        tournament.OnPointerDown(tile);
        tournament.OnPointerUp(tile);
    }
    feedback.Take();
    tournament.UndoMovement();
    EXPECT_EQ(tournament.selectedtile(), 2);
    // The tournament board sends no "remove last pair" line, which the normal board sends between
    // the colours and the buttons.
    EXPECT_EQ(feedback.Take(), (Lines{"color 0 white", "color 1 white", "undo unusable", "redo usable"}));
}

TEST_F(History, RedoTakesUndonePairsAgainNewestFirstUntilANewPairOrADealEndsIt) {
    RemovePair(0, 1);
    RemovePair(2, 3);
    board.UndoMovement();
    board.UndoMovement();
    feedback.Take();
    // The undos brought back 2, 3 first and 0, 1 after it, so the redo takes 0, 1, the pair undone
    // last. The pair 2, 3 can still be redone, until the player takes another.
    board.RedoMovement();
    EXPECT_FALSE(board.Model().IsOnBoard(0));
    EXPECT_FALSE(board.Model().IsOnBoard(1));
    EXPECT_TRUE(board.Model().IsOnBoard(2));
    EXPECT_EQ(board.UndoMatches().Count(), 1);
    EXPECT_TRUE(board.CanRedo());
    // A pair of the player's own: nothing is left to redo.
    RemovePair(4, 5);
    EXPECT_FALSE(board.CanRedo());
    const Lines afterNewPair = feedback.Take();
    EXPECT_NE(std::find(afterNewPair.begin(), afterNewPair.end(), "redo unusable"), afterNewPair.end());
    board.RedoMovement();
    EXPECT_TRUE(board.Model().IsOnBoard(2));
    // A deal ends it too.
    board.UndoMovement();
    ASSERT_TRUE(board.CanRedo());
    board.ReshuffleTiles();
    EXPECT_FALSE(board.CanRedo());
}

TEST_F(History, ATileBuriedByAnUndoStaysSelectedButNeverLeavesInAPair) {
    // 0 lies under 1; 2 and 3 stand free. Removing 1 with 2 frees 0, which is selected; the undo puts 1 back
    // on it.
    std::vector<GridPosition> positions{{0, 0, 0}, {0, 0, 1}, {0, 8, 0}, {0, 12, 0}};
    std::vector<std::string> names{"dragon_red_1", "dragon_red_2", "dragon_red_3", "dragon_red_4"};
    MahjongBoard stacked{{}, play, look, random, settings, feedback, feedback};
    stacked.Place(positions, names);
    for (int tile : {1, 2, 0}) {
        stacked.OnPointerDown(tile);
        stacked.OnPointerUp(tile);
    }
    stacked.UndoMovement();
    EXPECT_EQ(stacked.selectedtile(), 0);
    // Tile 3 matches 0, but 0 is covered again, so the press must not pair them. The selection
    // moves to 3 instead.
    stacked.OnPointerDown(3);
    stacked.OnPointerUp(3);
    EXPECT_TRUE(stacked.Model().IsOnBoard(0));
    EXPECT_TRUE(stacked.Model().IsOnBoard(3));
    EXPECT_EQ(stacked.selectedtile(), 3);
}

TEST_F(History, ReshuffleEndsTheUndoHistory) {
    RemovePair(0, 1);
    feedback.Take();
    board.ReshuffleTiles();
    EXPECT_TRUE(board.UndoMatches().Empty());
    EXPECT_FALSE(board.selectedtile());
    EXPECT_EQ(feedback.Take(), (Lines{"update data", "clear deleted tiles", "undo unusable"}));
}

TEST_F(History, SpeedPlayDealsWithoutSaving) {
    MahjongBoard speed{{.speedPlay = true}, play, look, random, settings, feedback, feedback};
    speed.Place(std::vector<GridPosition>{{0, 0, 0}, {0, 4, 0}},
                std::vector<std::string>{"bamboo_1_1", "bamboo_1_2"});
    // Calls the deal alone and not ReshuffleTiles, so there is no line about the undo button. A
    // normal board would send "update data" first.
    speed.reshuffleTilePositions2d();
    EXPECT_EQ(feedback.Take(), (Lines{"clear deleted tiles"}));
}

TEST_F(History, HintProposesTheFirstFreeTileThatHasAFreePartner) {
    // Tile 0 is free but its partner 1 lies under it; 2 and 3 are the first free pair.
    board.Place(std::vector<GridPosition>{{6, 0, 1}, {6, 0, 0}, {0, 0, 0}, {0, 4, 0}},
                std::vector<std::string>{"flower_orchid_1", "flower_plum_1", "dragon_red_1", "dragon_red_2"});
    EXPECT_EQ(board.GetHints(), (PairMatch{2, 3}));
    // Asking again does not move on to another pair: the same one is returned and tinted once
    // more.
    EXPECT_EQ(board.GetHints(), (PairMatch{2, 3}));
    EXPECT_EQ(feedback.Take(),
              (Lines{"color 2 tinted", "color 3 tinted", "color 2 tinted", "color 3 tinted"}));
    board.HideHints();
    EXPECT_EQ(feedback.Take(), (Lines{"color 2 white", "color 3 white"}));
    board.HideHints();
    EXPECT_TRUE(feedback.lines.empty());
    RemovePair(2, 3);
    feedback.Take();
    // Tiles 0 and 1 are left and match, but 1 is still covered, so no hint is given and nothing is
    // tinted.
    EXPECT_FALSE(board.GetHints());
    EXPECT_TRUE(feedback.lines.empty());
}

TEST_F(History, AReshuffleTakesTheHintAway) {
    // The hinted pair is known to be 0, 1, so the deal has to turn exactly these two white again.
    ASSERT_EQ(board.GetHints(), (PairMatch{0, 1}));
    feedback.Take();
    board.ReshuffleTiles();
    const Lines lines = feedback.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "color 0 white"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "color 1 white"), lines.end());
    EXPECT_FALSE(board.HintTiles());
}

TEST_F(History, RestoredPairsUndoInTheOrderTheyWereRestored) {
    for (int tile : {0, 1, 4, 5}) board.HideTile(tile);
    board.RecordRestoredPair({0, 1});
    board.RecordRestoredPair({4, 5});
    // Index 0 is the newest entry, so the pair recorded last is the first to be undone.
    EXPECT_EQ(board.UndoMatches().At(0), (PairMatch{4, 5}));
    board.UndoMovement();
    EXPECT_TRUE(board.Model().IsOnBoard(4));
    EXPECT_FALSE(board.Model().IsOnBoard(0));
}

TEST_F(History, HintButtonGivesThreeHints) {
    // The limit decides whether a press is refused: with it, a counter of 3 stays at 3 and nothing
    // is shown; without it, 3 becomes 4 and the hint appears. The button turns unusable when a
    // counted press brings the counter to three or more. Setting the counter directly does not do
    // that, so in the third row the button still reports usable after its refused press.
    const struct {
        bool limit;
        int counterBefore;
        bool shows;
        int counterAfter;
        bool usableAfter;
    } cases[] = {
        {true, 0, true, 1, true},   {true, 2, true, 3, false}, {true, 3, false, 3, true},
        {false, 3, true, 4, false}, {false, 1, true, 2, true},
    };
    for (const auto& c : cases) {
        RightButtons buttons(c.limit);
        buttons.HintsCounter = c.counterBefore;
        EXPECT_EQ(buttons.HintButton_Pressed(board), c.shows);
        EXPECT_EQ(buttons.HintsCounter, c.counterAfter);
        EXPECT_EQ(buttons.HintButtonUsable(), c.usableAfter);
        EXPECT_EQ(!feedback.Take().empty(), c.shows);
    }
}

TEST_F(History, HintPressesCountWhenNoFreePairCanBeShown) {
    // Only the ends of the row are free, and they differ.
    board.Place(std::vector<GridPosition>{{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}},
                std::vector<std::string>{"bamboo_1_1", "bamboo_2_1", "bamboo_2_2", "bamboo_3_1"});
    RightButtons buttons(true);
    for (int press = 1; press <= RightButtons::N_HINTS; ++press)
        EXPECT_TRUE(buttons.HintButton_Pressed(board));
    EXPECT_EQ(buttons.HintsCounter, 3);
    EXPECT_FALSE(buttons.HintButtonUsable());
    EXPECT_FALSE(buttons.HintButton_Pressed(board));
    EXPECT_TRUE(feedback.lines.empty());
}

}  // namespace
}  // namespace jw
