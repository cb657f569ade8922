#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "platform/GameObject.h"
#include "screens/ar/GameController.h"
#include "screens/game/MahjongGameController.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// The augmented-reality screen driven through its states by script, on a machine without a camera: the
// board stands at the fixed place of the neutral view. Level 50 of chapter 3 is the fixture's ten tiles.
class ARScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig config = jw::testing::GameTestConfig(jw::testing::FreshFolderForCurrentTest("ar-"), 5,
                                                          {fs::path(JADEWELL_TEST_DIR) / "fixtures"});
        config.screenSize = {1920, 1080};
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
        Run("pref int LastGameType 3");
        Run("state chapterSelected 3");
        Run("state puzzleToPlay 50");
        Run("load StartupScene");
        Run("wait 2");
    }
    void Run(const std::string& line) { game_->Run(line); }
    bool Active(const std::string& name) {
        GameObject* object = game_->engine.Find(name);
        return object && object->activeInHierarchy();
    }
    // The one panel of the screen on show, or "none".
    std::string PanelShown() {
        std::string shown = "none";
        for (const char* panel :
             {"MainCanvas", "PositioningCanvas", "StartingCanvas", "PauseCanvas", "InstructionCanvas"})
            if (Active(panel)) shown = shown == "none" ? panel : shown + "+" + panel;
        return shown;
    }
    GameObject* Board() { return game_->engine.Find("ARBoard"); }
    States State() { return game_->engine.FindComponent<GameController>()->play().state; }
    bool BoardShown() { return Board() && Board()->activeInHierarchy(); }
    // Two taps at one point, quicker than either double-tap window.
    void DoubleTap(const std::string& at) {
        Run("tap " + at);
        Run("tap " + at);
        Run("frames 1");
    }
    void ExpectState(const std::string& state, const std::string& panel) {
        EXPECT_EQ(NameOf(State()), state);
        // The driver sees the screen's state, with a board placed or not.
        EXPECT_EQ(game_->engine.Dump()["gameplay"]["state"], state);
        EXPECT_EQ(PanelShown(), panel) << "in " << state;
    }

    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_F(ARScreenTest, EveryStateIsReachedByTapsAndShowsItsOwnPanel) {
    ASSERT_EQ(game_->engine.ActiveScreenName(), "JadewellAR");
    EXPECT_EQ(game_->engine.session().Get<GameLook>().gameType, GameTypes::armahjong);
    EXPECT_EQ(game_->engine.session().Get<GameLook>().style, Styles::remastered);
    ExpectState("mainmenu", "MainCanvas");
    EXPECT_FALSE(Board());

    // The main panel's help, and back to the main panel: there is no board to play yet.
    Run("tap HelpButton");
    Run("frames 1");
    ExpectState("showinstructions", "InstructionCanvas");
    // A release in the first tenth of a second is the tap that opened the panel, and is not read.
    Run("tap 900,900");
    ExpectState("showinstructions", "InstructionCanvas");
    Run("wait 0.2");
    Run("tap 900,900");
    Run("frames 1");
    ExpectState("mainmenu", "MainCanvas");

    Run("tap LevelButton");
    Run("frames 2");
    ExpectState("positioning", "PositioningCanvas");
    EXPECT_FALSE(Board());
    // The first release places the board; the start message waits for the next.
    Run("tap 960,540");
    Run("frames 1");
    ExpectState("starting", "StartingCanvas");
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(Board()->parent()->name(), "BoardPlace");
    Run("tap 960,540");
    ExpectState("starting", "StartingCanvas");
    Run("wait 0.2");
    Run("tap 960,540");
    Run("frames 1");
    ExpectState("playing", "none");
    EXPECT_EQ(game_->engine.Dump()["board"]["tiles"].size(), 10u);

    DoubleTap("200,200");
    ExpectState("paused", "PauseCanvas");
    DoubleTap("200,200");
    ExpectState("playing", "none");

    DoubleTap("200,200");
    Run("tap InstructionsButton");
    Run("frames 1");
    ExpectState("showinstructions", "InstructionCanvas");
    Run("wait 0.2");
    Run("tap 900,900");
    Run("frames 1");
    ExpectState("playing", "none");

    // Moving the board hides it until the next placing.
    DoubleTap("200,200");
    Run("tap RepositionButton");
    Run("frames 1");
    ExpectState("repositioning", "PositioningCanvas");
    EXPECT_FALSE(BoardShown());
    GameObject* placed = Board();
    Run("tap 960,540");
    Run("frames 1");
    ExpectState("starting", "StartingCanvas");
    EXPECT_TRUE(BoardShown());
    EXPECT_EQ(Board(), placed);
    Run("wait 0.2");
    Run("tap 960,540");
    Run("frames 1");

    // Restart puts a new board in place of the old one, and plays at once.
    DoubleTap("200,200");
    Run("tap RestartButton");
    Run("frames 2");
    ExpectState("playing", "none");
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(game_->engine.Dump()["board"]["tiles"].size(), 10u);

    DoubleTap("200,200");
    Run("tap MainMenuButton");
    Run("frames 2");
    ExpectState("mainmenu", "MainCanvas");
    EXPECT_FALSE(Board());
}

// The board the screen places plays by the screen's state: it takes a tile in play and none while paused,
// and so does the board a restart puts in its place.
TEST_F(ARScreenTest, ThePlacedBoardTakesTilesOnlyWhileTheScreenPlays) {
    auto pressFreeTile = [this] {
        MahjongBoard& board = MahjongGameController::Running(game_->engine)->board();
        for (int tile = 0; tile < board.TileCount(); ++tile) {
            if (!board.Model().IsOnBoard(tile) || !board.Model().isTileOpen2d(tile) ||
                board.selectedtile() == tile)
                continue;
            board.OnPointerDown(tile);
            board.OnPointerUp(tile);
            return tile;
        }
        return -1;
    };
    Run("tap LevelButton");
    Run("frames 1");
    Run("tap 960,540");
    Run("wait 0.2");
    Run("tap 960,540");
    Run("wait 0.3");
    ASSERT_EQ(State(), States::playing);
    const int taken = pressFreeTile();
    EXPECT_EQ(MahjongGameController::Running(game_->engine)->board().selectedtile(), taken);

    DoubleTap("200,200");
    ASSERT_EQ(State(), States::paused);
    pressFreeTile();
    EXPECT_EQ(MahjongGameController::Running(game_->engine)->board().selectedtile(), taken);

    Run("tap RestartButton");
    Run("wait 0.3");
    ASSERT_EQ(State(), States::playing);
    const int takenAfterRestart = pressFreeTile();
    EXPECT_GE(takenAfterRestart, 0);
    EXPECT_EQ(MahjongGameController::Running(game_->engine)->board().selectedtile(), takenAfterRestart);
}

TEST_F(ARScreenTest, TheTableTopCyclesAndTheLookSwitchesLeaveTheScreen) {
    Run("tap LevelButton");
    Run("frames 1");
    Run("tap 960,540");
    Run("wait 0.2");
    Run("tap 960,540");
    DoubleTap("200,200");
    ASSERT_EQ(NameOf(State()), "paused");
    EXPECT_TRUE(Active("RedBoard"));
    // Red, blue, green, none and red again.
    for (const char* shown : {"BlueBoard", "GreenBoard", "", "RedBoard"}) {
        Run("tap TableTopButton");
        for (const char* top : {"RedBoard", "BlueBoard", "GreenBoard"})
            EXPECT_EQ(Active(top), std::string(top) == shown) << top << " after the change to " << shown;
    }
    EXPECT_EQ(game_->engine.settings().GetInt("TableTop", 0), 1);

    Run("tap MainMenuButton");
    Run("frames 1");
    Run("tap switch_remastered");
    Run("frames 2");
    EXPECT_EQ(game_->engine.ActiveScreenName(), "RemasteredMahjongMainScene");
    EXPECT_EQ(game_->engine.settings().GetInt("LastGameType", 0), 1);
    // The remastered main menu leads back to the augmented-reality screen.
    Run("tap switch_ar");
    Run("frames 2");
    EXPECT_EQ(game_->engine.ActiveScreenName(), "JadewellAR");
    EXPECT_EQ(game_->engine.settings().GetInt("LastGameType", 0), 3);
    EXPECT_EQ(game_->engine.session().Get<GameLook>().gameType, GameTypes::armahjong);
}

// A double tap pauses only where its first tap landed: two quick taps on two tiles are a move.
TEST_F(ARScreenTest, QuickTapsFarApartDoNotPause) {
    Run("tap LevelButton");
    Run("frames 1");
    Run("tap 960,540");
    Run("wait 0.2");
    Run("tap 960,540");
    Run("frames 1");
    Run("tap 400,400");
    Run("tap 1400,700");
    Run("frames 1");
    EXPECT_EQ(NameOf(State()), "playing");
    // Slower than the window, the same point does not pause either.
    Run("tap 400,400");
    Run("wait 0.4");
    Run("tap 400,400");
    Run("frames 1");
    EXPECT_EQ(NameOf(State()), "playing");
}

}  // namespace
}  // namespace jw
