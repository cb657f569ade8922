#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/DataArrival.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/flow/ScreenMap.h"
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
                                           "RemasteredMahjongGameScene",
                                           "ClassicChaptersScene",
                                           "BarnyardChaptersScene",
                                           "RemasteredChaptersScene",
                                           "ClassicLevelSelectScene",
                                           "BarnyardLevelsScene",
                                           "RemasteredLevelSelectScene",
                                           "JadewellAR",
                                           "OnboardingScene"};
    // One run visits all the screens in turn. Each gets 90 frames before its picture is taken, and
    // the tap is followed by 5 frames so that its effects can happen before the next load.
    std::string script;
    for (const auto& screen : screens) {
        script +=
            "load " + screen + "\nframes 90\nscreenshot " + (folder / (screen + ".png")).string() + "\n";
        // Touch the first buttons so that pressed pictures and their sounds are asked for too.
        script += "tap 20,20\nframes 5\n";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game is started to read it.
    std::ofstream(folder / "script.txt") << script;
    fs::path layouts = fs::path(JADEWELL_TEST_DIR).parent_path() / "game/fixtures";
    // The fixed seed makes runs repeatable, and the error output goes to a file because the log is
    // what the test examines afterwards.
    std::string command = std::string(JADEWELL_GAME_BINARY) + " --headless --seed 1 --data-dir " +
                          (folder / "data").string() + " --pack-dir " + layouts.string() + " --script " +
                          (folder / "script.txt").string() + " 2>" + (folder / "log.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream log(folder / "log.txt");
    std::set<std::string> screensSeen;
    for (std::string line; std::getline(log, line);) {
        // The prefix is 14 characters long, so "Loaded screen StartupScene" yields "StartupScene".
        // This and the searches below rest on the wording of the log: if a message is reworded,
        // its search finds nothing and passes without checking.
        if (line.starts_with("Loaded screen ")) screensSeen.insert(line.substr(14));
        EXPECT_EQ(line.find(" not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be loaded"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be decoded"), std::string::npos) << line;
    }
    // Equality works both ways: a screen that failed to load is missing from the set, and a screen
    // that a tap opened by itself, if not in the list, is one too many. Repeated loads of one
    // screen count once.
    EXPECT_EQ(screensSeen, std::set<std::string>(screens.begin(), screens.end()));
    for (const auto& screen : screens) EXPECT_TRUE(fs::exists(folder / (screen + ".png"))) << screen;
}

// Every screen of the map, in its look, binds every field its components need, calls only operations that
// exist, and names only pictures that the build made.
TEST(ScreenData, EveryScreenBindsEveryFieldAndNamesOnlyPicturesThatExist) {
    jw::EngineConfig config;
    config.dataDir = jw::testing::FreshTestFolder("screen-data");
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR, JADEWELL_GENERATED_DATA_DIR};
    jw::Engine engine(config);
    auto map = std::make_shared<const jw::ScreenMap>(engine.packed());
    jw::ScreenMap::RegisterScreens(engine, map);
    ASSERT_GE(map->screens().size(), 7u);
    // As installed, and as the browser game lays them out (with the options only it offers).
    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "in the browser" : "installed");
        if (browser) jw::SetDataArrivalCheck([](std::string_view) { return false; });
        for (const auto& [screen, entry] : map->screens()) {
            jw::ScreenReport report = map->Build(engine, screen);
            EXPECT_TRUE(report.problems.empty()) << screen << ": " << report.problems.front();
            EXPECT_FALSE(report.components.empty()) << screen;
            for (const auto& placed : report.components)
                EXPECT_TRUE(placed.unboundFields.empty())
                    << screen << ": " << placed.kind << " on " << placed.object;
            EXPECT_FALSE(report.pictures.empty()) << screen;
            for (const std::string& picture : report.pictures)
                EXPECT_TRUE(engine.packed().FindResource(picture)) << screen << " names " << picture;
            engine.LoadScreen(screen);
            engine.Frame(1.0f / 60);
            EXPECT_EQ(engine.ActiveScreenName(), screen);
        }
    }
    jw::SetDataArrivalCheck({});
    // The objects that screens place at run time are held to the same.
    ASSERT_FALSE(map->templates().empty());
    for (const auto& [name, entry] : map->templates()) {
        jw::GameObject* made = nullptr;
        jw::ScreenReport report = map->BuildTemplate(engine, name, nullptr, &made);
        EXPECT_TRUE(report.problems.empty()) << name << ": " << report.problems.front();
        EXPECT_FALSE(report.components.empty()) << name;
        for (const auto& placed : report.components)
            EXPECT_TRUE(placed.unboundFields.empty())
                << name << ": " << placed.kind << " on " << placed.object;
        ASSERT_TRUE(made);
        EXPECT_EQ(made->name(), name);
        EXPECT_TRUE(engine.Instantiate(name)) << name << " is not registered";
    }
}

// Where data arrives after the start, a screen waits for its look's interface, for the backgrounds its layout
// names and only those (the main menu for its own, the level list for the chapters' pictures), of those it
// offers to choose from only the one chosen (the game screen's background, the remastered table top), and for
// the tiles only where it shows a board. The start-up screen, pictures alone, waits
// only for the two it shows, so that it shows while the rest of the interface and the language arrive.
TEST(ScreenData, AScreenWaitsForTheBackgroundsItNamesWhereDataArrivesLater) {
    jw::EngineConfig config;
    config.dataDir = jw::testing::FreshTestFolder("screen-data-arrival");
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR, JADEWELL_GENERATED_DATA_DIR};
    jw::Engine engine(config);
    const jw::ScreenMap map(engine.packed());
    std::set<std::string> arriving;
    jw::SetDataArrivalCheck([&](std::string_view name) { return arriving.count(std::string(name)) > 0; });
    struct Case {
        const char* screen;
        const char* waitsFor;
        const char* doesNotWaitFor;
        // The stored choice the case plays with, when it needs one.
        const char* setting = nullptr;
        int chosen = 0;
    };
    const Case cases[] = {
        {"ClassicMahjongMainScene", "Backgrounds/Classic/MainMenu", "Backgrounds/Classic/Chapter2"},
        {"ClassicMahjongMainScene", "Interface/Classic", "Tiles/Classic"},
        {"ClassicLevelSelectScene", "Backgrounds/Classic/Chapter2", "Backgrounds/Classic/MainMenu"},
        {"ClassicMahjongGameScene", "Backgrounds/Classic/Bg1", "Backgrounds/Classic/Bg11"},
        {"ClassicMahjongGameScene", "Backgrounds/Classic/Bg11", "Backgrounds/Classic/Bg1",
         "ClassicGameSceneBackground", 10},
        {"ClassicMahjongGameScene", "Backgrounds/Classic/Bg1", "Backgrounds/Classic/Chapter2",
         "ClassicGameSceneBackground", 99},
        {"RemasteredMahjongGameScene", "Backgrounds/Remastered/TableRed", "Backgrounds/Remastered/TableBlue"},
        {"ClassicMahjongGameScene", "Backgrounds/Classic/Bg1", "Tiles/HighContrast"},
        {"ClassicMahjongGameScene", "Tiles/HighContrast", "Tiles/Barnyard", "HighContrastTiles", 1},
        {"ClassicMahjongMainScene", "Interface/Classic", "Tiles/HighContrast", "HighContrastTiles", 1},
        {"RemasteredMahjongGameScene", "Backgrounds/Remastered/TableGreen", "Backgrounds/Remastered/TableRed",
         "TableTop", 3},
        {"RemasteredMahjongGameScene", "Backgrounds/Remastered/TableWood", "Backgrounds/Remastered/TableRed",
         "TableTop", 4},
        {"ClassicMahjongGameScene", "Tiles/Classic", "Interface/Barnyard"},
        {"BarnyardMahjongMainScene", "Backgrounds/Barnyard/MainMenu", "Backgrounds/Classic/MainMenu"},
        {"BarnyardMahjongMainScene", "Interface/Barnyard", "Tiles/Barnyard"},
        {"StartupScene", "Interface/Classic/logo", "Interface/Classic"},
        {"StartupScene", "Backgrounds/Classic/MainMenu", "Localization/en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? std::string(c.setting) + " " + std::to_string(c.chosen)
                               : "as first started");
        for (const char* key : {"ClassicGameSceneBackground", "TableTop", "HighContrastTiles"})
            engine.settings().DeleteKey(key);
        if (c.setting) engine.settings().SetInt(c.setting, c.chosen);
        arriving = {c.doesNotWaitFor};
        EXPECT_TRUE(map.DataArrived(engine, c.screen)) << c.screen << " waits for " << c.doesNotWaitFor;
        arriving = {c.waitsFor};
        EXPECT_FALSE(map.DataArrived(engine, c.screen)) << c.screen << " does not wait for " << c.waitsFor;
    }
    jw::SetDataArrivalCheck({});
}

}  // namespace
