/*
 * Drives the saved-game module through deals, removed pairs, undos, restarts and failing input,
 * with no board behind it. The tests change the running game the module sees, call it as a board
 * would, and then read the file back to compare the record or its raw text. Two lists of removed
 * pairs matter throughout: the one in the module's memory, which a deal forgets, and the one in
 * the file, which survives it. Most expectations are about how a write merges the two.
 */
#include <gtest/gtest.h>

#include "tests/FailingWrites.h"
#include "tests/TestFolders.h"

#include <filesystem>
#include <fstream>

#include "board/GameModes.h"
#include "board/SaveTheGameModule.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

DTile Tile(int row, int column, std::string name) {
    return {row, column, 0, std::move(name)};
}

// The pairs lie on rows 0, 2 and 4, so no two share a place; merging goes by place, and an overlap
// would make it drop pairs.
const DTPair kPairA{Tile(0, 0, "bamboo_1AA"), Tile(0, 4, "bamboo_1AB")};
const DTPair kPairB{Tile(2, 0, "dot_2AA"), Tile(2, 4, "dot_2AB")};
const DTPair kPairC{Tile(4, 0, "wind_eastAA"), Tile(4, 4, "wind_eastAB")};

class SaveTheGameModuleTest : public ::testing::Test {
  protected:
    // The module gets a callback, not a copy, so a test that changes running_ changes what the
    // next call sees. folder_ must be declared before module_, whose path is built from it. The
    // log is shared by the process and is cleared so that messages of earlier tests cannot match.
    SaveTheGameModuleTest()
        : folder_(jw::testing::FreshFolderForCurrentTest("savedgame-")),
          module_(folder_ / SaveTheGameModule::SAVED_GAME_FILE, [this] { return running_; }) {
        Log::Get().Clear();
        for (const DTPair& pair : {kPairA, kPairB, kPairC}) {
            tiles_.push_back(pair.Tile1);
            tiles_.push_back(pair.Tile2);
        }
    }

    // A missing file gives "<missing>" and an emptied one "", so the tests can tell the two apart.
    std::string FileText() const { return ReadWholeFile(module_.filename()).value_or("<missing>"); }
    std::vector<DTPair> FilePairs() const { return module_.GetSavedData().value().DeletedPairs; }
    // Goes round the module: its pairs in memory stay as they were.
    void WriteFile(const std::string& text) { ASSERT_TRUE(WriteFileAtomically(module_.filename(), text)); }

    // The board's side of a deal: the undo history ends and the pairs in memory are forgotten.
    void Deal() {
        module_.UpdateData(tiles_);
        module_.ClearDeletedTiles();
    }

    fs::path folder_;
    // Level 40 of chapter 2 in normal play.
    SaveTheGameModule::RunningGame running_{false, 95, 0, PuzzleChoice{GameModes::normal, 2, 40, false}};
    SaveTheGameModule module_;
    std::vector<DTile> tiles_;
};

TEST_F(SaveTheGameModuleTest, FirstDealWritesEveryTileAndNoPairs) {
    WriteFile("");
    EXPECT_FALSE(module_.GetSavedData());
    Deal();
    EXPECT_EQ(module_.GetSavedData(), (SavedPuzzleGameData{2, 40, 95, 0, tiles_, {}}));
}

TEST_F(SaveTheGameModuleTest, RemovedPairIsAppendedAndUndoTakesItOut) {
    Deal();
    module_.SaveTheGame(kPairA, tiles_);
    // The running game is asked again at the next save, so the record carries 2 hints without any
    // call to announce the change.
    running_.hints = 2;
    module_.SaveTheGame(kPairB, tiles_);
    EXPECT_EQ(FilePairs(), (std::vector<DTPair>{kPairA, kPairB}));
    EXPECT_EQ(module_.GetSavedData()->Hints, 2);
    module_.RemoveLastPair(kPairB, tiles_);
    EXPECT_EQ(FilePairs(), (std::vector<DTPair>{kPairA}));
}

TEST_F(SaveTheGameModuleTest, PairsFromBeforeAReshuffleFollowTheNewOneAndUndoAfterRestoreWalksBack) {
    Deal();
    module_.SaveTheGame(kPairA, tiles_);
    module_.SaveTheGame(kPairB, tiles_);
    // The file keeps A, B while memory is emptied. Saving C then puts memory first and the file's
    // pairs after it: C, A, B. The undo history reads that list from its end: B, A, C.
    Deal();
    EXPECT_EQ(FilePairs(), (std::vector<DTPair>{kPairA, kPairB}));
    module_.SaveTheGame(kPairC, tiles_);
    EXPECT_EQ(FilePairs(), (std::vector<DTPair>{kPairC, kPairA, kPairB}));

    // A restart: the restore copies the file's pairs into memory and rebuilds the undo history.
    SavedPuzzleGameData saved = module_.GetSavedData().value();
    module_.ResumeSavedGame(saved.DeletedPairs);
    std::vector<DTPair> undo = UndoHistoryOf(saved);
    EXPECT_EQ(undo, (std::vector<DTPair>{kPairB, kPairA, kPairC}));
    std::vector<std::vector<DTPair>> afterEachUndo{{kPairC, kPairA}, {kPairC}, {}};
    for (size_t i = 0; i < undo.size(); ++i) {
        module_.RemoveLastPair(undo[i], tiles_);
        EXPECT_EQ(FilePairs(), afterEachUndo[i]) << "undo " << i;
    }
}

TEST_F(SaveTheGameModuleTest, AnotherGamesModuleStartsWithNoPairsAndNeverMixesItsOwnIn) {
    Deal();
    module_.SaveTheGame(kPairA, tiles_);
    // Another game screen's saved game, beside this one, on a file of its own.
    SaveTheGameModule other(folder_ / "other.dat", [this] { return running_; });
    EXPECT_TRUE(other.DeletedTiles().empty());
    other.StartNewGame();
    other.SaveTheGame(kPairB, tiles_);
    // This game deals again: its pairs in memory are forgotten and come back from its file at the next write.
    Deal();
    module_.SaveTheGame(kPairC, tiles_);
    EXPECT_EQ(FilePairs(), (std::vector<DTPair>{kPairC, kPairA}));
    EXPECT_EQ(other.GetSavedData().value().DeletedPairs, (std::vector<DTPair>{kPairB}));
}

// The file pair matches kPairA at (0,0) but not at its second place, (6,6) against (0,4). A rule
// that needs both places keeps it as a different pair; a rule content with one drops it as already
// known. Undoing kPairB, which is not in memory, leaves kPairA there.
TEST_F(SaveTheGameModuleTest, MergeRulesCompareFilePairsByPositionOnly) {
    // The file pair shares only its first tile's place with the pair in memory, and bears other names.
    const DTPair filePair{{kPairA.Tile1.Row, kPairA.Tile1.Colum, 0, "other"}, Tile(6, 6, "x")};
    struct Case {
        const char* operation;
        std::function<void(SaveTheGameModule&, const std::vector<DTile>&)> run;
        std::vector<DTPair> expected;
    };
    const Case cases[] = {
        {"SaveTheGame needs both places",
         [](auto& m, auto& t) { m.SaveTheGame(std::nullopt, t); },
         {kPairA, filePair}},
        {"UpdateData needs one place", [](auto& m, auto& t) { m.UpdateData(t); }, {kPairA}},
        {"RemoveLastPair needs one place", [](auto& m, auto& t) { m.RemoveLastPair(kPairB, t); }, {kPairA}},
    };
    for (const Case& c : cases) {
        // File and memory are both set again for each case, since the one before has rewritten the
        // file.
        WriteFile(SerializeSavedGame({2, 40, 1, 0, tiles_, {filePair}}));
        module_.ResumeSavedGame({kPairA});
        c.run(module_, tiles_);
        EXPECT_EQ(FilePairs(), c.expected) << c.operation;
    }
}

TEST_F(SaveTheGameModuleTest, TournamentAndSpeedPlayNeverTouchTheFile) {
    struct Case {
        GameModes mode;
        bool speedPlay;
    };
    for (Case c : {Case{GameModes::weeklytournament, false}, Case{GameModes::normal, true},
                   Case{GameModes::weeklytournament, true}}) {
        // The record's numbers, all 1, differ from the running game's 2, 40 and 95, so any rewrite
        // would show in the text.
        const std::string before = SerializeSavedGame({1, 1, 1, 1, tiles_, {kPairC}});
        WriteFile(before);
        running_.puzzle.mode = c.mode;
        running_.speedPlay = c.speedPlay;
        // Resuming fills memory even in these modes. The later calls must leave that list alone
        // too: B is not added and A is not taken out.
        module_.ResumeSavedGame({kPairA});
        module_.UpdateData(tiles_);
        module_.SaveTheGame(kPairB, tiles_);
        module_.RemoveLastPair(kPairA, tiles_);
        module_.DeleteFile();
        EXPECT_EQ(FileText(), before) << NameOf(c.mode) << " speed play " << c.speedPlay;
        EXPECT_EQ(module_.DeletedTiles(), (std::vector<DTPair>{kPairA}));
    }
}

// With an empty list in memory the undo stops before writing, even though the file holds the very
// pair.
TEST_F(SaveTheGameModuleTest, UndoWithoutPairsInMemoryLeavesTheFile) {
    const std::string before = SerializeSavedGame({1, 1, 1, 1, tiles_, {kPairA}});
    WriteFile(before);
    module_.RemoveLastPair(kPairA, tiles_);
    EXPECT_EQ(FileText(), before);
}

// The first call finds no file and must not make one. After a deal the file stays but is empty,
// which counts as no saved game.
TEST_F(SaveTheGameModuleTest, EndingTheGameEmptiesTheFileButNeverCreatesOrRemovesIt) {
    module_.DeleteFile();
    EXPECT_FALSE(fs::exists(module_.filename()));
    Deal();
    module_.DeleteFile();
    EXPECT_EQ(FileText(), "");
    EXPECT_FALSE(module_.GetSavedData());
    EXPECT_FALSE(module_.CheckIfSavedGameFileExist());
}

TEST_F(SaveTheGameModuleTest, ResumeDialogCreatesAMissingFileAndDecliningEmptiesIt) {
    EXPECT_FALSE(module_.CheckIfSavedGameFileExist());
    EXPECT_EQ(FileText(), "");
    EXPECT_TRUE(Log::Get().Contains("GAME DATA FILE PATH: ==============> " + module_.filename().string()));
    Deal();
    EXPECT_TRUE(module_.CheckIfSavedGameFileExist());
    // DeleteFile would leave the file alone in this mode; ForgetSavedGame does not ask for the
    // mode.
    running_.puzzle.mode = GameModes::weeklytournament;  // declining works whatever the mode
    module_.ForgetSavedGame();
    EXPECT_EQ(FileText(), "");
}

// The text is valid JSON with a string where a tile belongs. Reading it yields no record instead
// of throwing, and the next save starts from the pairs in memory alone.
TEST_F(SaveTheGameModuleTest, UnreadableFileIsReplacedByAFreshRecord) {
    WriteFile(R"({"DeletedPairs":[{"Tile1":"broken"}]})");
    EXPECT_FALSE(module_.GetSavedData());
    module_.SaveTheGame(kPairA, tiles_);
    EXPECT_EQ(FilePairs(), (std::vector<DTPair>{kPairA}));
}

TEST_F(SaveTheGameModuleTest, FailedWriteIsLoggedAndKeepsThePreviousFile) {
    Deal();
    const std::string before = FileText();
    {
        // Writes fail only while this object lives, so the block ends before the file is checked.
        jw::testing::FailingWrites failingWrites;
        module_.SaveTheGame(kPairA, tiles_);
    }
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(Log::Get().Contains("Could not write " + module_.filename().string()));
}

}  // namespace
}  // namespace jw
