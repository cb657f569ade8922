/*
 * Saves a partly played board as a record, rebuilds it on a second board with SavedGamePuzzle and
 * compares the two. PlayTwoPairs deals ten tiles, taps away two hinted pairs and fills the record;
 * several tests then alter that record to see what the restore accepts. The boards share look,
 * settings, random source and feedback, but each has its own builder, so places can be compared
 * between them.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "RecordingFeedback.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/GameRestore.h"
#include "board/MahjongBoard.h"
#include "board/PlayState.h"
#include "board/TileSet.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace jw {
namespace {

// Ten tiles in a row of free pairs, two apart so that every tile is free.
std::string TenTileLayout() {
    // Ten lines, from "3 2 1", "3 6 1" up to "3 38 1". The steps of 4 columns leave a gap beside
    // each tile.
    std::string text;
    for (int column = 0; column < 40; column += 4) text += "3 " + std::to_string(column + 2) + " 1\n";
    return text;
}

class Restore : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().SetEcho(false);
        // Some tests look for messages in the log, so nothing from an earlier test may remain in
        // it.
        Log::Get().Clear();
    }

    // Plays the first two hints of a dealt board and returns the record a saved game would hold.
    SavedPuzzleGameData PlayTwoPairs() {
        builder.Build(TenTileLayout(), Styles::classic, set.Names(), board);
        SavedPuzzleGameData record;
        // Hints and time are arbitrary values that the restored game has to hand back unchanged.
        record.Hints = 2;
        record.TimeSeconds = 75;
        for (int move = 0; move < 2; ++move) {
            // The hint is read before the taps, because they take the pair off the board. value()
            // throws if there is no free pair, which stops the test at once.
            PairMatch pair = board.GetHints().value();
            for (int tile : {pair.Tile1, pair.Tile2}) {
                board.OnPointerDown(tile);
                board.OnPointerUp(tile);
            }
            // Can be recorded after the pair has left, since the board still knows the name and
            // place of a hidden tile.
            record.DeletedPairs.push_back(RecordOf(board, pair));
        }
        // Covers all ten tiles, the removed ones included; the restore needs them to rebuild the
        // slots and hide the pairs again.
        record.AllPuzzleTiles = AllPuzzleTileRecords(board);
        return record;
    }

    GameLook look{.showEffects = false};
    // The fixed seed gives the same deal, and so the same hints, in every run.
    SeededRandom random{21};
    SettingsStore settings;
    RecordingFeedback feedback;
    TileSet set = TileSet::Standard();
    PlayState play{.state = States::playing, .startedPlayingTime = 5};
    MahjongBoard board{{}, play, look, random, settings, feedback, feedback};
    PuzzleBuilder builder{BoardSpacing{}};
    MahjongBoard restoredBoard{{}, play, look, random, settings, feedback, feedback};
    PuzzleBuilder restoredBuilder{BoardSpacing{}};
};

TEST_F(Restore, BoardComesBackAsSavedWithItsUndoHistory) {
    SavedPuzzleGameData record = PlayTwoPairs();
    RestoredGame restored =
        SavedGamePuzzle(record, Styles::classic, set.Names(), restoredBoard, restoredBuilder);
    // Stops here on a wrong count, since the loop asks for slots 0 to 9.
    ASSERT_EQ(restoredBoard.TileCount(), 10);
    for (int tile = 0; tile < 10; ++tile) {
        EXPECT_EQ(restoredBoard.NameOf(tile), board.NameOf(tile));
        // Hidden tiles are compared as well: an undo puts them back at these positions.
        EXPECT_EQ(restoredBoard.Model().PositionOf(tile), board.Model().PositionOf(tile));
        EXPECT_EQ(restoredBoard.Model().IsOnBoard(tile), board.Model().IsOnBoard(tile));
        EXPECT_EQ(restoredBuilder.PlaceOf(tile, restoredBoard), builder.PlaceOf(tile, board));
    }
    EXPECT_EQ(restoredBoard.UndoMatches().Count(), 2);
    // The order of the history matters, because undo works through it pair by pair.
    EXPECT_EQ(restoredBoard.UndoMatches().At(0), board.UndoMatches().At(0));
    EXPECT_EQ(restoredBoard.UndoMatches().At(1), board.UndoMatches().At(1));
    EXPECT_TRUE(restored.undoUsable);
    EXPECT_EQ(restored.HintsCounter, 2);
    EXPECT_EQ(restored.TimeSeconds, 75);
    EXPECT_EQ(restored.DeletedTiles, record.DeletedPairs);
    EXPECT_TRUE(Log::Get().Contains("SAVED GAME PUZZLE - REMOVE TILES!"));
}

TEST_F(Restore, UnknownNamesPlaceNothingAndSmallBoardsStandInTwoColumns) {
    SavedPuzzleGameData record = PlayTwoPairs();
    // The last two slots get the unknown names, so the remaining tiles keep slots 0 to 7.
    record.AllPuzzleTiles[9].Name = "unicorn_1_1";
    record.AllPuzzleTiles[8].Name = "unicorn_1_2";
    // With no saved pairs the history stays empty, which is why undo must be unusable below.
    record.DeletedPairs.clear();
    // The tile count looked for below has to come from the restore, not from the deal.
    Log::Get().Clear();
    RestoredGame restored =
        SavedGamePuzzle(record, Styles::classic, set.Names(), restoredBoard, restoredBuilder);
    EXPECT_EQ(restoredBoard.TileCount(), 8);
    EXPECT_TRUE(Log::Get().Contains("Tiles in puzzle: 8"));
    EXPECT_TRUE(restored.puzzle.deal.centered);
    EXPECT_FALSE(restored.undoUsable);
    for (int tile = 0; tile < 8; ++tile) {
        // The saved places are given up here: tiles go in twos, rows 3 apart, in columns 0 and 3.
        // Tile 5 stands at row 3 * (5 / 2) = 6, column 3.
        EXPECT_EQ(restoredBoard.Model().PositionOf(tile),
                  (GridPosition{3 * (tile / 2), tile % 2 == 0 ? 0 : 3, 0}));
    }
}

TEST_F(Restore, SavedPairHidesTheTileOfItsPlaceOnlyWhenTheNameMatches) {
    SavedPuzzleGameData record = PlayTwoPairs();
    // A reference, so the changes reach the record that is restored. AllPuzzleTiles keeps the
    // right names, and both tiles are still placed.
    DTPair& pair = record.DeletedPairs[0];
    pair.Tile1.Name = "unicorn_1_1";
    // Upper case must still match, so the names are compared without regard to case.
    for (char& letter : pair.Tile2.Name) letter = static_cast<char>(std::toupper(letter));
    SavedGamePuzzle(record, Styles::classic, set.Names(), restoredBoard, restoredBuilder);
    // Searches by place because a saved tile holds a name and a position, not a slot number.
    auto onBoardAt = [this](const DTile& saved) {
        for (int tile = 0; tile < restoredBoard.TileCount(); ++tile) {
            if (restoredBoard.Model().PositionOf(tile) == GridPosition{saved.Row, saved.Colum, saved.Depth})
                return restoredBoard.Model().IsOnBoard(tile);
        }
        // Reports the missing tile by itself; the returned false would otherwise look like a tile
        // that was hidden.
        ADD_FAILURE() << "no tile at the saved place";
        return false;
    };
    EXPECT_TRUE(onBoardAt(pair.Tile1));
    EXPECT_FALSE(onBoardAt(pair.Tile2));
}

TEST_F(Restore, UndoPairTakesTheTileInTheHigherSlotWhenTwoShareAPlace) {
    // Ten tiles of the set in a row; tile 2 stands at the place of tile 6, which left in a pair with tile 7.
    SavedPuzzleGameData record;
    for (int tile = 0; tile < 10; ++tile)
        record.AllPuzzleTiles.push_back({0, 4 * tile, 0, set.Names()[tile]});
    // Moves tile 2 from column 8 to column 24, where tile 6 stands.
    record.AllPuzzleTiles[2].Colum = record.AllPuzzleTiles[6].Colum;
    record.DeletedPairs.push_back({record.AllPuzzleTiles[6], record.AllPuzzleTiles[7]});
    SavedGamePuzzle(record, Styles::classic, set.Names(), restoredBoard, restoredBuilder);
    // The place alone does not decide: tile 2 shares it with the saved tile and still stays on the
    // board.
    EXPECT_TRUE(restoredBoard.Model().IsOnBoard(2));
    EXPECT_FALSE(restoredBoard.Model().IsOnBoard(6));
    ASSERT_EQ(restoredBoard.UndoMatches().Count(), 1);
    // The history must name slot 6, so that an undo brings back the tile that left and not the one
    // still standing there.
    EXPECT_EQ(restoredBoard.UndoMatches().At(0), (PairMatch{6, 7}));
}

// A record without tiles is valid input and gives a board of no tiles with nothing to undo.
TEST_F(Restore, EmptyRecordGivesAnEmptyBoard) {
    RestoredGame restored =
        SavedGamePuzzle({}, Styles::barnyard, set.Names(), restoredBoard, restoredBuilder);
    EXPECT_EQ(restoredBoard.TileCount(), 0);
    EXPECT_FALSE(restored.undoUsable);
}

}  // namespace
}  // namespace jw
