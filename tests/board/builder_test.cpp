/*
 * Tests the way from a puzzle choice to tiles with names and places. A layout text goes through
 * the builder, which fills the board, deals and keeps the place where each tile is drawn; a later
 * deal has to be handed back to the builder so that the places follow. The fixture joins a real
 * board, builder and tile set with a recording receiver and a fixed random seed, so deals repeat
 * from run to run. The last test plays such a deal to its end through pointer presses.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingFeedback.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/MahjongBoard.h"
#include "board/PlayState.h"
#include "board/PuzzleBuilder.h"
#include "board/TileKind.h"
#include "board/TileSet.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PackedData.h"
#include "platform/SettingsStore.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

class Builder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is one object for the whole process. Without clearing it, a Contains check could
        // be met by a line from an earlier test.
        Log::Get().SetEcho(false);
        Log::Get().Clear();
    }

    // The board is constructed from the members above it, and members are initialised in the order
    // they are declared, so it has to stay below them.
    GameLook look;
    SeededRandom random{9};
    SettingsStore settings;
    RecordingFeedback feedback;
    PlayState play;
    MahjongBoard board{{}, play, look, random, settings, feedback, feedback};
    PuzzleBuilder builder{BoardSpacing{}};
    TileSet set = TileSet::Standard();
};

TEST_F(Builder, StartupSteps) {
    // The first two rows differ only in openSavedGame, and their plans only in the last two
    // values, which swap: the game is either restored or built from its layout. The tournament row
    // also asks for a saved game but still builds from the layout, and the onboarding row does
    // neither.
    const struct {
        const char* scene;
        Styles style;
        GameModes mode;
        bool speedPlay;
        bool openSavedGame;
        StartupPlan plan;
    } cases[] = {
        {"ClassicMahjongGameScene",
         Styles::classic,
         GameModes::normal,
         false,
         false,
         {false, false, true, true, false, true}},
        {"ClassicMahjongGameScene",
         Styles::classic,
         GameModes::normal,
         false,
         true,
         {false, false, true, true, true, false}},
        {"RemasteredMahjongGameScene",
         Styles::remastered,
         GameModes::weeklytournament,
         false,
         true,
         {false, false, false, false, false, true}},
        {"BarnyardMahjongGameScene",
         Styles::barnyard,
         GameModes::normal,
         true,
         false,
         {false, true, true, false, false, true}},
        {"OnboardingScene",
         Styles::classic,
         GameModes::normal,
         false,
         true,
         {true, false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        const PuzzleChoice puzzle{.mode = c.mode, .openSavedGame = c.openSavedGame};
        StartupPlan plan = PlanStartup(c.scene, c.style, c.speedPlay, puzzle);
        EXPECT_EQ(plan.isOnboardingScene, c.plan.isOnboardingScene) << c.scene;
        EXPECT_EQ(plan.runSetupTrialsScene, c.plan.runSetupTrialsScene) << c.scene;
        EXPECT_EQ(plan.sizeScrollView, c.plan.sizeScrollView) << c.scene;
        EXPECT_EQ(plan.useSavedGameFile, c.plan.useSavedGameFile) << c.scene;
        EXPECT_EQ(plan.restoreSavedGame, c.plan.restoreSavedGame) << c.scene;
        EXPECT_EQ(plan.createPuzzleFromFile, c.plan.createPuzzleFromFile) << c.scene;
    }
}

TEST_F(Builder, LayoutOfNLinesUsesTheFirstNTilesOfTheSet) {
    // Five lines, one of them unreadable: it is skipped without using up a name, so the tile after
    // it is tile 2 with the third name of the set.
    builder.Build("0 0 0\n0 2 0\nbad line\n0 4 0\n0 6 0\n", Styles::classic, set.Names(), board);
    ASSERT_EQ(board.TileCount(), 4);
    for (int tile = 0; tile < 4; ++tile) EXPECT_EQ(board.NameOf(tile), set.Names()[tile]);
    EXPECT_TRUE(Log::Get().Contains("Tiles in puzzle: 4"));
    // Building deals once, and that deal reports these two requests and nothing about the undo or
    // redo buttons.
    EXPECT_EQ(feedback.lines, (std::vector<std::string>{"update data", "clear deleted tiles"}));
}

TEST_F(Builder, TilesAreDrawnWhereTheirPlacesAre) {
    // An unreadable fixture becomes an empty text, so the test stops at the tile count instead of
    // comparing places that do not exist.
    auto text = ReadWholeFile(JADEWELL_TEST_DIR "/fixtures/turtle144.txt");
    PlacedPuzzle puzzle = builder.Build(text.value_or(""), Styles::classic, set.Names(), board);
    ASSERT_EQ(board.TileCount(), 144);
    EXPECT_FALSE(puzzle.deal.centered);
    for (int tile = 0; tile < 144; ++tile) {
        // The deal may give a tile another grid position, so the expected place is worked out from
        // the position the board holds now and not from the line in the layout.
        EXPECT_EQ(builder.PlaceOf(tile, board),
                  TilePlace(Styles::classic, builder.Spacing(), puzzle.localStartPosition,
                            board.Model().PositionOf(tile)));
    }
}

TEST_F(Builder, TwoColumnDealMovesOnlyTheTilesOnTheBoard) {
    auto text = ReadWholeFile(JADEWELL_TEST_DIR "/fixtures/turtle144.txt");
    PlacedPuzzle puzzle = builder.Build(text.value_or(""), Styles::remastered, set.Names(), board);
    // Has to be read before the deal, as it is the place a hidden tile must keep.
    const BoardPoint removedPlace = builder.PlaceOf(10, board);
    // Hides 140 of the 144 tiles. The four that remain are dealt into the centred form, and the
    // origin below is computed for those four.
    for (int tile = 4; tile < 144; ++tile) board.HideTile(tile);
    DealResult deal = board.reshuffleTilePositions2d();
    // The deal changes only the board's grid positions; this call carries them over to the places
    // the builder keeps.
    builder.AfterDeal(Styles::remastered, deal, board);
    ASSERT_TRUE(deal.centered);
    EXPECT_EQ(builder.PlaceOf(10, board), removedPlace);
    const BoardPoint origin = CenteredOrigin(Styles::remastered, builder.Spacing(), 4);
    for (int tile = 0; tile < 4; ++tile) {
        EXPECT_EQ(builder.PlaceOf(tile, board),
                  TilePlace(Styles::remastered, builder.Spacing(), origin, board.Model().PositionOf(tile)));
    }
    // If both origins were equal, the checks above would also pass for tiles that had stayed at
    // the old one.
    EXPECT_NE(puzzle.localStartPosition, origin);
}

TEST_F(Builder, MissingLayoutFileGivesAnEmptyBoardAndUnnamedTournamentPuzzleNone) {
    PackedData packed;
    packed.AddRootFront(JADEWELL_TEST_DIR "/fixtures");
    // Two outcomes are kept apart: a named layout whose file is missing gives a puzzle with no
    // tiles, while a tournament puzzle that cannot be named without the week's list gives no
    // puzzle at all.
    const TournamentWeek noListYet;
    auto puzzle = builder.createPuzzleFromFile2d(packed, PuzzleChoice{}, Styles::classic, set.Names(), board,
                                                 noListYet);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(board.TileCount(), 0);
    const PuzzleChoice tournament{.mode = GameModes::weeklytournament, .level = 1};
    EXPECT_FALSE(
        builder.createPuzzleFromFile2d(packed, tournament, Styles::classic, set.Names(), board, noListYet));
}

// The board is built from the layout of the puzzle it is handed, whatever level another choice would name.
TEST_F(Builder, TheLayoutOfTheHandedPuzzleIsBuilt) {
    const std::filesystem::path folder = jw::testing::FreshFolderForCurrentTest("builder-");
    std::filesystem::create_directories(folder / "PuzzleLayouts");
    ASSERT_TRUE(WriteFileAtomically(folder / "PuzzleLayouts/2-7.txt", "0 0 0\n0 2 0\n0 4 0\n0 6 0\n"));
    // A second layout with two lines instead of four, so the tile count alone shows which file was
    // read: level 2, puzzle 7 must give 4.
    ASSERT_TRUE(WriteFileAtomically(folder / "PuzzleLayouts/1-10.txt", "0 0 0\n0 2 0\n"));
    PackedData packed;
    packed.AddRootFront(folder);
    const PuzzleChoice chosen{GameModes::normal, 2, 7, false};
    ASSERT_TRUE(builder.createPuzzleFromFile2d(packed, chosen, Styles::classic, set.Names(), board,
                                               TournamentWeek{}));
    EXPECT_EQ(board.TileCount(), 4);
    EXPECT_TRUE(board.Model().IsOnBoard(3));
}

// A seeded game played to the end: every move is the hint, every request for a reshuffle is answered.
TEST_F(Builder, SeededGameIsPlayedToTheEnd) {
    play.StartPlaying(5);
    look.showEffects = false;
    auto text = ReadWholeFile(JADEWELL_TEST_DIR "/fixtures/turtle144.txt");
    builder.Build(text.value_or(""), Styles::classic, set.Names(), board);
    int moves = 0;
    // The limit on rounds makes a game that gets stuck fail instead of running forever.
    for (int round = 0; round < 1000 && !board.showWin(); ++round) {
        // Only this round's requests may count, or an old "reshuffle" line would cause another
        // deal after every move. The lines of the winning round stay in the list for the check at
        // the end.
        feedback.lines.clear();
        std::optional<PairMatch> hint = board.GetHints();
        // Without a free pair the test deals again itself; such a round is not counted as a move.
        if (!hint) {
            board.ReshuffleTiles();
            continue;
        }
        for (int tile : {hint->Tile1, hint->Tile2}) {
            board.OnPointerDown(tile);
            board.OnPointerUp(tile);
        }
        ++moves;
        if (std::find(feedback.lines.begin(), feedback.lines.end(), "reshuffle") != feedback.lines.end()) {
            board.ReshuffleTiles();
        }
    }
    EXPECT_TRUE(board.showWin());
    // 144 tiles make 72 pairs. A hint whose presses failed to remove its pair would be counted too
    // and push the number above 72.
    EXPECT_EQ(moves, 72);
    EXPECT_EQ(settings.GetInt("NextPuzzle"), 2);
    EXPECT_NE(std::find(feedback.lines.begin(), feedback.lines.end(), "sound win2"), feedback.lines.end());
}

}  // namespace
}  // namespace jw
