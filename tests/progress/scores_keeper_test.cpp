/*
 * Checks how best times get from the scores file into a game and back. LevelsScoresLoader reads
 * the whole record set and creates the file when it is missing. GameScoresKeeper first loads the
 * stored best of the level about to be played, and SaveGameScores later compares the new time with
 * it and writes the file when the time is better. The tests prepare a file, go through these two
 * steps in that order and look at the file on disk.
 */
#include <gtest/gtest.h>

#include "tests/FailingWrites.h"

#include "ProgressTestSupport.h"
#include "progress/GameScoresKeeper.h"
#include "progress/LevelsScoresLoader.h"
#include "progress/ScoresCodec.h"

namespace jw {
namespace {

using namespace jw::testing;
namespace fs = std::filesystem;

// A file holding chapter 2 level 5 in `seconds`, in normal play.
void StoreResult(const fs::path& folder, int seconds) {
    // Lists count from 0, so chapter 2 level 5 lies at index 1 and 4. A failed ASSERT leaves just
    // this helper and not the test that called it.
    JadewellGameData data;
    data.GameData[1].ChapterLevels[4] = {5, 2, seconds, "3:20", 4};
    ASSERT_TRUE(ScoresFile(DataFolder(folder)).Write(data));
}

// Returns a keeper that has already loaded, since SaveGameScores measures a new time against the
// best found by LoadDataFromFile.
GameScoresKeeper LoadedKeeperForChapter2Level5(const fs::path& folder, bool speedPlay = false) {
    GameScoresKeeper keeper{DataFolder(folder), ShippedLayouts()};
    keeper.LoadDataFromFile(PuzzleChoice{GameModes::normal, 2, 5, false}, speedPlay);
    return keeper;
}

// Reads the file again with a separate loader, so a test sees what reached the disk and not what a
// keeper holds in memory.
JadewellGameData LoadFile(const fs::path& folder) {
    LevelsScoresLoader loader{DataFolder(folder), ShippedLayouts()};
    loader.LoadDataFromFile(GameModes::normal);
    return loader.Scores;
}

TEST(LevelsScoresLoader, FirstStartCreatesTheFileAndTheNextLoadFillsSpeedPlay) {
    fs::path folder = FreshDataFolder("first-start");
    LevelsScoresLoader loader{DataFolder(folder), ShippedLayouts()};
    loader.LoadDataFromFile(GameModes::normal);
    EXPECT_TRUE(Log::Get().Contains("GAME DATA FILE, DOES NOT EXIST! - CREATE EMPTY NEW DATA FILE"));
    // The first load leaves the new record set as it is, still without speed play lists, and
    // writes that to the file.
    EXPECT_EQ(loader.Scores, JadewellGameData());
    std::string written = ReadText(folder / "convert.dat");
    EXPECT_EQ(ScoresCodec::UnZip(written), JadewellGameData().ToJson());

    // This time the file exists, so the level check runs and fills the speed play lists. It does
    // so in memory, and the file keeps its bytes until a result is stored.
    loader.LoadDataFromFile(GameModes::normal);
    for (const ChapterData& chapter : loader.Scores.GameData) EXPECT_EQ(chapter.HorseshoeLevels.size(), 315u);
    EXPECT_EQ(ReadText(folder / "convert.dat"), written);
}

TEST(GameScoresKeeper, LoadsTheStoredBestOfTheLevelAboutToBePlayed) {
    fs::path folder = FreshDataFolder("load");
    StoreResult(folder, 200);
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder);
    EXPECT_EQ(keeper._previousScoreSeconds, 200);
    // The spelling must match the logged text exactly.
    EXPECT_TRUE(Log::Get().Contains("Chaper Levels: 315"));
    EXPECT_EQ(keeper.ScoresGameData.GameData[1].ChapterLevels[4].Time_Secs, 200);
}

TEST(GameScoresKeeper, StoresOnlyAStrictlyBetterTime) {
    fs::path folder = FreshDataFolder("best");
    StoreResult(folder, 200);
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder);
    std::string before = ReadText(folder / "convert.dat");

    // An equal time is refused and must not even rewrite the file, which the comparison of its
    // bytes shows. One second less is enough to be stored.
    EXPECT_FALSE(keeper.SaveGameScores({5, 2, 200, "3:20", 4}, GameModes::normal, false));
    EXPECT_TRUE(Log::Get().Contains("THE NEW SCORE IS NOT THE BEST SCORE! - NO SCORE SAVED"));
    EXPECT_EQ(ReadText(folder / "convert.dat"), before);

    EXPECT_TRUE(keeper.SaveGameScores({5, 2, 199, "3:19", 4}, GameModes::normal, false));
    EXPECT_TRUE(
        Log::Get().Contains("GAME DATA FILE PATH: ==============> " + (folder / "convert.dat").string()));
    EXPECT_EQ(LoadFile(folder).GameData[1].ChapterLevels[4], (LevelData{5, 2, 199, "3:19", 4}));
}

TEST(GameScoresKeeper, AnyTimeIsABestWhenNothingIsStored) {
    fs::path folder = FreshDataFolder("no-previous");
    StoreResult(folder, 4);  // too short for the 36 tiles of 2-5 (18 pairs): cleared by the level check
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder);
    // 18 pairs at 0.3 s need 5.4 s, so the floor is 5 s and the stored 4 s becomes 0. Since 0
    // means no result, even a slow 500 s is then a best.
    EXPECT_EQ(keeper._previousScoreSeconds, 0);
    EXPECT_TRUE(keeper.SaveGameScores({5, 2, 500, "8:20", 0}, GameModes::normal, false));
    EXPECT_EQ(LoadFile(folder).GameData[1].ChapterLevels[4].Time_Secs, 500);
}

TEST(GameScoresKeeper, PlainJsonIsReadAndTheNextStoreWritesItEncoded) {
    fs::path folder = FreshDataFolder("plain");
    JadewellGameData data;
    data.GameData[1].ChapterLevels[4] = {5, 2, 300, "5:00", 3};
    WriteText(folder / "convert.dat", data.ToJson());
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder);
    EXPECT_EQ(keeper._previousScoreSeconds, 300);

    ASSERT_TRUE(keeper.SaveGameScores({5, 2, 250, "4:10", 3}, GameModes::normal, false));
    std::string written = ReadText(folder / "convert.dat");
    // The member name can no longer be found as plain text, so the store has replaced the JSON
    // with its encoded form.
    EXPECT_EQ(written.find("GameData"), std::string::npos);
    EXPECT_EQ(JadewellGameData::FromJson(ScoresCodec::UnZip(written)).GameData[1].ChapterLevels[4].Time_Secs,
              250);
}

TEST(GameScoresKeeper, SpeedPlayResultIsStoredEvenWhenTheFileWasMissing) {
    fs::path folder = FreshDataFolder("speed-missing");
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder, true);
    EXPECT_TRUE(Log::Get().Contains("GAME DATA FILE, DOES NOT EXIST! - FAIL!"));
    // No file was loaded, and a new record set has no speed play list, yet the result must still
    // find its place at index 4.
    EXPECT_TRUE(keeper.SaveGameScores({5, 2, 150, "2:30", 4}, GameModes::normal, true));
    JadewellGameData stored = LoadFile(folder);
    EXPECT_EQ(stored.GameData[1].HorseshoeLevels[4], (LevelData{5, 2, 150, "2:30", 4}));
    // The two ways of playing keep separate bests, so a speed play result must leave the normal
    // level empty.
    EXPECT_EQ(stored.GameData[1].ChapterLevels[4].Time_Secs, 0);
}

TEST(GameScoresKeeper, TournamentModeNeitherReadsNorWrites) {
    fs::path folder = FreshDataFolder("tournament");
    StoreResult(folder, 200);
    std::string before = ReadText(folder / "convert.dat");
    GameScoresKeeper keeper{DataFolder(folder), ShippedLayouts()};
    keeper.LoadDataFromFile(PuzzleChoice{GameModes::weeklytournament, 2, 5, false}, false);
    EXPECT_EQ(keeper._previousScoreSeconds, 0);
    // 100 s would beat the stored 200 s, so it is the mode alone that stops the store.
    EXPECT_FALSE(keeper.SaveGameScores({5, 2, 100, "1:40", 4}, GameModes::weeklytournament, false));
    EXPECT_EQ(ReadText(folder / "convert.dat"), before);

    LevelsScoresLoader loader{DataFolder(folder), ShippedLayouts()};
    // Emptied first so that a load that did any work would show: reading the file or making a new
    // record set would bring chapters back.
    loader.Scores.GameData.clear();
    loader.LoadDataFromFile(GameModes::weeklytournament);
    EXPECT_TRUE(loader.Scores.GameData.empty());
}

TEST(GameScoresKeeper, FailedWriteKeepsTheOldFileAndIsNotABest) {
    fs::path folder = FreshDataFolder("failed-write");
    StoreResult(folder, 200);
    std::string before = ReadText(folder / "convert.dat");
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder);
    // Must come after StoreResult and the load, because the file has to be written before writes
    // start to fail. It works for as long as the object lives.
    jw::testing::FailingWrites failingWrites;
    // The time is better than 200 s, but false is returned because it did not reach the file. A
    // caller can take true to mean that the best is stored.
    EXPECT_FALSE(keeper.SaveGameScores({5, 2, 100, "1:40", 4}, GameModes::normal, false));
    EXPECT_EQ(ReadText(folder / "convert.dat"), before);
    EXPECT_TRUE(Log::Get().Contains("Could not write"));
}

TEST(GameScoresKeeper, LevelOutsideTheChaptersStoresNothing) {
    fs::path folder = FreshDataFolder("outside");
    GameScoresKeeper keeper{DataFolder(folder), ShippedLayouts()};
    StoreResult(folder, 200);
    // Chapter 7 and level 0 both lie outside the six chapters of levels 1 to 315, so the load
    // finds no stored best and leaves it at 0.
    keeper.LoadDataFromFile(PuzzleChoice{GameModes::normal, 7, 0, false}, false);
    EXPECT_EQ(keeper._previousScoreSeconds, 0);
    // A record names its level first and its chapter second: here level 316 of chapter 2, and
    // below it level 1 of chapter 0. Both are refused although no earlier best stands against
    // them.
    EXPECT_FALSE(keeper.SaveGameScores({316, 2, 100, "1:40", 4}, GameModes::normal, false));
    EXPECT_FALSE(keeper.SaveGameScores({1, 0, 100, "1:40", 4}, GameModes::normal, false));
}

TEST(GameScoresKeeper, DamagedFileIsKeptAsideAndTheNewRecordSetStaysInUse) {
    fs::path folder = FreshDataFolder("damaged-load");
    WriteText(folder / "convert.dat", "H4sI broken");
    GameScoresKeeper keeper = LoadedKeeperForChapter2Level5(folder);
    // After a damaged file the keeper goes on with a new record set, so the game just played can
    // still be stored.
    EXPECT_EQ(keeper.ScoresGameData, JadewellGameData());
    EXPECT_EQ(ReadText(folder / "convert.dat.bad"), "H4sI broken");
    ASSERT_TRUE(keeper.SaveGameScores({5, 2, 100, "1:40", 4}, GameModes::normal, false));
    // The store writes a new convert.dat beside the damaged copy, which must survive it unchanged.
    EXPECT_EQ(ReadText(folder / "convert.dat.bad"), "H4sI broken");
}

}  // namespace
}  // namespace jw
