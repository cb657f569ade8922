#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "analytics/JsonLinesAnalytics.h"
#include "board/PracticePuzzle.h"
#include "board/RoadFade.h"
#include "device/InviteScript.h"
#include "progress/JadewellGameData.h"
#include "progress/LevelData.h"
#include "screens/levels/LevelTexts.h"
#include "screens/levels/LevelsMenuScaler.h"
#include "screens/levels/ProgressTexts.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

// A chapter's sum takes speed play's results only when that list holds any, and counts points only for
// levels with a time; the text writes it as the culture does.
TEST(ChapterProgress, SumsStarsAndPointsOfTheListShown) {
    JadewellGameData data;
    for (int level = 1; level <= 100; ++level) *data.FindLevel(3, level, false) = {level, 3, 200, "", 4};
    data.GameData[2].ChapterLevels[100] = {101, 3, 0, "", 3};  // stars without a time bring no points
    const ProgressSum normal = ChapterProgress(data, 2, false);
    EXPECT_EQ(normal.stars, 403);
    EXPECT_EQ(normal.points, 100 * 4000);
    EXPECT_EQ(normal.levels, 315);
    // No speed-play list yet: the normal one is shown.
    EXPECT_EQ(ChapterProgress(data, 2, true).stars, 403);
    EXPECT_EQ(ProgressTextOf(normal, "en-US"), "31.9% / 400,000");
    EXPECT_EQ(ProgressTextOf(normal, "de-DE"), "31,9% / 400.000");
    EXPECT_EQ(ProgressTextOf(ChapterProgress(data, 3, false), "en-US"), "0% / 0");
    EXPECT_EQ(ChapterProgress(data, 6, false).stars, 0);

    // The level check gives every list its 315 records and the stars of their times (none without one).
    const PackedData noLayouts;
    data.CheckForNewLevels(ShortestClears(noLayouts));
    *data.FindLevel(3, 5, true) = {5, 3, 100, "", 4};
    EXPECT_EQ(ChapterProgress(data, 2, true).stars, 4);
    const ProgressSum total = TotalProgress(data, false);
    EXPECT_EQ(total.levels, 1890);
    EXPECT_EQ(total.stars, 400);
}

TEST(LevelTexts, TimesDropTheHoursPointsFollowTheRuleAndPagesHold21Levels) {
    EXPECT_EQ(LevelTimeText(245), "4:05");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the hour is left out.
    EXPECT_EQ(LevelTimeText(3725), "2:05");
    EXPECT_EQ(LevelTimeText(0), "");
    EXPECT_EQ(LevelTimeText(-3), "");
    const LevelData played{7, 1, 245, "4:05", 4};
    EXPECT_EQ(LevelScoreText(played, true), "4:05");
    // 6000 - 10 * 245 = 3550, written without a thousands separator, unlike the chapter text.
    EXPECT_EQ(LevelScoreText(played, false), "3550");
    EXPECT_EQ(LevelScoreText(LevelData::Empty(8, 1), false), "");
    // The page is (level - 1) / 21 + 1 in whole numbers: 21 gives 1, 22 gives 2, and 315 gives 314
    // / 21 + 1 = 15. The pairs sit on both sides of the page borders.
    const std::pair<int, int> pages[] = {{1, 1}, {21, 1}, {22, 2}, {50, 3}, {294, 14}, {295, 15}, {315, 15}};
    for (auto [level, page] : pages) EXPECT_EQ(PageOfLevel(level), page) << level;
}

TEST(LevelsMenuScaler, ThePagesShrinkOnSquarerScreensAndKeepTheirScaleNearFiveToFour) {
    // An empty optional means that no new scale is set: 1.27 falls between the 0.9 of 4:3 and the
    // 0.8 of 5:4.
    const std::pair<float, std::optional<float>> cases[] = {{16.0f / 9, 1.0f}, {1.5f, 1.0f},
                                                            {4.0f / 3, 0.9f},  {1.27f, std::nullopt},
                                                            {1.25f, 0.8f},     {0.5625f, 0.8f}};
    for (auto [aspect, scale] : cases) EXPECT_EQ(LevelPageScale(aspect), scale) << aspect;
}

TEST(PracticePuzzle, FacesAreToldApartAndEachLineTakesAnUnusedTileOfItsFace) {
    // The suits are set ten apart, so character 1 is 11 and circle 9 is 29. What follows the face
    // in a name is ignored, and an unknown name gives -1.
    const std::pair<const char*, int> names[] = {
        {"bamboo_7xx", 7},       {"character_1ab", 11},   {"circle_9__", 29},    {"dragon_red00", 31},
        {"dragon_white00", 33},  {"wind_south01", 53},    {"flower_plum_1", 44}, {"flower_bambou_1", 41},
        {"season_autumn_1", 46}, {"season_winter_2", 49}, {"nonsense_1", -1},    {"x", -1}};
    for (auto [name, number] : names) EXPECT_EQ(OnboardingCalculateTileFromName(name), number) << name;

    // Two tiles share face 1, so the first two lines asking for it take bamboo_1_1 and then
    // bamboo_1_2. dragon_red_1 is asked for by no line and stays out of the puzzle.
    const std::vector<std::string> set{"bamboo_1_1", "flower_plum_1", "bamboo_1_2", "dragon_red_1"};
    // Rows 4 to 6 and columns 2 to 8 become 0-based; the third bamboo line finds no tile left.
    const PracticePuzzle puzzle =
        ReadPracticePuzzle("tile=4|2|1|1\ntile=6|8|1|44\n# a comment\ntile=5|4|1|1\ntile=5|6|1|1\n", set);
    EXPECT_EQ(puzzle.names, (std::vector<std::string>{"bamboo_1_1", "flower_plum_1", "bamboo_1_2"}));
    ASSERT_EQ(puzzle.positions.size(), 3u);
    EXPECT_EQ(puzzle.positions[0], (GridPosition{0, 0, 0}));
    EXPECT_EQ(puzzle.positions[1], (GridPosition{2, 6, 0}));
    EXPECT_EQ(puzzle.positions[2], (GridPosition{1, 2, 0}));
}

TEST(JsonLinesAnalytics, EachEventIsOneJsonLineAppendedToTheFile) {
    const auto path = jw::testing::FreshTestFolder("analytics-lines") / JsonLinesAnalytics::FILE;
    {
        JsonLinesAnalytics sink(path);
        sink.LogEvent("level_start", "level", "3_17");
        sink.LogEvent("Completed20Levels");
    }
    // A new sink on the same path has to add to the two lines already there, and the quotes in the
    // value must be escaped to keep the line valid JSON.
    JsonLinesAnalytics(path).LogEvent("level_end", "level", "a \"quoted\" 3_17");
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"event":"level_start","level":"3_17"})",
                                               R"({"event":"Completed20Levels"})",
                                               R"({"event":"level_end","level":"a \"quoted\" 3_17"})"}));
    // An unwritable file loses the event quietly.
    JsonLinesAnalytics(path.parent_path() / "no-such-folder" / "a.jsonl").LogEvent("level_start");
}

TEST(JsonLinesAnalytics, AFullFileMovesAsideWithTwoOlderCopiesKeptAndNoEventSplit) {
    const auto folder = jw::testing::FreshTestFolder("analytics-rotation");
    const auto path = folder / JsonLinesAnalytics::FILE;
    // Each event is a line of 39 bytes with its end; three fit under the cap of 120.
    JsonLinesAnalytics sink(path, 120);
    for (int event = 10; event < 30; ++event)
        sink.LogEvent("level_start", "level", "3_" + std::to_string(event));
    auto linesOf = [&](const std::string& suffix) {
        std::vector<std::string> lines;
        std::ifstream file(path.string() + suffix);
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    };
    auto event = [](int level) {
        return R"({"event":"level_start","level":"3_)" + std::to_string(level) + R"("})";
    };
    EXPECT_EQ(linesOf(""), (std::vector<std::string>{event(28), event(29)}));
    EXPECT_EQ(linesOf(".1"), (std::vector<std::string>{event(25), event(26), event(27)}));
    EXPECT_EQ(linesOf(".2"), (std::vector<std::string>{event(22), event(23), event(24)}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".3"));
}

TEST(InviteScript, TheMailLinkEscapesEverythingButPlainCharacters) {
    EXPECT_EQ(EscapeForMailLink("Play Jadewell: 4:05 & more?"),
              "Play%20Jadewell%3A%204%3A05%20%26%20more%3F");
    // Escaping goes byte by byte, so the two UTF-8 bytes of the accented letter become two
    // escapes.
    EXPECT_EQ(EscapeForMailLink("caf\xc3\xa9"), "caf%C3%A9");
}

// A puzzle travels with the fade to its game screen: a second request while the fade is on its way is
// dropped whole, so the screen builds the first choice and the road keeps it.
TEST(FadeToPuzzle, TheGameScreenBuildsThePuzzleOfTheFadeThatLedThere) {
    Engine engine(EngineConfig{jw::testing::FreshTestFolder("fade-to-puzzle"), {}, 1, {800, 600}});
    std::optional<PuzzleChoice> built;
    engine.RegisterScreen("Levels", [](Engine&) {});
    engine.RegisterScreen("Game", [&built](Engine& e) { built = e.session().Get<Road>().puzzle; });
    engine.LoadScreen("Levels");
    engine.Frame(1.0f / 60);
    const PuzzleChoice first{GameModes::normal, 3, 50, false};
    EXPECT_TRUE(FadeToPuzzle(engine, first, "Game"));
    EXPECT_FALSE(FadeToPuzzle(engine, PuzzleChoice{GameModes::weeklytournament, 1, 2, false}, "Game"));
    for (int frame = 0; frame < 120 && !built; ++frame) engine.Frame(1.0f / 60);
    ASSERT_TRUE(built);
    EXPECT_EQ(*built, first);
    EXPECT_EQ(engine.session().Get<Road>().puzzle, first);
}

// The command line opens a screen of the road with its chapter and level, after the start-up screen.
TEST(LaunchOptions, TheCommandLineOpensALevelListOnTheLevelsPage) {
    const auto folder = jw::testing::FreshTestFolder("launch-screen");
    const auto dump = folder / "dump.json";
    const std::string command = std::string(JADEWELL_GAME_BINARY) + " --headless --data-dir " +
                                (folder / "data").string() +
                                " --screen BarnyardLevelsScene --chapter 3 --level 50 --script - 2>/dev/null";
    // Opened for writing because the game reads its script from standard input, as "--script -"
    // asks.
    FILE* game = popen(command.c_str(), "w");
    ASSERT_NE(game, nullptr);
    fputs(("wait 2\ndump " + dump.string() + "\nquit\n").c_str(), game);
    // pclose waits for the game to quit, so the dump is complete before it is parsed below.
    ASSERT_EQ(pclose(game), 0);
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["screen"], "BarnyardLevelsScene");
    EXPECT_EQ(state["gameplay"]["gameType"], "barnyard");
    // Level 50 belongs to page 3, as 49 / 21 + 1 = 3, so its button stands for that page.
    bool pageThreeShown = false;
    for (const auto& object : state["objects"])
        if (object["name"] == "LevelButton50") pageThreeShown = true;
    EXPECT_TRUE(pageThreeShown);
}

}  // namespace
}  // namespace jw
