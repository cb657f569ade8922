#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/TileKind.h"
#include "online/CloudModule.h"
#include "platform/FileIO.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoreRules.h"
#include "progress/ScoresCodec.h"
#include "screens/flow/StartupScript.h"
#include "screens/game/MahjongGameController.h"
#include "screens/menus/PlayButtonController.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole road of a player, in process: start-up, main menu, tutorial, chapters, level lists, a game and
// the way back, on the real screens. Level 50 of chapter 3 is the fixture folder's ten-tile layout.
class PlayersRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = jw::testing::FreshFolderForCurrentTest("road-");
        config_ = jw::testing::GameTestConfig(dataDir_, 11, {fs::path(JADEWELL_TEST_DIR) / "fixtures"});
        config_.screenSize = {1920, 1080};
    }

    void Start() {
        game_ = std::make_unique<jw::testing::InProcessGame>(config_);
        Run("load StartupScene");
        Run("wait 2");
    }
    void Run(const std::string& line) { game_->Run(line); }
    // The puzzle on the road: what the next game screen builds.
    const PuzzleChoice& RoadPuzzle() { return engine().session().Get<Road>().puzzle; }
    Engine& engine() { return game_->engine; }
    std::string Screen() { return engine().ActiveScreenName(); }
    json Board() { return engine().Dump()["board"]; }
    // "Name/Child/...": the object named Name anywhere, then its children by path.
    GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* named = engine().Find(path.substr(0, slash));
        if (!named || slash == std::string::npos) return named;
        return named->FindByPath(path.substr(slash + 1));
    }
    bool Active(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text : "<none>";
    }
    // The page the dots under a level list show, "page_N", from the picture's name.
    std::string IndicatorPage() {
        GameObject* dots = Find("PageIndicator");
        const Image* image = dots ? dots->GetComponent<Image>() : nullptr;
        if (!image) return "<none>";
        const size_t slash = image->sprite.rfind('/');
        return slash == std::string::npos ? image->sprite : image->sprite.substr(slash + 1);
    }
    // A press and a release, then the fade to the next screen.
    void TapAndWait(const std::string& target) {
        Run("tap " + target);
        Run("wait 1");
    }
    // A tap at the centre of the object found as Find finds it, for names that several objects share.
    void TapCentreOf(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_TRUE(object && object->activeInHierarchy()) << path << " on " << Screen();
        const Rect rect = object->ScreenRect();
        Run("tap " + std::to_string(rect.x + rect.w / 2) + "," + std::to_string(rect.y + rect.h / 2));
    }

    // Clears the board shown by tapping free pairs, as a player would.
    void ClearBoard() {
        for (int pairs = 0; pairs < 80; ++pairs) {
            json board = Board();
            std::vector<std::string> free;
            for (const json& tile : board["tiles"])
                if (tile["free"]) free.push_back(tile["name"]);
            bool removed = false;
            for (size_t a = 0; a < free.size() && !removed; ++a)
                for (size_t b = a + 1; b < free.size() && !removed; ++b)
                    if (KindsMatch(KindOfName(free[a]), KindOfName(free[b]))) {
                        Run("tap " + free[a]);
                        Run("tap " + free[b]);
                        removed = true;
                    }
            if (!removed) {
                // No free pair: the board deals again by itself.
                Run("wait 3");
                if (Board()["tiles"].empty() || free.empty()) return;
            }
        }
    }

    // A horizontal swipe across the level pages, from their centre by `dx` pixels.
    void SwipePages(float dx) {
        json objects = engine().Dump()["objects"];
        for (const json& object : objects) {
            if (object["path"] != "Canvas/Pages") continue;
            const float x = object["rect"][0].get<float>() + object["rect"][2].get<float>() / 2;
            const float y = object["rect"][1].get<float>() + object["rect"][3].get<float>() / 2;
            Run("down " + std::to_string(x) + "," + std::to_string(y));
            Run("move " + std::to_string(x + dx / 2) + "," + std::to_string(y));
            Run("move " + std::to_string(x + dx) + "," + std::to_string(y));
            Run("up");
            Run("frames 2");
            return;
        }
        FAIL() << "no level pages on " << Screen();
    }

    // Results for chapter 3 written before the game starts: levels 1 to 40 in 200 seconds and
    // level 50 in 250 s, in both lists.
    void PrepareScores() {
        JadewellGameData data;
        const PackedData noLayouts;
        data.CheckForNewLevels(ShortestClears(noLayouts));
        for (bool speed : {false, true}) {
            for (int level = 1; level <= 40; ++level)
                *data.FindLevel(3, level, speed) = {level, 3, 200, "", 4};
            *data.FindLevel(3, 50, speed) = {50, 3, 250, "4:10", 3};
        }
        // The stars of each list as its own limits give them (speed play's are tighter).
        data.CheckForNewLevels(ShortestClears(noLayouts));
        std::ofstream(dataDir_ / "convert.dat", std::ios::binary) << ScoresCodec::Zip(data.ToJson());
    }

    // Chapter 3's progress text from the scores file, read here with nothing of the game's own readers but
    // the codec: every level's stars and points.
    std::string ChapterThreeFromFile(bool speedPlay) {
        const json scores = json::parse(ScoresCodec::UnZip(ReadWholeFile(dataDir_ / "convert.dat").value()));
        const json& chapter = scores["GameData"][2];
        const json& levels = speedPlay ? chapter["HorseshoeLevels"] : chapter["ChapterLevels"];
        long stars = 0, points = 0;
        // As every load reads it: the stars follow the time. The times here are far above the shortest
        // clear of any layout, so only an empty record is no result.
        for (const json& level : levels) {
            const int seconds = level["Time_Secs"].get<int>();
            if (seconds <= 0) continue;
            stars += StarsForTime(seconds, speedPlay);
            points += 6000 - 10 * seconds;
        }
        const long tenths = stars * 1000 / (4 * 315);
        std::string grouped = std::to_string(points);
        for (int at = static_cast<int>(grouped.size()) - 3; at > 0; at -= 3) grouped.insert(at, ",");
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "% / " + grouped;
    }

    // The tutorial from its first page: Next, three practice puzzles cleared by taps, the last page, Next.
    void WalkTutorial() {
        ASSERT_EQ(Screen(), "OnboardingScene");
        EXPECT_EQ(TextOf("StepText"), "1/5");
        for (int page = 2; page <= 4; ++page) {
            Run("tap ButtonNext");
            Run("wait 0.5");
            EXPECT_EQ(TextOf("StepText"), std::to_string(page) + "/5");
            EXPECT_FALSE(Active("ButtonNext")) << "page " << page;
            ASSERT_FALSE(Board()["tiles"].empty()) << "page " << page;
            ClearBoard();
            EXPECT_TRUE(Active("ButtonNext")) << "practice puzzle " << page - 1 << " not cleared";
            EXPECT_FALSE(Active("Board"));
        }
        Run("tap ButtonNext");
        EXPECT_EQ(TextOf("StepText"), "5/5");
        EXPECT_TRUE(Active("ImagePauseMenu"));
        EXPECT_EQ(engine().settings().GetInt("CompletedOnbarding", 0), 1);
        TapAndWait("ButtonNext");
    }

    // From the chapter list: chapter 3 on page 1, page 2 by swipe and page 3 by arrow, level 50 played and
    // cleared, then the back key to the list (on page 3) and to the chapters, whose progress agrees with the
    // scores file, and chapter 3 again on page 3.
    void WalkChapterThree(const std::string& chapters, const std::string& levels, bool speedPlay) {
        ASSERT_EQ(Screen(), chapters);
        TapAndWait("ChapterButton3");
        ASSERT_EQ(Screen(), levels);
        EXPECT_TRUE(Active("PanelPage1"));
        EXPECT_EQ(IndicatorPage(), "page_1");
        SwipePages(-500);
        EXPECT_TRUE(Active("PanelPage2"));
        EXPECT_FALSE(Active("PanelPage1"));
        EXPECT_EQ(IndicatorPage(), "page_2");
        Run("tap ArrowRight");
        EXPECT_TRUE(Active("PanelPage3"));
        EXPECT_TRUE(Active("LevelButton50"));
        EXPECT_FALSE(Active("LevelButton22"));
        EXPECT_EQ(TextOf("LevelButton50/Text_ScoreTime"), "4:10");
        const int stars = StarsForTime(250, speedPlay);
        for (int star = 1; star <= 4; ++star)
            EXPECT_EQ(Active("LevelButton50/Stars/Image_Star" + std::to_string(star)), star <= stars) << star;

        TapAndWait("LevelButton50");
        ASSERT_EQ(Screen(), GameScreenOf(engine().session().Get<GameLook>().gameType));
        ASSERT_TRUE(MahjongGameController::Running(engine()));
        EXPECT_EQ(MahjongGameController::Running(engine())->Puzzle(),
                  (PuzzleChoice{GameModes::normal, 3, 50, false}));
        EXPECT_EQ(engine().session().Get<Road>().speedPlay, speedPlay);
        ClearBoard();
        EXPECT_TRUE(Board()["tiles"].empty() ||
                    MahjongGameController::RunningPlayIs(engine(), States::levelcleared));

        Run("key Escape");
        Run("wait 1");
        ASSERT_EQ(Screen(), levels);
        EXPECT_TRUE(Active("PanelPage3"));
        Run("key Escape");
        Run("wait 1");
        ASSERT_EQ(Screen(), chapters);
        EXPECT_EQ(TextOf("ChapterButton3/Progress"), ChapterThreeFromFile(speedPlay));
        EXPECT_EQ(TextOf("ChapterButton4/Progress"), "0% / 0");
        TapAndWait("ChapterButton3");
        EXPECT_TRUE(Active("PanelPage3"));
        // The list made again turns its own pages, and its own dots follow, both ways.
        EXPECT_EQ(IndicatorPage(), "page_3");
        SwipePages(500);
        EXPECT_TRUE(Active("PanelPage2"));
        EXPECT_EQ(IndicatorPage(), "page_2");
        SwipePages(-500);
        EXPECT_TRUE(Active("PanelPage3"));
        EXPECT_EQ(IndicatorPage(), "page_3");
        Run("key Escape");
        Run("wait 1");
        // Another chapter starts on its first page.
        TapAndWait("ChapterButton4");
        EXPECT_TRUE(Active("PanelPage1"));
        EXPECT_EQ(TextOf("Title"), "Chapter 4");
        Run("key Escape");
        Run("wait 1");
        Run("key Escape");
        Run("wait 1");
    }

    std::vector<json> AnalyticsEvents() {
        std::vector<json> events;
        std::ifstream file(dataDir_ / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) events.push_back(json::parse(line));
        return events;
    }

    fs::path dataDir_;
    EngineConfig config_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_F(PlayersRoadTest, ANewPlayerGoesThroughTheTutorialToChapterThreeAndBack) {
    PrepareScores();
    Start();
    ASSERT_EQ(Screen(), "ClassicMahjongMainScene");
    TapAndWait("PlayButton");
    WalkTutorial();
    WalkChapterThree("ClassicChaptersScene", "ClassicLevelSelectScene", false);
    EXPECT_EQ(Screen(), "ClassicMahjongMainScene");
    EXPECT_EQ(engine().settings().GetInt("LastLevelPage", -1), 3);

    // The board's events name the level as chapter_level, and every screen shown is a screen view.
    std::vector<std::string> boardEvents;
    int screenViews = 0;
    for (const json& event : AnalyticsEvents()) {
        if (event["event"] == "screen_view")
            ++screenViews;
        else if (event.contains("level"))
            boardEvents.push_back(event["event"].get<std::string>() + " " +
                                  event["level"].get<std::string>());
    }
    EXPECT_EQ(boardEvents,
              (std::vector<std::string>{"level_start 3_50", "level_end 3_50", "finalized_game 3_50"}));
    EXPECT_GE(screenViews, 8);

    // The back key on a main menu opens the quit dialog, and a second press closes it.
    Run("key Escape");
    Run("frames 2");
    EXPECT_TRUE(Active("ExitGameDialog"));
    Run("key Escape");
    Run("frames 2");
    EXPECT_FALSE(Active("ExitGameDialog"));

    // Once the tutorial is done, Play leads straight to the chapters.
    TapAndWait("PlayButton");
    EXPECT_EQ(Screen(), "ClassicChaptersScene");
}

TEST_F(PlayersRoadTest, TheBarnyardRoadHasItsOwnScreensAndSkippingTheTutorialCounts) {
    PrepareScores();
    Start();
    TapAndWait("switch_barnyard");
    ASSERT_EQ(Screen(), "BarnyardMahjongMainScene");
    TapAndWait("PlayButton");
    ASSERT_EQ(Screen(), "OnboardingScene");
    EXPECT_NE(TextOf("PanelPage1/Text").find("barnyard"), std::string::npos) << TextOf("PanelPage1/Text");
    // The back key leaves the tutorial for the main menu without marking it done.
    Run("key Escape");
    Run("wait 1");
    ASSERT_EQ(Screen(), "BarnyardMahjongMainScene");
    EXPECT_EQ(engine().settings().GetInt("CompletedOnbarding", 0), 0);
    TapAndWait("PlayButton");
    ASSERT_EQ(Screen(), "OnboardingScene");
    TapAndWait("SkipButton");
    EXPECT_EQ(engine().settings().GetInt("CompletedOnbarding", 0), 1);
    WalkChapterThree("BarnyardChaptersScene", "BarnyardLevelsScene", false);
    EXPECT_EQ(Screen(), "BarnyardMahjongMainScene");
}

TEST_F(PlayersRoadTest, SpeedPlayBeforeTheTutorialStartsOnlyWhenTheTutorialEnds) {
    PrepareScores();
    Start();
    TapAndWait("SpeedPlayButton");
    ASSERT_EQ(Screen(), "OnboardingScene");
    EXPECT_FALSE(engine().session().Get<Road>().speedPlay);
    WalkTutorial();
    EXPECT_TRUE(engine().session().Get<Road>().speedPlay);
    WalkChapterThree("ClassicChaptersScene", "ClassicLevelSelectScene", true);
    // Play turns speed play off again.
    TapAndWait("PlayButton");
    EXPECT_FALSE(engine().session().Get<Road>().speedPlay);
}

// A login that ended on an earlier screen is no outcome of the next: the tutorial and the main menus open
// with the online façade's completed flag down, and a play button clears it on its own too (on the menus
// the weekly button clears it as well).
TEST_F(PlayersRoadTest, TheTutorialAndThePlayButtonsForgetAnOnlineOutcomeOfAnEarlierScreen) {
    Start();
    CloudModule* cloud = &CloudModule::Of(engine());
    const struct {
        GameTypes gameType;
        const char* screen;
    } screens[] = {{GameTypes::classic, "OnboardingScene"},
                   {GameTypes::barnyard, "OnboardingScene"},
                   {GameTypes::classic, "ClassicMahjongMainScene"},
                   {GameTypes::remastered, "RemasteredMahjongMainScene"},
                   {GameTypes::barnyard, "BarnyardMahjongMainScene"}};
    for (const auto& [gameType, screen] : screens) {
        engine().session().Get<GameLook>().gameType = gameType;
        cloud->SetProcessCompleted(true);
        Run(std::string("load ") + screen);
        Run("frames 1");
        ASSERT_EQ(Screen(), screen);
        EXPECT_FALSE(cloud->ProcessCompleted()) << screen << " in game type " << static_cast<int>(gameType);
    }

    // The tutorial screen has no online button of its own to clear the flag.
    Run("load OnboardingScene");
    cloud->SetProcessCompleted(true);
    engine().CreateObject("LonePlayButton").AddComponent<PlayButtonController>();
    Run("frames 1");
    EXPECT_FALSE(cloud->ProcessCompleted());
}

// The remastered look has no tutorial: Play leads to its chapter list, a chapter straight to its game
// screen with the puzzle of the counter, the end dialog's Levels to the remastered level list, and the pause
// menu's Levels to the remastered main menu.
TEST_F(PlayersRoadTest, TheRemasteredRoadGoesFromTheChaptersStraightToTheGame) {
    PrepareScores();
    Start();
    TapAndWait("switch_remastered");
    ASSERT_EQ(Screen(), "RemasteredMahjongMainScene");
    EXPECT_EQ(engine().settings().GetInt("LastGameType", 0), 1);
    // The puzzle counter of the menu and the chapter list names the puzzle that comes next.
    Run("pref int NextPuzzle 50");
    TapAndWait("PlayButton");
    ASSERT_EQ(Screen(), "RemasteredChaptersScene");
    EXPECT_EQ(engine().settings().GetInt("CompletedOnbarding", 0), 0);
    EXPECT_EQ(RoadPuzzle().level, 50);
    TapAndWait("ChapterButton3");
    ASSERT_EQ(Screen(), "RemasteredMahjongGameScene");
    EXPECT_EQ(RoadPuzzle().chapter, 3);
    EXPECT_EQ(engine().session().Get<GameLook>().gameType, GameTypes::remastered);
    ClearBoard();
    Run("wait 2");
    ASSERT_TRUE(Active("EndOfGamePanel"));
    TapCentreOf("EndOfGamePanel/LevelsButton");
    Run("wait 1");
    ASSERT_EQ(Screen(), "RemasteredLevelSelectScene");
    EXPECT_TRUE(Active("PanelPage3"));
    EXPECT_EQ(engine().settings().GetInt("LastGameType", 0), 1);
    // A level of the list opens the remastered game screen, and the list's back button the chapters.
    TapAndWait("LevelButton50");
    ASSERT_EQ(Screen(), "RemasteredMahjongGameScene");
    EXPECT_EQ(RoadPuzzle().level, 50);
    ClearBoard();
    Run("wait 2");
    TapCentreOf("EndOfGamePanel/LevelsButton");
    Run("wait 1");
    ASSERT_EQ(Screen(), "RemasteredLevelSelectScene");
    TapAndWait("BackButton");
    ASSERT_EQ(Screen(), "RemasteredChaptersScene");
    TapAndWait("ChapterButton3");
    ASSERT_EQ(Screen(), "RemasteredMahjongGameScene");
    Run("wait 5");
    Run("tap PauseButton");
    Run("wait 1");
    TapCentreOf("SidePanel/LevelsButton");
    Run("wait 1");
    ASSERT_EQ(Screen(), "RemasteredMahjongMainScene");
    EXPECT_EQ(engine().settings().GetInt("LastGameType", 0), 1);
    // The look has no tutorial: its button opens the chapters.
    TapAndWait("TutorialButton");
    EXPECT_EQ(Screen(), "RemasteredChaptersScene");
    // The next start opens the look last used.
    game_.reset();
    Start();
    EXPECT_EQ(Screen(), "RemasteredMahjongMainScene");
}

// The look belongs to one run: the driver writes the look that the run itself reads and dumps, and the next
// run in the same process starts from the defaults, not from the look the last one left.
TEST_F(PlayersRoadTest, TheDriverSetsTheLookOfItsOwnRunAndTheNextRunStartsFromTheDefaults) {
    Start();
    Run("state gameType barnyard");
    Run("state style barnyard");
    Run("state showEffects false");
    const GameLook& look = engine().session().Get<GameLook>();
    EXPECT_EQ(look.gameType, GameTypes::barnyard);
    EXPECT_EQ(look.style, Styles::barnyard);
    EXPECT_FALSE(look.showEffects);
    EXPECT_EQ(engine().Dump()["gameplay"]["style"], "barnyard");

    game_.reset();
    // No start-up screen: it would choose the look from the settings itself.
    game_ = std::make_unique<jw::testing::InProcessGame>(config_);
    const json gameplay = engine().Dump()["gameplay"];
    EXPECT_EQ(gameplay["gameType"], "classic");
    EXPECT_EQ(gameplay["style"], "classic");
    EXPECT_EQ(gameplay["showEffects"], true);
    Run("state showTimer false");
    EXPECT_FALSE(engine().session().Get<GameLook>().showTimer);
}

// The screen asked for on the command line belongs to the run it was asked of: another run in the same
// process starts at its main menu, and the run that asked opens it once, after its start-up screen.
TEST_F(PlayersRoadTest, TheFirstScreenAskedForOpensOnceAndOnlyInItsOwnRun) {
    game_ = std::make_unique<jw::testing::InProcessGame>(config_);
    OpenFirstScreen(engine(), "BarnyardLevelsScene", 3, 50);

    jw::testing::InProcessGame other(config_);
    other.Run("load StartupScene");
    other.Run("wait 2");
    EXPECT_EQ(other.engine.ActiveScreenName(), "ClassicMahjongMainScene");

    Run("load StartupScene");
    Run("wait 2");
    ASSERT_EQ(Screen(), "BarnyardLevelsScene");
    EXPECT_TRUE(Active("PanelPage3"));
    Run("load StartupScene");
    Run("wait 2");
    EXPECT_EQ(Screen(), "ClassicMahjongMainScene");
}

}  // namespace
}  // namespace jw
