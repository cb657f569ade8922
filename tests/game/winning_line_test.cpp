#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/GameModes.h"
#include "board/Road.h"
#include "platform/FileIO.h"
#include "platform/ui/Button.h"
#include "screens/game/MahjongGameController.h"
#include "solver/PositionSolve.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game's own data and level 5-314 (138 tiles; about a quarter of its uniform deals cannot be cleared),
// played through the real game screen and checked with the driver's `solve`.
class WinningLineTest : public ::testing::Test {
  protected:
    void SetUp() override { dataDir_ = jw::testing::FreshFolderForCurrentTest("winning-"); }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dataDir_);
    }

    void StartGame(uint64_t seed) {
        game_.reset();
        EngineConfig config = jw::testing::GameTestConfig(dataDir_, seed);
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
    }
    void OpenLevel(const std::string& screen, int chapter, int level) {
        Run("state chapterSelected " + std::to_string(chapter));
        Run("state puzzleToPlay " + std::to_string(level));
        Run("load " + screen);
        // Tiles take touches once play has run a little.
        Run("wait 1");
    }

    void Run(const std::string& line) { game_->Run(line); }
    std::string Output(const std::string& line) {
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(game_->driver.Execute(line, out, error)) << line << ": " << error;
        return out.str();
    }
    json Solve() { return json::parse(Output("solve")); }
    json Board() { return game_->engine.Dump()["board"]; }
    static int Shown(const json& board) {
        int shown = 0;
        for (const json& tile : board["tiles"]) shown += tile["shown"] ? 1 : 0;
        return shown;
    }
    // Taps one pair of tiles by their slots, as a player would.
    void TapPair(const json& board, int first, int second) {
        Run("tap " + board["tiles"][first]["name"].get<std::string>());
        Run("tap " + board["tiles"][second]["name"].get<std::string>());
    }

    fs::path dataDir_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_F(WinningLineTest, WinnableDealsOfALevelWhereAQuarterAreLostAreEachClearedByTappingTheSolveLine) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartGame(seed);
        OpenLevel("ClassicMahjongGameScene", 5, 314);
        const json verdict = Solve();
        ASSERT_EQ(verdict["verdict"], "solvable");
        const json start = Board();
        ASSERT_EQ(Shown(start), 138);
        ASSERT_EQ(verdict["line"].size(), 69u);
        for (const json& pair : verdict["line"]) TapPair(start, pair[0], pair[1]);
        const json end = Board();
        EXPECT_EQ(end["showWin"], true);
        EXPECT_EQ(Shown(end), 0);
    }
}

TEST_F(WinningLineTest, WithWinnableDealsOffSomeSeedsDealBoardsThatCannotBeCleared) {
    // The check above means something only if the game's plain deal loses some boards: about 7 % of its
    // deals of this level cannot be cleared (a quarter of the uniform ones), so 60 seeds lose a few.
    int lost = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        StartGame(seed);
        Run("pref int WinnableDeals 0");
        OpenLevel("ClassicMahjongGameScene", 5, 314);
        lost += Solve()["verdict"] == "unsolvable" ? 1 : 0;
    }
    EXPECT_GT(lost, 0);
}

TEST_F(WinningLineTest, TheWeeklyTournamentDealsWinnableBoardsEvenWithTheSettingOff) {
    StartGame(5);
    Run("pref int WinnableDeals 0");
    Run("state gameMode weeklytournament");
    // Tournament puzzle 1 is level 5-314 (4 × 315 + 314).
    Run("state CURRENT_WEEKLY_TITLEDATA_TOURNAMENT 1574,1,2");
    Run("state puzzleToPlay 1");
    Run("load ClassicMahjongGameScene");
    Run("wait 1");
    ASSERT_EQ(Shown(Board()), 138);
    EXPECT_EQ(Solve()["verdict"], "solvable");
}

TEST_F(WinningLineTest, SpeedPlaysReducedFacesAreProvedWithinTheGamesBudget) {
    // Speed play's large classes go to the search of moves; the game's budget keeps every proof short, and a
    // deal it gives up on is dealt again.
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartGame(seed);
        game_->engine.session().Get<Road>().speedPlay = true;
        OpenLevel("ClassicMahjongGameScene", 5, 314);
        ASSERT_EQ(Shown(Board()), 138);
        const PositionVerdict* verdict = MahjongGameController::Running(game_->engine)->CurrentVerdict();
        ASSERT_NE(verdict, nullptr);
        EXPECT_TRUE(verdict->solvable);
        EXPECT_EQ(verdict->line.size(), 69u);
    }
}

TEST_F(WinningLineTest, AReshuffleIsProvedClearableAndShownAfterItsDelay) {
    for (const char* screen :
         {"ClassicMahjongGameScene", "BarnyardMahjongGameScene", "RemasteredMahjongGameScene"}) {
        SCOPED_TRACE(screen);
        StartGame(9);
        OpenLevel(screen, 5, 314);
        const json before = Board();
        // A few pairs of the line, then the reshuffle button.
        const json line = Solve()["line"];
        for (int pair = 0; pair < 5; ++pair) TapPair(before, line[pair][0], line[pair][1]);
        Run("tap ReshuffleButton");
        Run("wait 1");
        const json after = Board();
        EXPECT_EQ(Shown(after), 128);
        EXPECT_EQ(after["undo"], 0);
        EXPECT_EQ(Solve()["verdict"], "solvable");
    }
}

TEST_F(WinningLineTest, ThreeHintsInARowEachKeepTheBoardClearable) {
    StartGame(4);
    OpenLevel("ClassicMahjongGameScene", 5, 314);
    for (int hint = 1; hint <= 3; ++hint) {
        SCOPED_TRACE("hint " + std::to_string(hint));
        Run("tap HintButton");
        const json board = Board();
        std::vector<std::string> hinted;
        for (const json& tile : board["tiles"])
            if (tile["hinted"]) hinted.push_back(tile["name"]);
        ASSERT_EQ(hinted.size(), 2u);
        Run("tap " + hinted[0]);
        Run("tap " + hinted[1]);
        EXPECT_EQ(Shown(Board()), 138 - 2 * hint);
        EXPECT_EQ(Solve()["verdict"], "solvable");
    }
}

TEST_F(WinningLineTest, RedoTakesTheUndonePairAwayAgainAndTheSavedGameFollows) {
    StartGame(6);
    OpenLevel("ClassicMahjongGameScene", 5, 314);
    const json start = Board();
    const json line = Solve()["line"];
    auto savedPairs = [this] {
        return json::parse(ReadWholeFile(dataDir_ / "savedgame.dat").value_or("{}"))["DeletedPairs"].size();
    };
    TapPair(start, line[0][0], line[0][1]);
    TapPair(start, line[1][0], line[1][1]);
    // By the buttons, then by the keys.
    for (const auto& [undo, redo] :
         {std::pair{"tap UndoButton", "tap RedoButton"}, {"key Ctrl+Z", "key Ctrl+Y"}}) {
        SCOPED_TRACE(undo);
        Run(undo);
        EXPECT_EQ(Shown(Board()), 136);
        EXPECT_EQ(Board()["canRedo"], true);
        EXPECT_EQ(savedPairs(), 1u);
        Run(redo);
        const json board = Board();
        EXPECT_EQ(Shown(board), 134);
        EXPECT_EQ(board["tiles"][line[1][0].get<int>()]["shown"], false);
        EXPECT_EQ(board["tiles"][line[1][1].get<int>()]["shown"], false);
        EXPECT_EQ(board["undo"], 2);
        EXPECT_EQ(board["canRedo"], false);
        EXPECT_EQ(savedPairs(), 2u);
    }
    // A pair of the player's own ends what could be redone.
    Run("tap UndoButton");
    TapPair(start, line[1][0], line[1][1]);
    EXPECT_EQ(Board()["canRedo"], false);
    EXPECT_FALSE(game_->engine.Find("RedoButton")->GetComponent<Button>()->interactable());

    // The saved game resumes with both pairs gone, and undo then redo work on it.
    game_.reset();
    StartGame(6);
    Run("state chapterSelected 5");
    Run("state puzzleToPlay 314");
    Run("state openSavedGame true");
    Run("load ClassicMahjongGameScene");
    Run("wait 1");
    EXPECT_EQ(Shown(Board()), 134);
    Run("tap UndoButton");
    Run("tap RedoButton");
    EXPECT_EQ(Shown(Board()), 134);
    EXPECT_EQ(savedPairs(), 2u);
    EXPECT_EQ(Solve()["verdict"], "solvable");
}

// A free pair whose removal loses the board on screen, found with the solver on a copy of the board; none
// when every free pair keeps it clearable.
std::optional<std::pair<int, int>> LosingPair(Engine& engine) {
    const BoardModel& model = MahjongGameController::Running(engine)->board().Model();
    std::vector<int> free;
    for (int tile = 0; tile < model.TileCount(); ++tile)
        if (model.IsOnBoard(tile) && model.isTileOpen2d(tile)) free.push_back(tile);
    for (size_t a = 0; a < free.size(); ++a) {
        for (size_t b = a + 1; b < free.size(); ++b) {
            if (model.NumberOf(free[a]) != model.NumberOf(free[b])) continue;
            BoardModel after = model;
            after.Remove(free[a]);
            after.Remove(free[b]);
            after.setupOpenTilesArray2d();
            if (after.anyOpenTileHasAnOpenMatch2d() && !SolvePosition(after).solvable)
                return std::pair{free[a], free[b]};
        }
    }
    return std::nullopt;
}

TEST_F(WinningLineTest, ALostPositionShowsTheNoticeWhoseUndoGoesBackToAClearableOne) {
    StartGame(2);
    OpenLevel("ClassicMahjongGameScene", 5, 314);
    EXPECT_FALSE(game_->engine.Find("NoWinningLineNotice")->activeSelf());
    // Along the winning line until some pair would lose the board, then that pair.
    const json start = Board();
    const json line = Solve()["line"];
    std::optional<std::pair<int, int>> losing;
    int played = 0;
    for (; played < 60 && !(losing = LosingPair(game_->engine)); ++played)
        TapPair(start, line[played][0], line[played][1]);
    ASSERT_TRUE(losing) << "no losing pair along the line";
    EXPECT_FALSE(game_->engine.Find("NoWinningLineNotice")->activeSelf());
    TapPair(start, losing->first, losing->second);
    ASSERT_EQ(Solve()["verdict"], "unsolvable");
    Run("frames 1");
    ASSERT_TRUE(game_->engine.Find("NoWinningLineNotice")->activeInHierarchy());

    Run("tap NoWinningLineUndoButton");
    EXPECT_FALSE(game_->engine.Find("NoWinningLineNotice")->activeSelf());
    EXPECT_EQ(Solve()["verdict"], "solvable");
    EXPECT_EQ(Board()["undo"], played);
    EXPECT_TRUE(Board()["tiles"][losing->first]["shown"]);

    // Playing on from a lost position keeps the notice away until the board changes; the option turns it off.
    TapPair(start, losing->first, losing->second);
    Run("frames 1");
    ASSERT_TRUE(game_->engine.Find("NoWinningLineNotice")->activeSelf());
    Run("tap NoWinningLineCloseButton");
    Run("frames 2");
    EXPECT_FALSE(game_->engine.Find("NoWinningLineNotice")->activeSelf());
    Run("pref int NoWinningLineOn 0");
    Run("tap UndoButton");
    TapPair(start, losing->first, losing->second);
    Run("frames 2");
    EXPECT_FALSE(game_->engine.Find("NoWinningLineNotice")->activeSelf());
}

TEST_F(WinningLineTest, AProofWhoseScreenIsLeftBeforeItsAnswerIsDropped) {
    StartGame(3);
    OpenLevel("ClassicMahjongGameScene", 5, 314);
    Run("tap ReshuffleButton");
    // The reshuffle's deal is posted to the worker at 0.8 s; its answer comes a frame later, after the next
    // screen has replaced this one.
    for (int frame = 0; frame < 120 && !MahjongGameController::Running(game_->engine)->board().AwaitingDeal();
         ++frame)
        Run("frames 1");
    ASSERT_TRUE(MahjongGameController::Running(game_->engine)->board().AwaitingDeal());
    Run("load ClassicMahjongMainScene");
    Run("frames 2");
    EXPECT_EQ(game_->engine.Dump()["screen"], "ClassicMahjongMainScene");
    EXPECT_EQ(game_->engine.background().Pending(), 0u);
}

TEST_F(WinningLineTest, SolveWithoutABoardEndsTheRunWithAnError) {
    StartGame(1);
    Run("load ClassicMahjongMainScene");
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(game_->driver.Execute("solve", out, error));
    EXPECT_EQ(error, "solve needs a board on screen");
}

}  // namespace
}  // namespace jw
