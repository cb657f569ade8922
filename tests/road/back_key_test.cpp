#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/SaveTheGameModule.h"
#include "platform/FileIO.h"
#include "screens/account/AlertScript.h"
#include "screens/account/CloudConnect.h"
#include "screens/ar/GameController.h"
#include "screens/flow/AndroidManager.h"
#include "screens/game/MahjongGameController.h"
#include "screens/ingame/EndOfGameCanvas.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// The back key on every screen, from the start-up screen on (its handler survives screen changes): it
// closes the topmost panel or question as that panel's own close or No button would, and only with none
// open does it do the screen's back.
class BackKeyTest : public ::testing::Test {
  protected:
    // A panel and how the test opens it.
    struct Opening {
        std::string panel;  // path of the panel's object from its top object
        std::function<void()> open;
    };

    void SetUp() override {
        dataDir_ = jw::testing::FreshFolderForCurrentTest("back-");
        EngineConfig config =
            jw::testing::GameTestConfig(dataDir_, 5, {fs::path(JADEWELL_TEST_DIR) / "fixtures"});
        config.screenSize = {1920, 1080};
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
        // The tutorial is done, so Play leads to the chapters.
        Run("pref int CompletedOnbarding 1");
        Run("load StartupScene");
        Run("wait 2");
    }

    void Run(const std::string& line) { game_->Run(line); }
    Engine& engine() { return game_->engine; }
    std::string Screen() { return engine().ActiveScreenName(); }
    bool Shown(const std::string& path) {
        GameObject* object = engine().Find(path);
        return object && object->activeInHierarchy();
    }
    // Long enough for the delayed closes (half a second), the hide animations and a fade.
    void Back() {
        Run("key Escape");
        Run("wait 1");
    }
    // Loads a screen of the road as a menu before it would: with the look of its name written.
    void Load(const std::string& screen) {
        for (const char* look : {"Classic", "Barnyard", "Remastered"}) {
            if (!screen.starts_with(look)) continue;
            const std::string type = look == std::string("Classic")    ? "classic"
                                     : look == std::string("Barnyard") ? "barnyard"
                                                                       : "remastered";
            Run("state gameType " + type);
            Run("state style " + type);
        }
        Run("load " + screen);
        Run("wait 1.5");  // past the menus' one-second offers
        ASSERT_EQ(Screen(), screen);
    }

    // Opens the panels one over another, then presses back once per panel: each press closes the topmost
    // alone and leaves the screen as it was.
    void ExpectBackClosesTopmostFirst(const std::string& screen, const std::vector<Opening>& panels) {
        for (const Opening& opening : panels) {
            opening.open();
            Run("wait 0.5");
            ASSERT_TRUE(Shown(opening.panel)) << opening.panel << " on " << screen;
        }
        for (size_t top = panels.size(); top-- > 0;) {
            Back();
            EXPECT_EQ(Screen(), screen);
            EXPECT_FALSE(Shown(panels[top].panel)) << panels[top].panel << " on " << screen;
            for (size_t below = 0; below < top; ++below)
                EXPECT_TRUE(Shown(panels[below].panel))
                    << panels[below].panel << " under " << panels[top].panel << " on " << screen;
        }
    }

    Opening Tap(const std::string& button, const std::string& panel) {
        return {panel, [this, button] { Run("tap " + button); }};
    }
    Opening AccountDialog() {
        return {"AlertCanvas/CloudConnect/Dialog",
                [this] { engine().FindComponent<CloudConnect>()->ShowDialog(""); }};
    }
    Opening ConnectionAlert() {
        return {"AlertCanvas/ConnectionAlert",
                [this] { engine().FindComponent<AlertScript>()->ShowAlert(); }};
    }
    // The account dialogs, the login dialog from them, and the connection alert over both.
    void ExpectTheAccountDialogsCloseInTurn(const std::string& screen) {
        ExpectBackClosesTopmostFirst(screen, {AccountDialog(), ConnectionAlert()});
        Opening login = Tap("ShowLoginButton", "AlertCanvas/CloudConnect/LoginDialog");
        ExpectBackClosesTopmostFirst(screen, {AccountDialog()});
        AccountDialog().open();
        Run("wait 0.5");
        ExpectBackClosesTopmostFirst(screen, {login, ConnectionAlert()});
        EXPECT_FALSE(Shown("AlertCanvas/CloudConnect/Dialog"));
    }

    void StartLevel(const std::string& gameScreen, int level) {
        Run("state chapterSelected 3");
        Run("state puzzleToPlay " + std::to_string(level));
        Run("state gameMode normal");
        Load(gameScreen);
    }

    fs::path dataDir_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_F(BackKeyTest, OnAMainMenuBackClosesTheTopQuestionOrPanelAndOtherwiseAsksToQuit) {
    for (const char* menu :
         {"ClassicMahjongMainScene", "BarnyardMahjongMainScene", "RemasteredMahjongMainScene"}) {
        SCOPED_TRACE(menu);
        Load(menu);
        for (const char* question : {"ResetScoresButton", "QuitButton"}) {
            const std::string dialog = question == std::string("QuitButton")
                                           ? "ExitGameCanvas/ExitGameDialog"
                                           : "ResetScoresCanvas/ResetScoresDialog";
            ExpectBackClosesTopmostFirst(menu, {Tap(question, dialog)});
        }
        ExpectBackClosesTopmostFirst(menu, {Tap("PrivacyButton", "InfoCanvas/PrivacyPanel")});
        ExpectTheAccountDialogsCloseInTurn(menu);
        // Nothing open: the screen's back asks whether to quit, and back again answers No.
        Back();
        EXPECT_TRUE(Shown("ExitGameCanvas/ExitGameDialog"));
        Back();
        EXPECT_FALSE(Shown("ExitGameCanvas/ExitGameDialog"));
        EXPECT_EQ(Screen(), menu);
    }
}

TEST_F(BackKeyTest, AQuestionNeverOpensOverAnotherAndTheResumeOfferWaitsForTheAnswer) {
    Load("ClassicMahjongMainScene");
    Run("tap ResetScoresButton");
    // The quit button lies under the reset question's cover; the quit question is asked for directly.
    engine().FindComponent<ExitGameCanvas>()->ShowDialog();
    Run("frames 2");
    EXPECT_TRUE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    EXPECT_FALSE(Shown("ExitGameCanvas/ExitGameDialog"));
    Back();
    EXPECT_FALSE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    EXPECT_FALSE(Shown("ExitGameCanvas/ExitGameDialog"));

    // A saved game (the deal writes it): its offer comes a second after the menu opens, but not over the
    // reset question.
    StartLevel("ClassicMahjongGameScene", 50);
    ASSERT_NE(ReadWholeFile(dataDir_ / SaveTheGameModule::SAVED_GAME_FILE).value_or(""), "");
    Run("load ClassicMahjongMainScene");
    Run("frames 3");
    Run("tap ResetScoresButton");
    Run("wait 2");
    EXPECT_TRUE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    EXPECT_FALSE(Shown("SavedGameCanvas/SavedGameDialog"));
    Back();  // No to the reset
    EXPECT_FALSE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    EXPECT_TRUE(Shown("SavedGameCanvas/SavedGameDialog"));
    // Back answers the offer's No: the saved game is forgotten and the menu stays.
    Back();
    EXPECT_FALSE(Shown("SavedGameCanvas/SavedGameDialog"));
    EXPECT_EQ(Screen(), "ClassicMahjongMainScene");
    EXPECT_EQ(ReadWholeFile(dataDir_ / SaveTheGameModule::SAVED_GAME_FILE).value_or("gone"), "");
}

TEST_F(BackKeyTest, ChapterAndLevelListsCloseTheirDialogsThenStepBackAlongTheRoad) {
    struct Case {
        const char* screen;
        const char* backTo;
    };
    for (Case c : {Case{"ClassicChaptersScene", "ClassicMahjongMainScene"},
                   Case{"BarnyardChaptersScene", "BarnyardMahjongMainScene"},
                   Case{"RemasteredChaptersScene", "RemasteredMahjongMainScene"},
                   Case{"ClassicLevelSelectScene", "ClassicChaptersScene"},
                   Case{"BarnyardLevelsScene", "BarnyardChaptersScene"},
                   Case{"ClassicWeeklyLevelsScene", "ClassicMahjongMainScene"},
                   Case{"BarnyardWeeklyLevelsScene", "BarnyardMahjongMainScene"}}) {
        SCOPED_TRACE(c.screen);
        Run("state chapterSelected 3");
        Load(c.screen);
        if (engine().FindComponent<CloudConnect>()) {
            ExpectTheAccountDialogsCloseInTurn(c.screen);
        } else {
            ExpectBackClosesTopmostFirst(c.screen, {ConnectionAlert()});
        }
        Back();
        EXPECT_EQ(Screen(), c.backTo);
    }
}

TEST_F(BackKeyTest, InAGameBackClosesThePauseMenuOrTheHelpAndOtherwiseLeavesAsLevelsDoesEmptyingTheSave) {
    struct Case {
        const char* screen;
        const char* backTo;
    };
    for (Case c : {Case{"ClassicMahjongGameScene", "ClassicLevelSelectScene"},
                   Case{"BarnyardMahjongGameScene", "BarnyardLevelsScene"},
                   Case{"RemasteredMahjongGameScene", "RemasteredMahjongMainScene"}}) {
        SCOPED_TRACE(c.screen);
        StartLevel(c.screen, 50);
        ExpectBackClosesTopmostFirst(c.screen, {Tap("PauseButton", "Canvas/PauseBackground")});
        EXPECT_EQ(MahjongGameController::Running(engine())->play().state, States::playing);
        ExpectBackClosesTopmostFirst(c.screen, {Tap("HelpButton", "Canvas/HelpPanel")});
        EXPECT_EQ(MahjongGameController::Running(engine())->play().state, States::playing);
        ExpectBackClosesTopmostFirst(c.screen, {ConnectionAlert()});

        // The deal wrote the saved game; leaving by back empties it, so no offer follows, and a level list
        // opens on the page of the level (50 is on page 3).
        ASSERT_NE(ReadWholeFile(dataDir_ / SaveTheGameModule::SAVED_GAME_FILE).value_or(""), "");
        Back();
        EXPECT_EQ(Screen(), c.backTo);
        EXPECT_EQ(ReadWholeFile(dataDir_ / SaveTheGameModule::SAVED_GAME_FILE).value_or(""), "");
        if (std::string(c.backTo).ends_with("LevelsScene") ||
            std::string(c.backTo).ends_with("SelectScene")) {
            EXPECT_TRUE(Shown("PanelPage3"));
            EXPECT_FALSE(Shown("PanelPage1"));
        }
    }
}

TEST_F(BackKeyTest, OnTheEndDialogBackIsItsLevelsButtonAndTheListOpensOnTheLevelsPage) {
    StartLevel("ClassicMahjongGameScene", 22);
    engine().FindComponent<EndOfGameCanvas>()->ShowDialog();
    Run("frames 2");
    Back();
    EXPECT_EQ(Screen(), "ClassicLevelSelectScene");
    EXPECT_TRUE(Shown("PanelPage2"));
    EXPECT_FALSE(Shown("PanelPage1"));
    EXPECT_FALSE(Shown("PanelPage3"));
}

// Back from a game opens the level list on the page of the level played, and so does the chapter when it is
// opened again from the chapter list; another chapter opens on its first page.
TEST_F(BackKeyTest, TheLevelListReopensOnThePageOfTheLastLevelPlayed) {
    struct Case {
        int level;
        const char* page;
    };
    for (Case c : {Case{22, "PanelPage2"}, Case{50, "PanelPage3"}, Case{21, "PanelPage1"}}) {
        SCOPED_TRACE(c.level);
        Run("state chapterSelected 3");
        Run("pref int LastChapterSelected 3");
        StartLevel("ClassicMahjongGameScene", c.level);
        Back();
        ASSERT_EQ(Screen(), "ClassicLevelSelectScene");
        EXPECT_TRUE(Shown(c.page));
        Back();
        ASSERT_EQ(Screen(), "ClassicChaptersScene");
        Run("tap ChapterButton3");
        Run("wait 1");
        ASSERT_EQ(Screen(), "ClassicLevelSelectScene");
        EXPECT_TRUE(Shown(c.page));
        for (const char* other : {"PanelPage1", "PanelPage2", "PanelPage3"})
            if (std::string(other) != c.page) {
                EXPECT_FALSE(Shown(other)) << other;
            }
        Back();
        Run("tap ChapterButton4");
        Run("wait 1");
        EXPECT_TRUE(Shown("PanelPage1"));
    }
}

TEST_F(BackKeyTest, TheTutorialAndTheResultsScreenGoBack) {
    Run("state gameType barnyard");
    Run("state style barnyard");
    Load("OnboardingScene");
    Back();
    EXPECT_EQ(Screen(), "BarnyardMahjongMainScene");

    Run("state gameMode normal");
    Load("BarnyardChaptersScene");
    Load("BarnyardTournamentResultsScene");
    Run("state IsCloudLogged true");
    Opening question{"AccountCanvas/DeleteAccountDialog", [this] { Run("tap DeleteAccountButton"); }};
    engine().Find("AccountCanvas/AccountPanel")->SetActive(true);
    ExpectBackClosesTopmostFirst("BarnyardTournamentResultsScene", {question});
    Back();
    EXPECT_NE(Screen(), "BarnyardTournamentResultsScene");
}

TEST_F(BackKeyTest, TheAugmentedRealityScreenClosesItsPanelsLeavesPlayAndLeavesFromItsMainPanel) {
    Load("RemasteredMahjongMainScene");
    Run("tap switch_ar");
    Run("wait 1");
    ASSERT_EQ(Screen(), "JadewellAR");
    ASSERT_TRUE(Shown("Panels/MainCanvas/BackButton"));
    const PlayState& play = engine().FindComponent<GameController>()->play();
    // The instructions from the main panel close back to it.
    Run("tap HelpButton");
    Run("frames 2");
    EXPECT_TRUE(Shown("Panels/InstructionCanvas"));
    Back();
    EXPECT_FALSE(Shown("Panels/InstructionCanvas"));
    EXPECT_TRUE(Shown("Panels/MainCanvas"));
    // Placing the board, then the start message, then play.
    Run("tap LevelButton");
    Run("frames 2");
    EXPECT_TRUE(Shown("Panels/PositioningCanvas"));
    Run("tap 960,540");
    Run("frames 2");
    EXPECT_EQ(play.state, States::starting);
    EXPECT_TRUE(engine().FindComponent<MahjongGameController>());
    Back();
    EXPECT_EQ(play.state, States::playing);
    // On the pause panel back goes on with the game, as its Continue does.
    Run("state state paused");
    Run("frames 2");
    EXPECT_TRUE(Shown("Panels/PauseCanvas"));
    Back();
    EXPECT_EQ(play.state, States::playing);
    EXPECT_FALSE(Shown("Panels/PauseCanvas"));
    // In play back is the pause panel's Main Menu: the main panel, whose back leaves for the remastered
    // main menu.
    Back();
    EXPECT_EQ(play.state, States::mainmenu);
    EXPECT_TRUE(Shown("Panels/MainCanvas"));
    EXPECT_FALSE(engine().FindComponent<MahjongGameController>());  // the placed board is gone
    Back();
    EXPECT_EQ(Screen(), "RemasteredMahjongMainScene");
    EXPECT_EQ(engine().session().Get<GameLook>().gameType, GameTypes::remastered);
    EXPECT_EQ(engine().settings().GetInt("LastGameType", -1), 1);
}

}  // namespace
}  // namespace jw
