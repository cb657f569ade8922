/*
 * Presses the play options of the pause menu on the game screen of each look, and checks the
 * switch texts, the stored settings and the board. The test parameter is a scene name, from which
 * the fixture derives the look before it loads the screen. A derived fixture installs process-wide
 * hooks for keeping the whole game offline before the base set-up runs, and clears them after the
 * game is gone. The option for that keeping is expected to be absent without the hooks and present
 * with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/GameModes.h"
#include "platform/DataArrival.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/MovesLeftCounter.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// The play options of the pause menu, pressed through the real game screen of each look.
class PlayOptionsTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        dataDir_ = jw::testing::FreshFolderForCurrentTest("options-");
        EngineConfig config = jw::testing::GameTestConfig(dataDir_, 3);
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
        const std::string screen = GetParam();
        // The look follows from the scene's prefix, with classic as the fallback:
        // "BarnyardMahjongGameScene" gives "barnyard".
        const std::string look = screen.starts_with("Barnyard")     ? "barnyard"
                                 : screen.starts_with("Remastered") ? "remastered"
                                                                    : "classic";
        // The start-up screen leaves the back key's handler, which outlives screens.
        Run("load StartupScene");
        Run("state gameType " + look);
        Run("state style " + look);
        Run("state chapterSelected 5");
        Run("state puzzleToPlay 314");
        Run("load " + screen);
        Run("wait 1");
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dataDir_);
    }
    void Run(const std::string& line) { game_->Run(line); }
    GameObject* Find(const std::string& name) { return game_->engine.Find(name); }
    std::string StateOf(const std::string& option) {
        // Nothing here checks for null, so the option must exist on the loaded screen and have a
        // State child with a Text.
        return Find(option)->Find("State")->GetComponent<Text>()->text;
    }
    int Setting(const std::string& key, int byDefault) {
        return game_->engine.settings().GetInt(key, byDefault);
    }
    void OpenOptions() {
        Run("tap PauseButton");
        // Gives the pause menu time to slide in before its button is tapped.
        Run("wait 1");
        Run("tap OptionsButton");
    }

    fs::path dataDir_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_P(PlayOptionsTest, EachSwitchIsStoredAtOnceAndShowsItsState) {
    OpenOptions();
    ASSERT_TRUE(Find("PlayOptions")->activeInHierarchy());
    // Where the whole game is installed, there is nothing to keep for offline play.
    EXPECT_EQ(Find("WholeGameOption"), nullptr);
    // Ties a switch's object name to its settings key, which can differ, and to the value that
    // holds before the first press.
    struct Case {
        const char* option;
        const char* key;
        int byDefault;
    };
    for (Case c :
         {Case{"WinnableDealsOption", "WinnableDeals", 1}, Case{"NoWinningLineOption", "NoWinningLineOn", 1},
          Case{"MovesLeftOption", "MovesLeftOn", 0}, Case{"HighContrastOption", "HighContrastTiles", 0},
          Case{"DarkTableOption", "DarkTable", 0}}) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(StateOf(c.option), c.byDefault == 1 ? "On" : "Off");
        Run(std::string("tap ") + c.option);
        // The fallback of -1 is neither state, so a setting that was never stored fails.
        // WinnableDeals starts at 1 and must now be 0; DarkTable goes from 0 to 1.
        EXPECT_EQ(Setting(c.key, -1), 1 - c.byDefault);
        EXPECT_EQ(StateOf(c.option), c.byDefault == 1 ? "Off" : "On");
    }
    // The settings file holds them for the next run.
    game_.reset();
    // The first game is already destroyed, so this second engine can know the values only from the
    // data folder.
    EngineConfig config;
    config.dataDir = dataDir_;
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR};
    Engine engine(config);
    EXPECT_EQ(engine.settings().GetInt("WinnableDeals", -1), 0);
    EXPECT_EQ(engine.settings().GetInt("DarkTable", -1), 1);
}

TEST_P(PlayOptionsTest, HighContrastDarkTableAndMovesLeftChangeTheBoardAtOnce) {
    // Both objects exist while switched off, and Find reaches them in that state.
    EXPECT_FALSE(Find("MovesLeft")->activeSelf());
    EXPECT_FALSE(Find("DarkTable")->activeSelf());
    OpenOptions();
    Run("tap HighContrastOption");
    Run("tap DarkTableOption");
    Run("tap MovesLeftOption");
    Run("tap PlayOptionsCloseButton");
    Run("tap ResumeButton");
    Run("frames 2");
    // With a start position of 0, rfind can match only at the front, so a result of 0 means the
    // name has this prefix.
    EXPECT_EQ(MahjongGameController::Running(game_->engine)->TileFacesInUse().rfind("Tiles/HighContrast", 0),
              0u);
    EXPECT_TRUE(Find("DarkTable")->activeInHierarchy());
    for (const char* top : {"RedBoard", "BlueBoard", "GreenBoard"}) {
        // A look need not have all three cloths; those it has must be off while the dark table
        // shows.
        if (GameObject* cloth = Find(top)) {
            EXPECT_FALSE(cloth->activeSelf()) << top;
        }
    }
    ASSERT_TRUE(Find("MovesLeft")->activeInHierarchy());
    // The expected number is counted on the live board, so the test does not depend on how the
    // tiles were dealt.
    const int pairs = MovesLeftCounter::FreePairs(MahjongGameController::Running(game_->engine)->board());
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(Find("MovesLeftText")->GetComponent<Text>()->text, "Moves left: " + std::to_string(pairs));
    // A flat tile shows its high-contrast picture.
    const std::string first = MahjongGameController::Running(game_->engine)->board().NameOf(0);
    // Where the tile object has no Image, the picture check is skipped.
    if (Image* face = Find(first)->GetComponent<Image>()) {
        EXPECT_EQ(face->sprite.rfind("Tiles/HighContrast/", 0), 0u) << face->sprite;
    }
}

TEST_P(PlayOptionsTest, BackAndResumeCloseTheOptionsAndTheTournamentKeepsWinnableDealsOn) {
    OpenOptions();
    // The back key closes the options first, then resumes.
    Run("key Escape");
    Run("frames 1");
    EXPECT_FALSE(Find("PlayOptions")->activeSelf());
    // Still paused: the first Escape was used up by the options and did not resume the game.
    EXPECT_EQ(MahjongGameController::Running(game_->engine)->play().state, States::paused);
    Run("tap OptionsButton");
    // Resume is tapped with the options still open, and must close them too.
    Run("tap ResumeButton");
    Run("frames 1");
    EXPECT_FALSE(Find("PlayOptions")->activeSelf());
    // The mode changes on the running screen, without loading it again, so the options must take
    // it in when they next open.
    Run("state gameMode weeklytournament");
    Run("wait 3");
    OpenOptions();
    EXPECT_EQ(StateOf("WinnableDealsOption"), "On");
    // The switch is On by default as well, so it is the lock that shows the tournament rule at
    // work.
    EXPECT_FALSE(Find("WinnableDealsOption")->GetComponent<Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(EveryLook, PlayOptionsTest,
                         ::testing::Values("ClassicMahjongGameScene", "BarnyardMahjongGameScene",
                                           "RemasteredMahjongGameScene"));

// Where data arrives after the start (the browser game), the options also keep the whole game for offline
// play; the page's setting and what it has kept are the test's.
class WholeGameOptionTest : public PlayOptionsTest {
  protected:
    void SetUp() override {
        // The hooks go in before the base set-up, because that is where the screens are loaded.
        SetDataArrivalCheck([](std::string_view) { return false; });
        // The game reads kept_ through the first function and changes only its on flag through the
        // second; the byte counts move only when a test sets them.
        SetWholeGameKeeper([this] { return kept_; }, [this](bool on) { kept_.on = on; });
        PlayOptionsTest::SetUp();
    }
    void TearDown() override {
        // The game goes first, while its hooks still work. They are then cleared because they
        // outlive the fixture: the keeper's functions hold a pointer to it, and PlayOptionsTest
        // expects no such option.
        PlayOptionsTest::TearDown();
        SetDataArrivalCheck({});
        SetWholeGameKeeper({}, {});
    }

    WholeGameKeeping kept_{.offered = true, .on = false, .keptBytes = 4e6, .allBytes = 40e6};
};

TEST_P(WholeGameOptionTest, ItTurnsTheKeepingOnAndShowsTheShareKeptUntilAllIsKept) {
    OpenOptions();
    ASSERT_TRUE(Find("WholeGameOption")->activeInHierarchy());
    EXPECT_EQ(StateOf("WholeGameOption"), "Off");
    Run("tap WholeGameOption");
    EXPECT_TRUE(kept_.on);
    // 4e6 of 40e6 bytes is 10 %.
    EXPECT_EQ(StateOf("WholeGameOption"), "10%");
    // The share follows the files as they arrive, and reads 100 only once every one is kept.
    kept_.keptBytes = 39.9e6;
    Run("wait 0.5");
    // 39.9e6 of 40e6 is 99.75 %, shown rounded down, so that "On" is left for the complete set.
    EXPECT_EQ(StateOf("WholeGameOption"), "99%");
    kept_.keptBytes = kept_.allBytes;
    // The byte count changes without any event to the game, so the open options need some time to
    // pick it up.
    Run("wait 0.5");
    EXPECT_EQ(StateOf("WholeGameOption"), "On");
    Run("tap WholeGameOption");
    EXPECT_FALSE(kept_.on);
    // Switched off, the option reads Off even though all bytes are still counted as kept.
    EXPECT_EQ(StateOf("WholeGameOption"), "Off");
    // Reopened while files arrive, the options show the share kept by then.
    kept_ = {.offered = true, .on = true, .keptBytes = 20e6, .allBytes = 40e6};
    Run("tap PlayOptionsCloseButton");
    Run("tap OptionsButton");
    // No wait comes before this check, so the text must be right as soon as the options open: 20e6
    // of 40e6 is 50 %.
    EXPECT_EQ(StateOf("WholeGameOption"), "50%");
}

INSTANTIATE_TEST_SUITE_P(EveryLook, WholeGameOptionTest,
                         ::testing::Values("ClassicMahjongGameScene", "BarnyardMahjongGameScene",
                                           "RemasteredMahjongGameScene"));

}  // namespace
}  // namespace jw
