/*
 * Plays the real game binary without a window and checks that an unfinished game survives between
 * runs through savedgame.dat. Each test gets a fresh folder, and the runs that share one data
 * folder inside it pass state to each other only through the files there. RunGame turns a script
 * into an exit status and a list of JSON dumps, which the tests read by screen, object path and
 * board. Where tiles must be tapped, a first run in a separate data folder dumps the seeded board,
 * and TwoFreePairs picks names that later runs can tap.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/TileKind.h"
#include "platform/FileIO.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// status stays -1 until a run fills it in, so a default result does not pass for exit status 0.
// dumps keeps the printed order: dumps[0] comes from the first dump command of the script.
struct RunResult {
    int status = -1;
    std::vector<json> dumps;
};

// Runs the game binary headless with `script` on the data folder `data`, and reads the dumps it prints.
RunResult RunGame(const fs::path& folder, const fs::path& data, const std::string& script) {
    // The fixed seed gives every run the same deal, which lets tile names read in one run be
    // tapped in another.
    auto run = jw::testing::RunHeadlessGame(folder, script, "--seed 7 --data-dir " + data.string());
    RunResult result;
    result.status = run.exitStatus;
    std::istringstream lines(run.output);
    // Each output line has to be one whole JSON document. json::parse throws on anything else,
    // which fails the test that called.
    for (std::string line; std::getline(lines, line);) result.dumps.push_back(json::parse(line));
    return result;
}

// Matches the full path from the root, not the bare name. The dump is const, so the "objects" key
// must be there: operator[] cannot add it.
bool ObjectShown(const json& dump, const std::string& path) {
    for (const json& object : dump["objects"])
        if (object["path"] == path) return true;
    return false;
}

// Two pairs of free matching tiles with no tile in common: both stay free when the other is removed, since
// taking tiles away never blocks a tile.
std::vector<std::string> TwoFreePairs(const json& board) {
    // The result is flat: names 0 and 1 match each other, and so do 2 and 3. It can hold fewer
    // than four names when the board offers fewer pairs, so callers check its size before they
    // index it.
    std::vector<std::string> free;
    for (const json& tile : board["tiles"])
        if (tile["free"]) free.push_back(tile["name"]);
    std::vector<std::string> pairs;
    std::vector<bool> used(free.size(), false);
    for (size_t a = 0; a < free.size() && pairs.size() < 4; ++a) {
        // The !used[a] test does two jobs: it skips a tile already paired and ends the search once
        // this one has found its partner. With kinds X Y X Y, tile 0 takes tile 2, tile 1 takes
        // tile 3, and the outer loop stops at four names.
        for (size_t b = a + 1; b < free.size() && !used[a]; ++b) {
            if (used[b] || !jw::KindsMatch(jw::KindOfName(free[a]), jw::KindOfName(free[b]))) continue;
            used[a] = used[b] = true;
            pairs.push_back(free[a]);
            pairs.push_back(free[b]);
        }
    }
    return pairs;
}

// Takes the array by value, so the erasing leaves the caller's dump as it was. The remaining
// fields, such as shown, are still compared.
json TilesWithoutFreeFlags(json tiles) {
    for (json& tile : tiles) tile.erase("free");
    return tiles;
}

constexpr const char* kResumeDialog = "SavedGameCanvas/SavedGameDialog";
constexpr const char* kGameStart = "load ClassicMahjongGameScene\nframes 2\n";
// One second to the menu, the fade, one second to the dialog.
constexpr const char* kToTheOpenDialog = "wait 2.6\ndump\n";

TEST(ResumeHeadless, AGameQuitAfterTwoPairsComesBackWithItsBoardTimeHintsAndUndo) {
    fs::path folder = jw::testing::FreshTestFolder("resume-headless");
    // The seeded deal is the same in every run, so a first run shows which tiles the second one can take.
    RunResult look = RunGame(folder, folder / "look", std::string(kGameStart) + "dump\n");
    ASSERT_EQ(look.status, 0);
    std::vector<std::string> pairs = TwoFreePairs(look.dumps.at(0)["board"]);
    ASSERT_EQ(pairs.size(), 4u);

    const fs::path data = folder / "data";
    // Uses its own data folder, so nothing the first run left behind is resumed here. The
    // three-second wait sits before the second pair because the time is saved with the last pair;
    // that is what makes the check for at least 3 seconds below hold.
    RunResult play = RunGame(folder, data,
                             std::string(kGameStart) + "tap " + pairs[0] + "\ntap " + pairs[1] +
                                 "\nwait 3\ntap HintButton\ntap " + pairs[2] + "\ntap " + pairs[3] +
                                 "\nwait 1\ndump\nquit\n");
    ASSERT_EQ(play.status, 0) << jw::ReadWholeFile(folder / "stderr.txt").value_or("");
    const json played = play.dumps.at(0)["board"];
    ASSERT_EQ(played["undo"], 2);
    int removed = 0;
    // A tile taken off the board stays in the list with shown set to false, so two pairs give 4.
    for (const json& tile : played["tiles"]) removed += tile["shown"] ? 0 : 1;
    ASSERT_EQ(removed, 4);
    ASSERT_EQ(played["HintsCounter"], 1);
    const json saved = json::parse(jw::ReadWholeFile(data / "savedgame.dat").value_or("{}"));
    ASSERT_EQ(saved["DeletedPairs"].size(), 2u);
    ASSERT_GE(saved["TimeSeconds"], 3);

    // The script does not load the game screen itself: it comes in through the menu and the
    // dialog, with the same data folder as the run before.
    RunResult resume = RunGame(
        folder, data,
        std::string(kToTheOpenDialog) + "tap " + kResumeDialog + "/DialogBox/OkButton\nwait 1\ndump\n");
    ASSERT_EQ(resume.status, 0) << jw::ReadWholeFile(folder / "stderr.txt").value_or("");
    ASSERT_EQ(resume.dumps.size(), 2u);
    EXPECT_EQ(resume.dumps[0]["screen"], "ClassicMahjongMainScene");
    EXPECT_TRUE(ObjectShown(resume.dumps[0], kResumeDialog));
    const json& game = resume.dumps[1];
    EXPECT_EQ(game["screen"], "ClassicMahjongGameScene");
    const json restored = game["board"];
    EXPECT_EQ(TilesWithoutFreeFlags(restored["tiles"]), TilesWithoutFreeFlags(played["tiles"]));
    EXPECT_EQ(restored["HintsCounter"], 1);
    EXPECT_EQ(restored["undo"], 2);
    // The clock goes on from the time saved with the last pair.
    EXPECT_GE(restored["GameTime_secs"], saved["TimeSeconds"]);
    // One second passes between the tap on OkButton and the dump, so a saved 3 may read 3 or 4
    // here.
    EXPECT_LE(restored["GameTime_secs"], saved["TimeSeconds"].get<int>() + 1);
}

TEST(ResumeHeadless, ANewGameStartsItsRecordWithoutTheOldGamesPairs) {
    fs::path folder = jw::testing::FreshTestFolder("resume-headless-new-game");
    RunResult look = RunGame(folder, folder / "look", std::string(kGameStart) + "dump\n");
    ASSERT_EQ(look.status, 0);
    std::vector<std::string> pairs = TwoFreePairs(look.dumps.at(0)["board"]);
    ASSERT_EQ(pairs.size(), 4u);
    const fs::path data = folder / "data";
    // Counts the pairs in the record on disk. A missing file is read as {}, where operator[] adds
    // a null whose size is 0; an empty file would make the parse throw.
    auto savedPairs = [&data] {
        return json::parse(jw::ReadWholeFile(data / "savedgame.dat").value_or("{}"))["DeletedPairs"].size();
    };
    ASSERT_EQ(
        RunGame(folder, data, std::string(kGameStart) + "tap " + pairs[2] + "\ntap " + pairs[3] + "\nquit\n")
            .status,
        0);
    ASSERT_EQ(savedPairs(), 1u);

    // Another game is started while the old one is still saved, as Play does before the resume dialog.
    ASSERT_EQ(RunGame(folder, data, std::string(kGameStart) + "quit\n").status, 0);
    EXPECT_EQ(savedPairs(), 0u);
    ASSERT_EQ(
        RunGame(folder, data, std::string(kGameStart) + "tap " + pairs[0] + "\ntap " + pairs[1] + "\nquit\n")
            .status,
        0);
    // The first game took one pair and this one another, so a record that had kept the old pair
    // would count 2.
    EXPECT_EQ(savedPairs(), 1u);
    RunResult resume = RunGame(
        folder, data,
        std::string(kToTheOpenDialog) + "tap " + kResumeDialog + "/DialogBox/OkButton\nwait 1\ndump\n");
    ASSERT_EQ(resume.status, 0);
    EXPECT_EQ(resume.dumps.at(1)["board"]["undo"], 1);
}

TEST(ResumeHeadless, NoDialogWithoutASavedGameAndDecliningEmptiesTheFile) {
    fs::path folder = jw::testing::FreshTestFolder("resume-headless-decline");
    const fs::path data = folder / "data";
    // Both rounds run the same code. The label only tells in a failure message whether the file
    // was absent or already empty at the start.
    for (const char* run : {"missing file", "file created empty by the first run"}) {
        RunResult start = RunGame(folder, data, kToTheOpenDialog);
        ASSERT_EQ(start.status, 0) << run;
        EXPECT_EQ(start.dumps.at(0)["screen"], "ClassicMahjongMainScene") << run;
        EXPECT_FALSE(ObjectShown(start.dumps.at(0), kResumeDialog)) << run;
        // An absent file gives an empty optional, which never equals a string, so this also
        // demands that the file exists.
        EXPECT_EQ(jw::ReadWholeFile(data / "savedgame.dat"), "") << run;
    }

    // A record without any deleted pairs is still enough to bring up the dialog.
    ASSERT_TRUE(jw::WriteFileAtomically(
        data / "savedgame.dat",
        R"({"ChapterID":1,"LevelID":10,"TimeSeconds":30,"Hints":0,"AllPuzzleTiles":[],"DeletedPairs":[]})"));
    // No wait stands between the tap and the second dump, so the dialog must be gone at once.
    RunResult decline =
        RunGame(folder, data,
                std::string(kToTheOpenDialog) + "tap " + kResumeDialog + "/DialogBox/CancelButton\ndump\n");
    ASSERT_EQ(decline.status, 0);
    EXPECT_TRUE(ObjectShown(decline.dumps.at(0), kResumeDialog));
    EXPECT_FALSE(ObjectShown(decline.dumps.at(1), kResumeDialog));
    EXPECT_EQ(decline.dumps.at(1)["screen"], "ClassicMahjongMainScene");
    EXPECT_EQ(jw::ReadWholeFile(data / "savedgame.dat"), "");
}

}  // namespace
