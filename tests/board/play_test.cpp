/*
 * Plays small boards through pointer presses and releases and checks what is selected, which pairs
 * leave and what the board asks for in return. One recorder serves as both of the board's last two
 * arguments, so sounds, effects, saves and other requests land in a single list whose order is
 * checked too. Take returns that list and empties it, so each check sees what happened since the
 * previous Take. The tests change the play state, look and settings after the board is built and
 * expect it to follow them.
 */
#include <gtest/gtest.h>

#include "RecordingFeedback.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/MahjongBoard.h"
#include "board/PlayState.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace jw {
namespace {

using Lines = std::vector<std::string>;

// A row of four tiles (only the ends free) and, apart from it, a free pair of circles:
//   0 bamboo_1   1 bamboo_2   2 bamboo_2   3 bamboo_1        4 circle_9   5 circle_9
class Play : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().SetEcho(false);
        Log::Get().Clear();
        board.Place(rowPositions, rowNames);
    }

    void Tap(int tile) { TapOn(board, tile); }
    // A press arms a tile and the release on the same tile acts on it, so a tap needs both calls
    // in this order.
    static void TapOn(MahjongBoard& on, int tile) {
        on.OnPointerDown(tile);
        on.OnPointerUp(tile);
    }

    // Two pairs of bamboo in a row and a pair of circles below.
    const std::vector<GridPosition> rowPositions{{0, 0, 0}, {0, 2, 0}, {0, 4, 0},
                                                 {0, 6, 0}, {6, 0, 0}, {6, 4, 0}};
    // The last two characters tell copies apart and the rest decides the match: bamboo_2_1 and
    // bamboo_2_2 are a pair. Columns 2 apart make neighbours touch, while the circles at columns 0
    // and 4 leave a gap and are both free.
    const std::vector<std::string> rowNames{"bamboo_1_1", "bamboo_2_1", "bamboo_2_2",
                                            "bamboo_1_2", "circle_9_1", "circle_9_2"};

    GameLook look;
    // A fixed seed makes every run deal the same way.
    SeededRandom random{7};
    SettingsStore settings;
    RecordingFeedback feedback;
    // The start time matters as much as the state: with 0.1 instead of 5 the board still ignores
    // touches.
    PlayState play{.state = States::playing, .startedPlayingTime = 5};
    // Declared last because it is given the members above, which have to exist before it and
    // outlive it.
    MahjongBoard board{{}, play, look, random, settings, feedback, feedback};
};

TEST_F(Play, WrongTileTakesTheSelection) {
    Tap(0);
    EXPECT_EQ(board.selectedtile(), 0);
    Tap(4);
    EXPECT_EQ(board.selectedtile(), 4);
    // One line for two taps: the first selection is silent, and the mismatch sounds once as the
    // selection moves to tile 4.
    EXPECT_EQ(feedback.Take(), (Lines{"sound badtile"}));
    // Tapping the selected tile again neither clears the selection nor counts as a mismatch.
    Tap(4);
    EXPECT_EQ(board.selectedtile(), 4);
    EXPECT_TRUE(feedback.lines.empty());
}

// The background number counts in the classic style, where 6 keeps the plain sound and 7 brings
// the other one. Barnyard stays plain even with 9.
TEST_F(Play, WrongTileSoundOfTheChristmasBackgrounds) {
    const struct {
        Styles style;
        int background;
        const char* sound;
    } cases[] = {{Styles::classic, 6, "sound badtile"},
                 {Styles::classic, 7, "sound xmasbadtile"},
                 {Styles::barnyard, 9, "sound badtile"}};
    // Starts the chain: each round then goes from 0 to 4 and back to 0, two mismatches and so two
    // sounds, and leaves tile 0 selected for the next round.
    Tap(0);
    for (const auto& c : cases) {
        look.style = c.style;
        settings.SetInt("ClassicGameSceneBackground", c.background);
        Tap(4);
        Tap(0);
        EXPECT_EQ(feedback.Take(), (Lines{c.sound, c.sound})) << c.background;
    }
}

TEST_F(Play, SlidingOffATileSelectsNothing) {
    board.OnPointerDown(0);
    EXPECT_TRUE(board.wasClicked(0));
    // Leaving the tile disarms the press, so the release that follows on the very same tile does
    // nothing.
    board.OnPointerExit(0);
    board.OnPointerUp(0);
    EXPECT_FALSE(board.selectedtile());
    // A release over another tile than the pressed one selects nothing either.
    board.OnPointerDown(0);
    board.OnPointerUp(3);
    EXPECT_FALSE(board.selectedtile());
}

TEST_F(Play, BlockedTileGivesTheSleepEffectAndSound) {
    // Tile 1 has neighbours on both sides and is therefore not free.
    Tap(1);
    EXPECT_FALSE(board.selectedtile());
    EXPECT_EQ(feedback.Take(),
              (Lines{"effect " + std::to_string(int(TileEffect::sleepEffect)) + " at 1", "sound sleeping"}));
    // Switching effects off drops the picture effect but not the sound.
    look.showEffects = false;
    Tap(1);
    EXPECT_EQ(feedback.Take(), (Lines{"sound sleeping"}));
}

// The last case is in the playing state but has barely started. Each case taps a free and a
// blocked tile, so neither a selection nor the sleep feedback may come through.
TEST_F(Play, TouchesAreIgnoredOutsidePlay) {
    const struct {
        States state;
        float startedPlayingTime;
    } cases[] = {
        {States::paused, 5}, {States::helpscreen, 5}, {States::levelcleared, 5}, {States::playing, 0.1f}};
    for (const auto& c : cases) {
        play.state = c.state;
        play.startedPlayingTime = c.startedPlayingTime;
        Tap(0);
        Tap(1);
        EXPECT_FALSE(board.selectedtile());
        EXPECT_TRUE(feedback.lines.empty());
    }
}

TEST_F(Play, MatchShowsEffectsRecordsSavesAndHidesThePair) {
    Tap(4);
    Tap(5);
    const std::string circle = std::to_string(int(TileEffect::circleEffect));
    // The order is part of the check: effects for both tiles, then the sound, then undo, then the
    // save.
    EXPECT_EQ(feedback.Take(),
              (Lines{"effect " + circle + " at 4 turned", "effect " + circle + " at 5 turned",
                     "pair sound circle_9", "undo usable", "save pair 4 5"}));
    // A matched tile is hidden, not erased: its index stays valid and the undo history refers to
    // it.
    EXPECT_FALSE(board.Model().IsOnBoard(4));
    EXPECT_FALSE(board.selectedtile());
    EXPECT_EQ(board.UndoMatches().At(0), (PairMatch{4, 5}));
}

TEST_F(Play, NoSavingInTournamentOrSpeedPlayAndNoRecordInTheTutorial) {
    MahjongBoard tournament{
        {.mode = GameModes::weeklytournament}, play, look, random, settings, feedback, feedback};
    tournament.Place(rowPositions, rowNames);
    TapOn(tournament, 4);
    TapOn(tournament, 5);
    // In normal play "save pair" would follow this line, so finding it last shows that nothing was
    // saved.
    EXPECT_EQ(feedback.Take().back(), "undo usable");

    // The tutorial neither enables undo nor saves, and keeps no undo history; a tutorial check
    // takes their place. The names end in aa and bb, which still makes them a pair once two
    // characters are dropped.
    MahjongBoard tutorial{{.isOnboardingScene = true}, play, look, random, settings, feedback, feedback};
    tutorial.Place(std::vector<GridPosition>{{0, 0, 0}, {0, 4, 0}},
                   std::vector<std::string>{"wind_eastaa", "wind_eastbb"});
    look.showEffects = false;
    tutorial.OnPointerDown(0);
    tutorial.OnPointerUp(0);
    tutorial.OnPointerDown(1);
    tutorial.OnPointerUp(1);
    EXPECT_EQ(feedback.Take(), (Lines{"pair sound wind_east", "tutorial check"}));
    EXPECT_TRUE(tutorial.UndoMatches().Empty());
}

// The places are those of the fixture, but the row now reads 1, 2, 1, 2. Its free ends differ, so
// once the circles are gone no free pair is left.
TEST_F(Play, PairLeavingNoFreePairStartsTheReshuffleThenHidesTheHint) {
    std::vector<GridPosition> positions{{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}, {6, 0, 0}, {6, 4, 0}};
    std::vector<std::string> names{"bamboo_1_1", "bamboo_2_1", "bamboo_1_2",
                                   "bamboo_2_2", "circle_9_1", "circle_9_2"};
    board.Place(positions, names);
    look.showEffects = false;
    EXPECT_EQ(board.GetHints(), (PairMatch{4, 5}));
    // Discards what was recorded so far, so that the list below starts with the taps.
    feedback.Take();
    Tap(4);
    Tap(5);
    EXPECT_EQ(feedback.Take(), (Lines{"pair sound circle_9", "undo usable", "save pair 4 5", "reshuffle",
                                      "color 4 white", "color 5 white"}));
    // The hint showed the pair that has just left. Its tiles are coloured white again after the
    // reshuffle and the hint is forgotten.
    EXPECT_FALSE(board.HintTiles());
}

// Two different seasons match each other, unlike two different bamboos, and the sound here carries
// the name of the tile tapped second.
TEST_F(Play, LastPairClearsTheBoard) {
    board.Place(std::vector<GridPosition>{{0, 0, 0}, {0, 4, 0}},
                std::vector<std::string>{"season_spring_1", "season_winter_1"});
    // 378 is the last puzzle number, so winning has to wrap the counter to 1.
    settings.SetInt("NextPuzzle", 378);
    look.showEffects = false;
    Tap(0);
    Tap(1);
    // The last pair is still saved like any other; the file is deleted later, after the win steps.
    EXPECT_EQ(feedback.Take(),
              (Lines{"pair sound season_winter", "undo usable", "save pair 0 1", "destroy tiles",
                     "sound win2", "level end events", "end dialog", "delete file", "clear deleted tiles"}));
    EXPECT_TRUE(board.showWin());
    EXPECT_EQ(settings.GetInt("NextPuzzle"), 1);
}

TEST_F(Play, DealClearsTheSelectionAndABlockedTileNeverLeavesInAPair) {
    Tap(0);
    board.reshuffleTilePositions2d();
    EXPECT_FALSE(board.selectedtile());
    Tap(3);
    EXPECT_EQ(board.selectedtile(), 3);
    // Tiles 0 and 3 are both bamboo_1. Had the selection of 0 survived the deal, tapping 3 would
    // have removed the two of them.
    EXPECT_TRUE(board.Model().IsOnBoard(0));

    // A row of nine (only its ends free): a press armed before the deal, released once the deal has moved the
    // tile inside the row, while a tile of its class that stands free is selected.
    std::vector<GridPosition> row;
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) {
        row.push_back({0, 2 * i, 0});
        // Gives bamboo_1_0 to bamboo_1_3, one class of four, and circle_4_4 to circle_8_8, which
        // match nothing.
        names.push_back((i < 4 ? "bamboo_1_" : "circle_" + std::to_string(i) + "_") + std::to_string(i));
    }
    bool tried = false;
    // Tries seeds until a deal puts tile 0 inside the row and another bamboo at an end; tried then
    // stops both loops.
    for (uint64_t seed = 1; seed <= 200 && !tried; ++seed) {
        SeededRandom seeded(seed);
        MahjongBoard dealt{{}, play, look, seeded, settings, feedback, feedback};
        dealt.Place(row, names);
        dealt.OnPointerDown(0);
        dealt.reshuffleTilePositions2d();
        if (dealt.Model().isTileOpen2d(0)) continue;
        for (int partner = 1; partner < 4 && !tried; ++partner) {
            if (!dealt.Model().isTileOpen2d(partner)) continue;
            tried = true;
            dealt.OnPointerDown(partner);
            dealt.OnPointerUp(partner);
            // The press on tile 0 dates from before the deal. If the release did not ask again
            // whether the tile is free, it would pair with the selected partner.
            dealt.OnPointerUp(0);
            EXPECT_TRUE(dealt.Model().IsOnBoard(0)) << seed;
            EXPECT_TRUE(dealt.Model().IsOnBoard(partner)) << seed;
            EXPECT_EQ(dealt.selectedtile(), partner) << seed;
        }
    }
    // Without this, a search that found no fitting deal would pass with nothing checked.
    EXPECT_TRUE(tried);
}

// The call returns a colour when the tile's selection has changed since the last call, and nothing
// otherwise. Asking uses the change up, which is why the same question right after gives an empty
// answer.
TEST_F(Play, SelectionColourChangesOnlyWhenTheSelectionDoes) {
    EXPECT_FALSE(board.UpdateSelectionColor(0));
    Tap(0);
    EXPECT_EQ(board.UpdateSelectionColor(0), MahjongBoard::kSelectedColor);
    EXPECT_FALSE(board.UpdateSelectionColor(0));
    Tap(4);
    // Selecting tile 4 takes the selection from tile 0, which therefore goes back to white.
    EXPECT_EQ(board.UpdateSelectionColor(0), Color::White());
    EXPECT_FALSE(board.UpdateSelectionColor(0));
}

}  // namespace
}  // namespace jw
