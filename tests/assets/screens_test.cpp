#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/TestFolders.h"

namespace {

namespace fs = std::filesystem;

// Every screen of the game, visited headless and drawn, asks only for pictures and clips that the build made.
TEST(ScreenResources, EveryScreenFindsEveryPictureAndClipItAsksFor) {
    fs::path folder = jw::testing::FreshTestFolder("screen-resources");
    const std::vector<std::string> screens{"StartupScene",
                                           "ClassicMahjongMainScene",
                                           "BarnyardMahjongMainScene",
                                           "RemasteredMahjongMainScene",
                                           "ClassicMahjongGameScene",
                                           "BarnyardMahjongGameScene",
                                           "RemasteredMahjongGameScene"};
    std::string script;
    for (const auto& screen : screens) {
        script +=
            "load " + screen + "\nframes 90\nscreenshot " + (folder / (screen + ".png")).string() + "\n";
        // Touch the first buttons so that pressed pictures and their sounds are asked for too.
        script += "tap 20,20\nframes 5\n";
    }
    std::ofstream(folder / "script.txt") << script;
    fs::path layouts = fs::path(JADEWELL_TEST_DIR).parent_path() / "game/fixtures";
    std::string command = std::string(JADEWELL_GAME_BINARY) + " --headless --seed 1 --data-dir " +
                          (folder / "data").string() + " --pack-dir " + layouts.string() + " --script " +
                          (folder / "script.txt").string() + " 2>" + (folder / "log.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream log(folder / "log.txt");
    std::set<std::string> screensSeen;
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("Loaded screen ")) screensSeen.insert(line.substr(14));
        EXPECT_EQ(line.find(" not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be loaded"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be decoded"), std::string::npos) << line;
    }
    EXPECT_EQ(screensSeen, std::set<std::string>(screens.begin(), screens.end()));
    for (const auto& screen : screens) EXPECT_TRUE(fs::exists(folder / (screen + ".png"))) << screen;
}

}  // namespace
