#include <gtest/gtest.h>

#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/TileKind.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/PackedData.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoresCodec.h"
#include "progress/ShortestClears.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> Dumps(const std::string& output) {
    std::vector<json> dumps;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
}

const json* Object(const json& dump, const std::string& path) {
    for (const json& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

std::string CentreOf(const json& object) {
    const json& r = object["rect"];
    return std::to_string(static_cast<int>(r[0].get<float>() + r[2].get<float>() / 2)) + "," +
           std::to_string(static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2));
}

std::vector<std::string> AFreePair(const json& board) {
    std::vector<std::string> free;
    for (const json& tile : board["tiles"])
        if (tile["free"]) free.push_back(tile["name"]);
    for (size_t a = 0; a < free.size(); ++a)
        for (size_t b = a + 1; b < free.size(); ++b)
            if (jw::KindsMatch(jw::KindOfName(free[a]), jw::KindOfName(free[b]))) return {free[a], free[b]};
    return {};
}

// Headless runs check every frame: a change of the picture in a frame that nothing asked for would stay
// unseen in a window until the next input. A tour of what changes by itself after a still spell: the
// fade to the menu, a tooltip after a rest, the clock's seconds, the removal effects, a hint, the timed
// reshuffle and the pause menu.
TEST(FrameAudit, NoScreenChangesThePictureInAFrameNothingAskedFor) {
    fs::path folder = jw::testing::FreshTestFolder("frame-audit");
    auto options = [&](const char* data) { return "--seed 7 --data-dir " + (folder / data).string(); };
    // The switch sits where it sits on every menu; the seeded deal after the same menu visit is the same.
    auto menu = jw::testing::RunHeadlessGame(folder, "wait 2.6\ndump\nquit\n", options("menu"));
    ASSERT_EQ(menu.exitStatus, 0);
    const std::vector<json> menuDumps = Dumps(menu.output);
    ASSERT_EQ(menuDumps.size(), 1u);
    const json* lookSwitch = Object(menuDumps[0], "Canvas/LookSwitches/switch_barnyard");
    ASSERT_TRUE(lookSwitch);
    const std::string menuVisit =
        "wait 2.6\nmove " + CentreOf(*lookSwitch) + "\nwait 1.5\ndump\nmove 640,40\nwait 0.5\n";
    const std::string gameStart = "load ClassicMahjongGameScene\nframes 2\ndump\n";
    auto look = jw::testing::RunHeadlessGame(folder, menuVisit + gameStart + "quit\n", options("look"));
    ASSERT_EQ(look.exitStatus, 0);
    std::vector<std::string> pair = AFreePair(Dumps(look.output).at(1)["board"]);
    ASSERT_EQ(pair.size(), 2u);

    auto tour = jw::testing::RunHeadlessGame(folder,
                                             menuVisit + gameStart + "wait 3.2\ntap " + pair[0] + "\ntap " +
                                                 pair[1] + "\nwait 2\ntap HintButton\nwait 1\n" +
                                                 "tap ReshuffleButton\nwait 2.5\ndump\n" +
                                                 "tap PauseButton\nwait 2\nquit\n",
                                             options("tour"));
    ASSERT_EQ(tour.exitStatus, 0);
    std::vector<json> dumps = Dumps(tour.output);
    ASSERT_EQ(dumps.size(), 3u);
    std::string log = jw::ReadWholeFile(folder / "stderr.txt").value_or("");
    EXPECT_EQ(log.find(jw::Engine::kUnaskedFrameLog), std::string::npos) << log;

    // The tour saw what it meant to see.
    bool tooltipShown = false;
    for (const json& object : dumps[0]["objects"])
        tooltipShown = tooltipShown || object["path"].get<std::string>().find("Tooltip") != std::string::npos;
    EXPECT_TRUE(tooltipShown);
    const json& board = dumps[2]["board"];
    EXPECT_GE(board["GameTime_secs"], 5);
    EXPECT_EQ(board["HintsCounter"], 1);
    for (const json& tile : board["tiles"])
        if (tile["name"] == pair[0] || tile["name"] == pair[1]) {
            EXPECT_FALSE(tile["shown"]) << tile["name"];
        }
}

// The modelled board changes by itself too: a removed pair rises and fades, the hint tints, a new table top.
TEST(FrameAudit, TheModelledBoardChangesThePictureOnlyInFramesItAskedFor) {
    fs::path folder = jw::testing::FreshTestFolder("frame-audit-modelled");
    auto options = [&](const char* data) { return "--seed 7 --data-dir " + (folder / data).string(); };
    const std::string gameStart =
        "wait 2.6\nstate gameType remastered\nstate style remastered\nload RemasteredMahjongGameScene\n"
        "frames 2\ndump\n";
    auto look = jw::testing::RunHeadlessGame(folder, gameStart + "quit\n", options("look"));
    ASSERT_EQ(look.exitStatus, 0);
    std::vector<std::string> pair = AFreePair(Dumps(look.output).at(0)["board"]);
    ASSERT_EQ(pair.size(), 2u);

    auto tour = jw::testing::RunHeadlessGame(folder,
                                             gameStart + "wait 1.2\ntap " + pair[0] + "\ntap " + pair[1] +
                                                 "\nwait 2\ntap HintButton\nwait 1\ntap BackgroundButton\n" +
                                                 "wait 1\ndump\ntap PauseButton\nwait 2\nquit\n",
                                             options("tour"));
    ASSERT_EQ(tour.exitStatus, 0);
    std::vector<json> dumps = Dumps(tour.output);
    ASSERT_EQ(dumps.size(), 2u);
    std::string log = jw::ReadWholeFile(folder / "stderr.txt").value_or("");
    EXPECT_EQ(log.find(jw::Engine::kUnaskedFrameLog), std::string::npos) << log;
    const json& board = dumps[1]["board"];
    EXPECT_EQ(board["HintsCounter"], 1);
    for (const json& tile : board["tiles"])
        if (tile["name"] == pair[0] || tile["name"] == pair[1]) {
            EXPECT_FALSE(tile["shown"]) << tile["name"];
        }
    EXPECT_EQ(dumps[1]["settings"]["TableTop"], 2);
}

// The screens that change by themselves while the player only looks: the level lists, whose texts take
// turns between times and points every 3 seconds, every other screen held still a while, and the notice
// that an invitation was copied, which hides by itself.
TEST(FrameAudit, ScreensLeftAloneChangeThePictureOnlyInFramesTheyAskedFor) {
    fs::path folder = jw::testing::FreshTestFolder("frame-audit-still");
    const fs::path data = folder / "data";
    std::string error;
    ASSERT_TRUE(jw::MakeFolder(data, error)) << error;
    jw::JadewellGameData scores;
    const jw::PackedData noLayouts;
    scores.CheckForNewLevels(jw::ShortestClears(noLayouts));
    for (int level = 1; level <= 5; ++level) *scores.FindLevel(1, level, false) = {level, 3, 200, "", 4};
    ASSERT_TRUE(jw::WriteFileAtomically(data / "convert.dat", jw::ScoresCodec::Zip(scores.ToJson())));

    std::string script = "wait 2.6\npref int DisplayLevelScores 1\nstate chapterSelected 1\n";
    for (const char* screen : {"ClassicLevelSelectScene", "BarnyardLevelsScene", "ClassicChaptersScene",
                               "BarnyardWeeklyLevelsScene", "ClassicTournamentResultsScene",
                               "OnboardingScene", "JadewellAR", "RemasteredMahjongMainScene"})
        script += std::string("load ") + screen + "\nwait 7\n";
    // The "copied" notice goes by itself after a moment.
    script += "tap InviteButton\nwait 4\n";
    auto still =
        jw::testing::RunHeadlessGame(folder, script + "quit\n", "--seed 7 --data-dir " + data.string());
    ASSERT_EQ(still.exitStatus, 0);
    std::string log = jw::ReadWholeFile(folder / "stderr.txt").value_or("");
    EXPECT_NE(log.find("Loaded screen RemasteredMahjongMainScene"), std::string::npos) << log;
    EXPECT_EQ(log.find(jw::Engine::kUnaskedFrameLog), std::string::npos) << log;
}

}  // namespace
