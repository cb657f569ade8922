/*
 * Checks the rules behind the screens that need no drawing: which layout is opened, how the puzzle
 * counter moves, which style a game type brings, where tiles are placed, and two processes that
 * run on time. Most tests walk through a table of inputs and expected results. The timed objects
 * are driven by Advance with chosen steps, so no test waits for a real clock.
 */
#include <gtest/gtest.h>

#include "board/BoardPlacement.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/LevelTournament.h"
#include "board/PuzzleCounter.h"
#include "board/PuzzleFileChoice.h"
#include "board/TimedReshuffle.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "screens/ingame/HelpDialog.h"

namespace jw {
namespace {

// Puzzles 1 to 1890 are split into six chapters of 315 levels. For 320, (320 - 1) / 315 = 1 gives
// chapter 2 and the remainder 4 gives level 5; 1890 is the last, 6-315. The puzzle to play counts
// from 1 and empty parts of the list are skipped, so ",5,,320," has 320 in second place. Positions
// outside the list, numbers outside the range and text such as "12a" give no path.
TEST(LayoutChoice, TournamentPuzzlesMapToChapterLevels) {
    Log::Get().SetEcho(false);
    const struct {
        const char* list;
        int puzzleToPlay;
        std::optional<std::string> path;
    } cases[] = {
        {"5,320,1890", 1, "PuzzleLayouts/1-5"},
        {"5,320,1890", 2, "PuzzleLayouts/2-5"},
        {"5,320,1890", 3, "PuzzleLayouts/6-315"},
        {",5,,320,", 2, "PuzzleLayouts/2-5"},
        {"315,316", 2, "PuzzleLayouts/2-1"},
        {"", 1, std::nullopt},
        {"5,320", 3, std::nullopt},
        {"5,320", 0, std::nullopt},
        {"0,1891", 1, std::nullopt},
        {"0,1891", 2, std::nullopt},
        {"12a", 1, std::nullopt},
        {"-5", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the message of an earlier failure would be found again.
        Log::Get().Clear();
        EXPECT_EQ(ChooseLayoutPath(GameModes::weeklytournament, 4, c.puzzleToPlay, c.list), c.path) << c.list;
        // The message has to appear exactly when no path is returned. The chapter argument 4 has
        // no influence on the tournament paths.
        EXPECT_EQ(Log::Get().Contains("CAN NOT GET FILE FROM TOURNAMENT PUZZLE"), !c.path) << c.list;
    }
    Log::Get().Clear();
    ChooseLayoutPath(GameModes::weeklytournament, 1, 3, "5,320,1890");
    EXPECT_TRUE(Log::Get().Contains("FILENAME: PuzzleLayouts/6-315, LEVEL TO PLAY: 315"));
    // The index counts from 0 here, unlike the puzzle to play above: 1 picks 320, which is chapter
    // 2, level 5.
    EXPECT_EQ(getPuzzleTournament("5,320,1890", 1), LevelTournament(2, 5));
}

TEST(LayoutChoice, NormalModeUsesTheChosenChapterAndLevel) {
    // Outside the tournament the two numbers are used directly as chapter and level.
    EXPECT_EQ(ChooseLayoutPath(GameModes::normal, 3, 17, ""), "PuzzleLayouts/3-17");
}

// A missing value counts as 1, so the next is 2. Results above 378 go back to 1. Below zero, -1
// steps to 0 and stays there, while -7 would give -6 and becomes 1. The largest int must also end
// at 1, so the step may not overflow.
TEST(PuzzleCounter, StepsOnAndWraps) {
    const struct {
        std::optional<int> stored;
        int next;
    } cases[] = {{std::nullopt, 2}, {1, 2},  {377, 378}, {378, 1},
                 {5000, 1},         {-1, 0}, {-7, 1},    {2147483647, 1}};
    for (const auto& c : cases) {
        SettingsStore settings;
        if (c.stored) settings.SetInt("NextPuzzle", *c.stored);
        EXPECT_EQ(AdvanceNextPuzzle(settings), c.next);
        // The returned number and the stored one have to agree, as the next call starts from the
        // stored one.
        EXPECT_EQ(settings.GetInt("NextPuzzle"), c.next);
    }
}

// A game type brings its style and its screens; a number outside the four types is the classic look. The
// augmented-reality type keeps the style it finds except at start-up.
TEST(GameLook, EachGameTypeBringsItsStyleAndScreensAndAnUnknownOneIsClassic) {
    const struct {
        int type;
        GameTypes gameType;
        Styles style;
        const char* mainScreen;
        const char* gameScreen;
    } cases[] = {
        {0, GameTypes::classic, Styles::classic, "ClassicMahjongMainScene", "ClassicMahjongGameScene"},
        {1, GameTypes::remastered, Styles::remastered, "RemasteredMahjongMainScene",
         "RemasteredMahjongGameScene"},
        {2, GameTypes::barnyard, Styles::barnyard, "BarnyardMahjongMainScene", "BarnyardMahjongGameScene"},
        {3, GameTypes::armahjong, Styles::remastered, "JadewellAR", "JadewellAR"},
        {4, GameTypes::classic, Styles::classic, "ClassicMahjongMainScene", "ClassicMahjongGameScene"},
        {-1, GameTypes::classic, Styles::classic, "ClassicMahjongMainScene", "ClassicMahjongGameScene"}};
    for (const auto& c : cases) {
        // Starts from barnyard so that a type which failed to set its style would show up in the
        // other cases.
        GameLook look{.style = Styles::barnyard};
        look.SetGameTypePair(static_cast<GameTypes>(c.type));
        EXPECT_EQ(look.gameType, c.gameType) << c.type;
        EXPECT_EQ(look.style, c.style) << c.type;
        EXPECT_EQ(MainScreenOf(static_cast<GameTypes>(c.type)), c.mainScreen) << c.type;
        EXPECT_EQ(GameScreenOf(static_cast<GameTypes>(c.type)), c.gameScreen) << c.type;
    }
    GameLook look{.style = Styles::barnyard};
    // With false the type changes and the style found stays; with true, the start-up case, the
    // style becomes remastered.
    look.SetARGameType(false);
    EXPECT_EQ(look.gameType, GameTypes::armahjong);
    EXPECT_EQ(look.style, Styles::barnyard);
    look.SetARGameType(true);
    EXPECT_EQ(look.style, Styles::remastered);
}

// 2400 by 1080 counts as wide and brings a factor of 1.3, 1920 by 1280 does not. It widens the
// columns of the flat styles, 67 * 1.3 = 87.1 for classic, but not the rows, nor the remastered
// columns, which stay at 0.635.
TEST(Placement, SpacingsOfTheStylesAndWideScreens) {
    const struct {
        Styles style;
        int width;
        int height;
        float colSpacing;
        float rowSpacing;
        float tileScaleX;
    } cases[] = {
        {Styles::classic, 2400, 1080, 87.1f, 85, 1.3f},
        {Styles::classic, 1920, 1280, 67, 85, 1},
        {Styles::barnyard, 2400, 1080, 85.8f, 86, 1.3f},
        {Styles::remastered, 2400, 1080, 0.635f, 0.86f, 1.3f},
    };
    for (const auto& c : cases) {
        BoardSpacing spacing;
        // The factor goes in first: SetStyleSpacing is not given the screen size and works with
        // what the spacing already holds.
        ApplyWideScreenFactors(spacing, c.width, c.height);
        SetStyleSpacing(spacing, c.style);
        EXPECT_FLOAT_EQ(spacing.colSpacing, c.colSpacing);
        EXPECT_FLOAT_EQ(spacing.rowSpacing, c.rowSpacing);
        EXPECT_FLOAT_EQ(TileScaleFor(c.width, c.height).x, c.tileScaleX);
    }
}

TEST(Placement, OriginAndPlacesDependOnTheExtentsOnly) {
    // The formulas below use the spans 22 - 10 = 12 columns and 8 - 4 = 4 rows, so moving the
    // whole layout would not change the origin.
    LayoutExtents extents{4, 10, 0, 8, 22, 2};
    BoardSpacing flat;
    SetStyleSpacing(flat, Styles::classic);
    BoardPoint origin = BoardOrigin(Styles::classic, flat, extents);
    // That is -402 + 33.5 = -368.5 across, and -170 - 21.25 = -191.25 for y.
    EXPECT_FLOAT_EQ(origin.x, -0.5f * 67 * 12 + 0.5f * 67);
    EXPECT_FLOAT_EQ(origin.y, -0.5f * 85 * 4 - 0.25f * 85);
    EXPECT_EQ(ContentSize(flat, extents), (BoardPoint{15 * 67.0f, 8 * 85.0f, 0}));
    BoardPoint place = TilePlace(Styles::classic, flat, origin, {2, 3, 1});
    // For row 2, column 3, one layer up: -368.5 + 201 - 17 = -184.5, and -191.25 + 170 + 20 =
    // -1.25 for y. The small shifts make the layers look stacked in a flat picture.
    EXPECT_FLOAT_EQ(place.x, origin.x + 67 * 3 - 17);
    EXPECT_FLOAT_EQ(place.y, origin.y + 85 * 2 + 20);

    BoardSpacing modelled;
    SetStyleSpacing(modelled, Styles::remastered);
    BoardPoint world = BoardOrigin(Styles::remastered, modelled, extents);
    EXPECT_FLOAT_EQ(world.x, -0.635f * 12 * 0.5f);
    // In the modelled style rows run along z and y is the height, so a layer raises the tile by
    // 0.56 and needs no sideways shift.
    EXPECT_FLOAT_EQ(world.z, -0.86f * 4 * 0.5f - 0.25f * 0.86f);
    BoardPoint placed = TilePlace(Styles::remastered, modelled, world, {2, 3, 1});
    EXPECT_FLOAT_EQ(placed.y, 0.56f);
    EXPECT_FLOAT_EQ(placed.z, world.z + 0.86f * 2);
}

// The three cases fit 3 - 3 * tiles / 2 in whole numbers: 3 tiles give 3 - 4 = -1 and 8 give 3 -
// 12 = -9. The origin's y is half of that times the row spacing, -382.5 for 8 tiles; x stays at
// -100.5.
TEST(Placement, TwoColumnOrigin) {
    const struct {
        int tiles;
        int maxTileRow;
    } cases[] = {{2, 0}, {3, -1}, {8, -9}};
    for (const auto& c : cases) {
        EXPECT_EQ(CenteredMaxTileRow(c.tiles), c.maxTileRow);
        BoardSpacing spacing;
        SetStyleSpacing(spacing, Styles::classic);
        EXPECT_EQ(CenteredOrigin(Styles::classic, spacing, c.tiles),
                  (BoardPoint{-1.5f * 67, 85 * c.maxTileRow * 0.5f, 0}));
    }
    // The layer's 1000 far outweighs the row and column, so tiles sort by layer first. The sum
    // here is 49098.
    EXPECT_EQ(sortValue({2, 3, 1}), 2 - 3 - 1000 + 50099);
}

TEST(TimedReshuffle, DealsAfterEightTenthsAndResumesTheClockAfterSixteenTenths) {
    using Step = TimedReshuffle::Step;
    TimedReshuffle reshuffle;
    reshuffle.ReshuffleButton_Pressed();
    EXPECT_TRUE(reshuffle.Advance(0.5f).empty());
    // 0.5 + 0.3 reaches 0.8 exactly, so a step is due when its time is reached, not just when it
    // is passed.
    EXPECT_EQ(reshuffle.Advance(0.3f), (std::vector<Step>{Step::ReshuffleTiles}));
    EXPECT_TRUE(reshuffle.Advance(0.7f).empty());
    EXPECT_EQ(reshuffle.Advance(0.1f), (std::vector<Step>{Step::ResumeTimer}));
    EXPECT_FALSE(reshuffle.Pending());

    // One long frame brings both, in the order they fall due; a second press keeps its own times.
    reshuffle.ReshuffleButton_Pressed();
    EXPECT_EQ(reshuffle.Advance(1.0f), (std::vector<Step>{Step::ReshuffleTiles}));
    reshuffle.ReshuffleButton_Pressed();
    // 1.0 + 0.6 completes the first press. The second is at 0.6, short of its own deal at 0.8, and
    // therefore adds nothing yet.
    EXPECT_EQ(reshuffle.Advance(0.6f), (std::vector<Step>{Step::ResumeTimer}));
    // Both steps of the second press are still outstanding and come out of one call, the deal
    // before the clock.
    EXPECT_EQ(reshuffle.Advance(5), (std::vector<Step>{Step::ReshuffleTiles, Step::ResumeTimer}));
}

// Closing gives play back at once and the dialog stops being visible, while the panel behind it
// lingers between 0.7 and 0.8 seconds.
TEST(HelpDialog, OpeningPausesAndClosingPlaysAtOnceWhileThePanelFades) {
    PlayState play{.state = States::playing};
    HelpDialog help;
    help.ShowHelpDialog(play);
    EXPECT_EQ(play.state, States::helpscreen);
    EXPECT_EQ(help.SortingOrder(), 4);
    EXPECT_TRUE(help.BackgroundPanelShown());
    EXPECT_TRUE(help.isVisible());
    help.CloseButton_Pressed(play);
    EXPECT_EQ(play.state, States::playing);
    EXPECT_FALSE(help.isVisible());
    help.Advance(0.7f);
    EXPECT_TRUE(help.BackgroundPanelShown());
    help.Advance(0.1f);
    EXPECT_FALSE(help.BackgroundPanelShown());
    // The dialog returns from sorting order 4 to 1 when the panel has gone.
    EXPECT_EQ(help.SortingOrder(), 1);
}

}  // namespace
}  // namespace jw
