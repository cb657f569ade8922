/*
 * Runs the jadewell-data command as a separate process and checks its output, its exit status and
 * the files it leaves. Encoding takes JSON from standard input and writes a scores file, and
 * decoding prints such a file as JSON again. The results are compared with what the game's own
 * classes read from the same files, so the tool and the game must agree on the format.
 */
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "board/SavedGameData.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoresFile.h"

namespace jw {
namespace {

using namespace jw::testing;
namespace fs = std::filesystem;

// The tool is built beside the game in the same build folder.
std::string Tool() {
    // The path is worked out from the game binary's place, so the tool must be built before these
    // tests run. It comes back quoted, ready to be put into a shell command.
    return Quoted(fs::path(JADEWELL_GAME_BINARY).parent_path() / "tools" / "jadewell-data" / "jadewell-data");
}

TEST(JadewellDataTool, EncodeThenDecodeGivesTheRecordsAsStored) {
    fs::path folder = FreshDataFolder("tool-round-trip");
    fs::path file = folder / "convert.dat";
    ASSERT_EQ(
        RunCommand(Tool() + " scores encode " + Quoted(file) + " < " + Quoted(FixturePath("scores.json")))
            .exitStatus,
        0);
    JadewellGameData fixture = JadewellGameData::FromJson(ReadText(FixturePath("scores.json")));

    CommandResult decoded = RunCommand(Tool() + " scores decode " + Quoted(file));
    ASSERT_EQ(decoded.exitStatus, 0);
    // No level check: 250 seconds keep their 4 stored stars and the short chapters stay short.
    EXPECT_EQ(JadewellGameData::FromJson(decoded.output), fixture);

    const PackedData noLayouts;
    // The game's own reader does run the level check, so the same 250 seconds come back with 3
    // stars instead of the stored 4.
    ScoresFile::ReadResult read = ScoresFile(DataFolder(folder)).Read(ShortestClears(noLayouts));
    ASSERT_EQ(read.outcome, ScoresFile::ReadOutcome::loaded);
    EXPECT_EQ(read.data->GameData[0].ChapterLevels[0].Stars, 3);
}

TEST(JadewellDataTool, ShowsASavedGameInWords) {
    fs::path folder = FreshDataFolder("tool-saved-game");
    SavedPuzzleGameData game{2, 5, 245, 1, {{0, 2, 0, "bamboo_1ab"}, {0, 6, 0, "bamboo_1cd"}}, {}};
    // The pair repeats tiles that are also in the placed list. The tool counts the two lists
    // separately, which gives two placed tiles and one removed pair.
    game.DeletedPairs.push_back({game.AllPuzzleTiles[0], game.AllPuzzleTiles[1]});
    WriteText(folder / "savedgame.dat", SerializeSavedGame(game));

    CommandResult shown = RunCommand(Tool() + " savedgame show " + Quoted(folder / "savedgame.dat"));
    ASSERT_EQ(shown.exitStatus, 0);
    // Each line is searched for by itself, so a change in the order of the lines would not fail
    // here.
    for (const char* line :
         {"Chapter 2, level 5\n", "Time: 4:05 (245 s)\n", "Hints used: 1\n", "Placed tiles: 2\n",
          "Removed pairs, oldest first: 1\n",
          "bamboo_1ab (row 0, column 2, depth 0) + bamboo_1cd (row 0, column 6, depth 0)\n"})
        EXPECT_NE(shown.output.find(line), std::string::npos) << line << "in\n" << shown.output;
}

TEST(JadewellDataTool, BadInputIsToldAndExitsWithOne) {
    fs::path folder = FreshDataFolder("tool-bad-input");
    WriteText(folder / "garbage.dat", "%%% not a scores file");
    WriteText(folder / "wrong.json", R"({"GameData":[{"ChapterID":"one"}]})");
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The two encode cases fail at different steps: garbage.dat is not JSON, while wrong.json is
    // well formed but gives the chapter number as text. An unknown action and an empty command
    // line both lead to the usage text.
    for (const Case& c :
         {Case{"scores decode " + Quoted(folder / "garbage.dat"), "is not a scores file"},
          Case{"scores decode " + Quoted(folder / "missing.dat"), "cannot read"},
          Case{"scores encode " + Quoted(folder / "out.dat") + " < " + Quoted(folder / "garbage.dat"),
               "standard input is not a record set"},
          Case{"scores encode " + Quoted(folder / "out.dat") + " < " + Quoted(folder / "wrong.json"),
               "standard input is not a record set"},
          Case{"savedgame show " + Quoted(folder / "garbage.dat"), "is not a saved game"},
          Case{"scores shuffle " + Quoted(folder / "garbage.dat"), "usage:"}, Case{"", "usage:"}}) {
        // Standard error is joined to the output, so the message is found whichever stream the
        // tool writes it to.
        CommandResult result = RunCommand(Tool() + " " + c.arguments + " 2>&1");
        EXPECT_EQ(result.exitStatus, 1) << c.arguments;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << ": " << result.output;
    }
    // A refused encode must leave no file, or an existing scores file could be lost to bad input.
    EXPECT_FALSE(fs::exists(folder / "out.dat"));
}

}  // namespace
}  // namespace jw
