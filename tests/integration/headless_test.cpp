/*
 * Each test runs the game in a process of its own from a short text script, then judges it from
 * outside by its exit status, the JSON that dump prints, the error text and the saved screenshots.
 * A test takes a folder from FreshFolder and hands it to RunGame, which keeps the game's data
 * inside it. Runs that share a folder therefore share saved settings, and the tests that restart
 * the game depend on that.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using RunResult = jw::testing::CommandResult;

fs::path FreshFolder(const std::string& name) {
    return jw::testing::FreshTestFolder("headless-" + name);
}

// Runs the real game headless with `script` and returns its exit status and standard output.
RunResult RunGame(const fs::path& folder, const std::string& script, const std::string& extraOptions = "") {
    // The data folder lies under the test's folder, so a second call with the same folder starts
    // from what the first one saved. The seed is fixed so that runs are repeatable.
    return jw::testing::RunHeadlessGame(
        folder, script, "--seed 7 --data-dir " + (folder / "data").string() + " " + extraOptions);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened gives an empty string, because the stream is at its end from
    // the start.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Headless, StartupReachesTheMainMenuAfterOneSecondAndTheFade) {
    fs::path folder = FreshFolder("startup");
    RunResult run = RunGame(folder, "frames 1\ndump\nwait 1.0\ndump\nwait 0.4\ndump\n");
    ASSERT_EQ(run.exitStatus, 0) << ReadText(folder / "stderr.txt");
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(run.output);
    // Each dump must stay on one line of output, since every line is parsed as a whole JSON
    // document.
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "StartupScene");
    EXPECT_EQ(dumps[1]["screen"], "StartupScene");  // one second later the fade has only begun
    EXPECT_EQ(dumps[2]["screen"], "ClassicMahjongMainScene");
    EXPECT_EQ(dumps[2]["gameplay"]["gameType"], "classic");
    EXPECT_EQ(dumps[2]["gameplay"]["style"], "classic");
}

TEST(Headless, LastGameTypeChoosesTheMainMenuAndAnUnknownOneIsClassic) {
    struct Case {
        int lastGameType;
        const char* screen;
        const char* style;
    };
    // Type 7 stands for a number with no menu of its own and falls back to classic, while 3 opens
    // its own screen but keeps the remastered style. The preference is set before the wait, so it
    // is in place when the start-up screen gives way.
    for (Case c : {Case{2, "BarnyardMahjongMainScene", "barnyard"},
                   Case{1, "RemasteredMahjongMainScene", "remastered"},
                   Case{7, "ClassicMahjongMainScene", "classic"}, Case{3, "JadewellAR", "remastered"}}) {
        fs::path folder = FreshFolder("last-game-type");
        std::string script = "pref int LastGameType " + std::to_string(c.lastGameType) + "\nwait 1.5\ndump\n";
        RunResult run = RunGame(folder, script);
        ASSERT_EQ(run.exitStatus, 0) << ReadText(folder / "stderr.txt");
        auto dump = nlohmann::json::parse(run.output);
        EXPECT_EQ(dump["screen"], c.screen) << c.lastGameType;
        EXPECT_EQ(dump["gameplay"]["style"], c.style) << c.lastGameType;
    }
}

TEST(Headless, StateCommandAndDumpSpeakEnumerationsByName) {
    fs::path folder = FreshFolder("state");
    // The display name holds a space, so the value of a state command has to run to the end of its
    // line.
    RunResult run = RunGame(folder,
                            "state gameMode weeklytournament\nstate puzzleToPlay 21\n"
                            "state CloudDisplayName Mei Lin\nstate LastTournamentPlayed 4\ndump\n");
    ASSERT_EQ(run.exitStatus, 0) << ReadText(folder / "stderr.txt");
    auto gameplay = nlohmann::json::parse(run.output)["gameplay"];
    EXPECT_EQ(gameplay["gameMode"], "weeklytournament");
    EXPECT_EQ(gameplay["puzzleToPlay"], 21);
    EXPECT_EQ(gameplay["CloudDisplayName"], "Mei Lin");
    // The script never sets this field, so -1 is the value a new game starts with.
    EXPECT_EQ(gameplay["PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT"], -1);
    EXPECT_EQ(gameplay["LastTournamentPlayed"], 4);
    EXPECT_EQ(gameplay["WEEKLY_LEADERBOARD_TOURNAMENT"], "WeeklyTournament");
}

TEST(Headless, BadCommandsEndTheRunWithStatusTwoAndAMessage) {
    // Each script fails for a different reason, among them an unknown command, a missing button or
    // screen, a count that is not a number and a value the field does not accept.
    for (std::string script : {"jump 3\n", "tap NoSuchButton\n", "load NoSuchScene\n", "frames many\n",
                               "state gameMode sideways\n", "state state playing\n",
                               "state WEEKLY_LEADERBOARD_TOURNAMENT Other\n"}) {
        fs::path folder = FreshFolder("bad");
        RunResult run = RunGame(folder, "frames 1\n" + script + "dump\n");
        EXPECT_EQ(run.exitStatus, 2) << script;
        EXPECT_TRUE(run.output.empty()) << script;  // the dump after the bad line never ran
        EXPECT_NE(ReadText(folder / "stderr.txt").find("script line 2"), std::string::npos) << script;
    }
}

// Converting to RGBA32 puts the bytes in red, green, blue, alpha order whatever the PNG loaded as.
// Rows are stepped by pitch, which may be wider than four bytes per pixel. The point must lie
// inside the surface, and the colour is copied out before the converted surface is freed.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const Uint8* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    SDL_Color color{pixel[0], pixel[1], pixel[2], pixel[3]};
    SDL_FreeSurface(rgba);
    return color;
}

TEST(Headless, ScreenshotIsAValidPngOfTheFrame) {
    fs::path folder = FreshFolder("screenshot");
    // A backdrop of our own, laid over the packed data, so the expected colour is exact.
    fs::path pack = folder / "pack";
    // IMG_SavePNG does not create folders, so the path has to exist first.
    fs::create_directories(pack / "Backgrounds/Classic");
    // 32x18 has the same 16:9 shape as the 640x360 window, and a single flat colour stays exact
    // when scaled up.
    SDL_Surface* backdrop = SDL_CreateRGBSurfaceWithFormat(0, 32, 18, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(backdrop, nullptr, SDL_MapRGBA(backdrop->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(backdrop, (pack / "Backgrounds/Classic/MainMenu.png").c_str()), 0);
    SDL_FreeSurface(backdrop);
    fs::path start = folder / "start.png";
    fs::path covered = folder / "covered.png";
    // 1.35 s in, the fade covers the start-up screen in black.
    RunResult run = RunGame(
        folder,
        "frames 1\nscreenshot " + start.string() + "\nwait 1.33\nscreenshot " + covered.string() + "\n",
        "--size 640x360 --pack-dir " + pack.string());
    ASSERT_EQ(run.exitStatus, 0) << ReadText(folder / "stderr.txt");
    SDL_Surface* loaded = IMG_Load(start.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 640);
    EXPECT_EQ(loaded->h, 360);
    // The points are a corner, the middle near the bottom and the last column, so a backdrop that
    // stops short of those edges fails.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 355}, std::pair{639, 180}}) {
        SDL_Color pixel = PixelAt(loaded, x, y);
        EXPECT_EQ((std::array<int, 4>{pixel.r, pixel.g, pixel.b, pixel.a}),
                  (std::array<int, 4>{10, 200, 30, 255}))
            << x << "," << y;
    }
    SDL_FreeSurface(loaded);
    SDL_Surface* dark = IMG_Load(covered.string().c_str());
    ASSERT_NE(dark, nullptr);
    SDL_Color middle = PixelAt(dark, 320, 180);
    // The uncovered backdrop sums to 10 + 200 + 30 = 240, so the limit of 30 lets through less
    // than an eighth of its brightness.
    EXPECT_LT(middle.r + middle.g + middle.b, 30);
    SDL_FreeSurface(dark);
}

TEST(Headless, StyleSwitchOpensTheOtherMainMenuAtOnceAndIsRemembered) {
    fs::path folder = FreshFolder("switch");
    RunResult run = RunGame(folder, "load ClassicMahjongMainScene\ntap switch_barnyard\nframes 1\ndump\n");
    ASSERT_EQ(run.exitStatus, 0) << ReadText(folder / "stderr.txt");
    auto dump = nlohmann::json::parse(run.output);
    EXPECT_EQ(dump["screen"], "BarnyardMahjongMainScene");
    // Only one frame follows the tap, so the switch must happen without a fade.
    EXPECT_EQ(dump["fade"]["active"], false);
    EXPECT_EQ(dump["gameplay"]["gameType"], "barnyard");
    EXPECT_EQ(dump["gameplay"]["style"], "barnyard");
    EXPECT_EQ(dump["settings"]["LastGameType"], 2);
    // A new process on the same folder goes through the normal start-up, so only the saved type
    // can lead it to the barnyard menu.
    RunResult restart = RunGame(folder, "wait 1.5\ndump\n");
    EXPECT_EQ(nlohmann::json::parse(restart.output)["screen"], "BarnyardMahjongMainScene");
}

TEST(Headless, SettingsSurviveARestart) {
    fs::path folder = FreshFolder("restart");
    ASSERT_EQ(RunGame(folder, "pref int ClassicGameSceneBackground 4\nquit\n").exitStatus, 0);
    // The dump comes before any frame has been asked for, so the saved settings must already be
    // loaded when the script begins.
    RunResult second = RunGame(folder, "dump\n");
    ASSERT_EQ(second.exitStatus, 0);
    EXPECT_EQ(nlohmann::json::parse(second.output)["settings"]["ClassicGameSceneBackground"], 4);
}

}  // namespace
