#include <gtest/gtest.h>

#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameModes.h"
#include "board/Road.h"
#include "board/TileKind.h"
#include "platform/DataArrival.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/HeadlessDriver.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/flow/GameSetup.h"
#include "screens/flow/SetupGameScene.h"
#include "screens/game/GameSceneBackground.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/ModelledBoard.h"
#include "screens/ingame/RightButtonsCanvas.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The real game screens in process, driven by the headless driver's commands, on the ten-tile layout of the
// fixture folder (chapter 1, level 10: two layers, two tiles on top).
class GameScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = jw::testing::FreshTestFolder("game-" + TestName());
        game_ = std::make_unique<jw::testing::InProcessGame>(Config(dataDir_));
        engine_ = &game_->engine;
        driver_ = &game_->driver;
    }

    static std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    static EngineConfig Config(const fs::path& dataDir) {
        return jw::testing::GameTestConfig(dataDir, 7, {fs::path(JADEWELL_TEST_DIR) / "fixtures"});
    }

    void Run(const std::string& line) { game_->Run(line); }

    json Board() { return engine_->Dump()["board"]; }

    static json Tile(const json& board, const std::string& name) {
        for (const json& tile : board["tiles"])
            if (tile["name"] == name) return tile;
        return nullptr;
    }

    bool Interactable(const std::string& button) {
        return engine_->Find(button)->GetComponent<Button>()->interactable();
    }

    // The first two free tiles, in placing order, whose kinds match.
    static std::vector<std::string> FreePair(const json& board) {
        std::vector<json> free;
        for (const json& tile : board["tiles"])
            if (tile["free"]) free.push_back(tile);
        for (size_t a = 0; a < free.size(); ++a)
            for (size_t b = a + 1; b < free.size(); ++b)
                if (KindsMatch(KindOfName(free[a]["name"].get<std::string>()),
                               KindOfName(free[b]["name"].get<std::string>())))
                    return {free[a]["name"], free[b]["name"]};
        return {};
    }

    // The pair the hint tinted, from the board's requests (the other tints are the white of a hint taken
    // away).
    static std::vector<std::string> HintedPair(const json& board) {
        const Color hint = MahjongBoard::kHintColor;
        const json hintColor = {hint.r, hint.g, hint.b, hint.a};
        std::vector<std::string> tinted;
        for (const json& request : board["feedback"])
            if (request["request"] == "SetTileColor" && request["color"] == hintColor)
                tinted.push_back(request["tile"]);
        return tinted;
    }

    std::string SavedGameText() { return ReadWholeFile(dataDir_ / "savedgame.dat").value_or("<missing>"); }

    void RemovePair(const std::vector<std::string>& pair) {
        ASSERT_EQ(pair.size(), 2u);
        Run("tap " + pair[0]);
        Run("tap " + pair[1]);
    }

    fs::path dataDir_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
    Engine* engine_ = nullptr;
    HeadlessDriver* driver_ = nullptr;
};

TEST_F(GameScreenTest, EveryPairFoundByHintOrFreeFlagsIsRemovedUntilTheBoardIsCleared) {
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    json board = Board();
    ASSERT_EQ(board["tiles"].size(), 10u);
    EXPECT_EQ(Tile(board, "bamboo_1_1")["shown"], true);
    int removed = 0;
    int undo = 0;
    while (removed < 5) {
        board = Board();
        if (FreePair(board).empty()) {
            // The last pair left no free pair: the board reshuffles itself, and the deal ends the history.
            Run("wait 1");
            board = Board();
            undo = 0;
        }
        std::vector<std::string> pair = FreePair(board);
        if (Interactable("HintButton")) {
            Run("tap HintButton");
            pair = HintedPair(Board());
        }
        ASSERT_EQ(pair.size(), 2u) << "no free pair after " << removed << " pairs\n" << board.dump();
        for (const std::string& name : pair) EXPECT_EQ(Tile(board, name)["free"], true) << name;
        RemovePair(pair);
        ++removed;
        ++undo;
        board = Board();
        for (const std::string& name : pair) EXPECT_EQ(Tile(board, name)["shown"], false) << name;
        if (removed < 5) {
            EXPECT_EQ(board["undo"], undo);
        }
    }
    EXPECT_EQ(board["HintsCounter"], 3);
    EXPECT_FALSE(Interactable("HintButton"));
    EXPECT_EQ(board["showWin"], true);
    EXPECT_EQ(MahjongGameController::Running(*engine_)->play().state, States::levelcleared);
    GameObject* panel = engine_->Find("EndOfGamePanel");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    EXPECT_EQ(SavedGameText(), "");
    EXPECT_EQ(engine_->settings().GetInt("NextPuzzle", 1), 2);

    // The side buttons hide with the dialog, and have nothing left to do on a cleared board: no pair comes
    // back, nothing is dealt.
    EXPECT_FALSE(engine_->Find("RightButtons")->activeSelf());
    InstanceOf<RightButtonsCanvas>(*engine_)->UndoButton_Pressed();
    InstanceOf<RightButtonsCanvas>(*engine_)->ReshuffleButton_Pressed();
    Run("wait 2");
    board = Board();
    for (const json& tile : board["tiles"]) EXPECT_FALSE(tile["shown"]) << tile["name"];
    EXPECT_EQ(MahjongGameController::Running(*engine_)->play().state, States::levelcleared);
    EXPECT_EQ(SavedGameText(), "");
}

TEST_F(GameScreenTest, TouchesOutsidePlayOrInItsFirstMomentDoNothing) {
    struct Case {
        const char* state;
        const char* startedPlayingTime;
    };
    for (Case c : {Case{"paused", "5"}, Case{"helpscreen", "5"}, Case{"playing", "0.1"}}) {
        Run("load ClassicMahjongGameScene");
        Run("frames 2");
        Board();
        Run(std::string("state state ") + c.state);
        Run(std::string("state startedPlayingTime ") + c.startedPlayingTime);
        // The tile layer hides outside play, so press where a tile was through the board itself.
        MahjongBoard& board = MahjongGameController::Running(*engine_)->board();
        for (int tile = 0; tile < board.TileCount(); ++tile) {
            board.OnPointerDown(tile);
            board.OnPointerUp(tile);
        }
        json after = Board();
        EXPECT_TRUE(after["selectedtile"].is_null()) << c.state;
        EXPECT_TRUE(after["feedback"].empty()) << c.state << after["feedback"].dump();
        EXPECT_EQ(after["undo"], 0) << c.state;
    }
}

// Nothing but a state dump reads the board's requests, so a long game without dumps must not pile them up.
// The state of play belongs to the game screen on: the driver reads and sets that screen's, a screen left
// takes its state with it, and outside a game screen the dump shows the state a new screen starts from.
TEST_F(GameScreenTest, TheDriverReadsAndSetsTheStateOfPlayOfTheGameScreenOn) {
    auto gameplay = [this] { return engine_->Dump()["gameplay"]; };
    auto refused = [this](const std::string& line) {
        std::ostringstream out;
        std::string error;
        return !driver_->Execute(line, out, error) && !error.empty();
    };
    Run("load ClassicMahjongMainScene");
    Run("frames 2");
    EXPECT_EQ(gameplay()["state"], "mainmenu");
    EXPECT_EQ(gameplay()["startedPlayingTime"], 0);
    EXPECT_TRUE(refused("state state playing"));

    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    EXPECT_EQ(gameplay()["state"], "playing");
    EXPECT_EQ(gameplay()["startedPlayingTime"], SetupGameScene::kStartedPlayingTime);
    Run("state state paused");
    EXPECT_EQ(MahjongGameController::Running(*engine_)->play().state, States::paused);
    EXPECT_EQ(gameplay()["state"], "paused");

    Run("load ClassicMahjongMainScene");
    Run("frames 2");
    EXPECT_EQ(gameplay()["state"], "mainmenu");
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    EXPECT_EQ(gameplay()["state"], "playing");
}

// The count of three-star games in the dump is the stored one; it has no copy of its own to set.
TEST_F(GameScreenTest, TheDumpsCountOfThreeStarGamesIsTheStoredOne) {
    EXPECT_EQ(engine_->Dump()["gameplay"]["totalGamesWithThreeStars"], 0);
    Run("pref int totalGamesWithThreeStars 4");
    EXPECT_EQ(engine_->Dump()["gameplay"]["totalGamesWithThreeStars"], 4);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(driver_->Execute("state totalGamesWithThreeStars 7", out, error));
    EXPECT_EQ(engine_->Dump()["gameplay"]["totalGamesWithThreeStars"], 4);
}

TEST_F(GameScreenTest, TheBoardKeepsOnlyItsNewestRequestsForTheDump) {
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    Board();
    BoardFeedback& feedback = MahjongGameController::Running(*engine_)->feedback();
    for (int request = 0; request < 1000; ++request) feedback.PlaySound(BoardSound::badtile);
    feedback.SetUndoButtonUsable(true);
    const json requests = Board()["feedback"];
    ASSERT_EQ(requests.size(), 256u);
    EXPECT_EQ(requests.front()["request"], "PlaySound");
    EXPECT_EQ(requests.back()["request"], "SetUndoButtonUsable");
}

TEST_F(GameScreenTest, UndoPutsTheLastPairBackAndTheSavedGameForgetsIt) {
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    EXPECT_FALSE(Interactable("UndoButton"));
    json start = Board();
    std::vector<std::string> pair = FreePair(start);
    RemovePair(pair);
    EXPECT_EQ(json::parse(SavedGameText())["DeletedPairs"].size(), 1u);
    Run("tap UndoButton");
    json board = Board();
    EXPECT_EQ(board["undo"], 0);
    for (const std::string& name : pair) {
        EXPECT_EQ(Tile(board, name)["shown"], true) << name;
        EXPECT_EQ(Tile(board, name)["free"], true) << name;
    }
    EXPECT_FALSE(Interactable("UndoButton"));
    EXPECT_EQ(json::parse(SavedGameText())["DeletedPairs"].size(), 0u);
}

TEST_F(GameScreenTest, ReshuffleDealsAfterPointEightSecondsAndTheClockResumesAfterOnePointSix) {
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    RemovePair(FreePair(Board()));
    ASSERT_EQ(Board()["undo"], 1);
    Run("tap ReshuffleButton");
    Run("wait 0.7");
    json before = Board();
    EXPECT_EQ(before["undo"], 1);
    EXPECT_EQ(before["isRunning"], false);
    Run("wait 0.2");
    json dealt = Board();
    EXPECT_EQ(dealt["undo"], 0);
    EXPECT_FALSE(Interactable("UndoButton"));
    EXPECT_EQ(dealt["isRunning"], false);
    // Eight tiles are left, so the deal lays them out in two columns: on screen too, every tile free and
    // apart from the others, so that each can be tapped.
    Run("frames 1");
    std::vector<Rect> places;
    for (const json& tile : dealt["tiles"]) {
        if (!tile["shown"]) continue;
        EXPECT_TRUE(tile["free"]) << tile["name"];
        places.push_back(engine_->Find(tile["name"].get<std::string>())->ScreenRect());
    }
    ASSERT_EQ(places.size(), 8u);
    for (size_t a = 0; a < places.size(); ++a)
        for (size_t b = a + 1; b < places.size(); ++b)
            EXPECT_LE(places[a].Intersect(places[b]).w * places[a].Intersect(places[b]).h, 1.0f)
                << a << " " << b;
    Run("wait 0.6");
    EXPECT_EQ(Board()["isRunning"], false);
    Run("wait 0.2");
    EXPECT_EQ(Board()["isRunning"], true);
}

TEST_F(GameScreenTest, APairIsSavedInNormalPlayAndNeverInTheTournament) {
    struct Case {
        const char* gameMode;
        const char* puzzleToPlay;
        bool saved;
    };
    for (Case c : {Case{"normal", "10", true}, Case{"weeklytournament", "1", false}}) {
        fs::remove(dataDir_ / "savedgame.dat");
        Run(std::string("state gameMode ") + c.gameMode);
        Run(std::string("state puzzleToPlay ") + c.puzzleToPlay);
        Run("state CURRENT_WEEKLY_TITLEDATA_TOURNAMENT 10");
        Run("load ClassicMahjongGameScene");
        Run("frames 2");
        ASSERT_EQ(Board()["tiles"].size(), 10u) << c.gameMode;
        RemovePair(FreePair(Board()));
        if (!c.saved) {
            EXPECT_EQ(SavedGameText(), "<missing>") << c.gameMode;
            continue;
        }
        json saved = json::parse(SavedGameText());
        EXPECT_EQ(saved["LevelID"], 10);
        EXPECT_EQ(saved["AllPuzzleTiles"].size(), 10u);
        EXPECT_EQ(saved["DeletedPairs"].size(), 1u);
    }
}

// The removed pairs of a saved game, as the names of their tiles.
std::vector<std::vector<std::string>> SavedPairNames(const std::string& savedGameText) {
    const json saved = json::parse(savedGameText);
    std::vector<std::vector<std::string>> pairs;
    for (const json& pair : saved["DeletedPairs"])
        pairs.push_back({pair["Tile1"]["Name"], pair["Tile2"]["Name"]});
    return pairs;
}

TEST_F(GameScreenTest, TwoGamesInOneProcessEachSaveOnlyTheirOwnRemovedPairs) {
    using Pairs = std::vector<std::vector<std::string>>;
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    const std::vector<std::string> firstPair = FreePair(Board());

    // A second game starts and removes a pair while the first one is on. Both deal the same tiles, so a pair
    // of one reaching the other's record would show as one pair too many.
    const fs::path otherDir = jw::testing::FreshTestFolder("game-other-" + TestName());
    jw::testing::InProcessGame other(Config(otherDir));
    other.Run("load ClassicMahjongGameScene");
    other.Run("frames 2");
    const std::vector<std::string> otherPair = FreePair(other.engine.Dump()["board"]);
    ASSERT_EQ(otherPair.size(), 2u);
    other.Run("tap " + otherPair[0]);
    other.Run("tap " + otherPair[1]);

    RemovePair(firstPair);
    EXPECT_EQ(SavedPairNames(SavedGameText()), Pairs{firstPair});
    // A deal forgets the first game's pairs in memory; its next write takes them back from its own file.
    Run("tap ReshuffleButton");
    Run("wait 2");
    const std::vector<std::string> secondPair = FreePair(Board());
    RemovePair(secondPair);
    EXPECT_EQ(SavedPairNames(SavedGameText()), (Pairs{secondPair, firstPair}));
    EXPECT_EQ(SavedPairNames(ReadWholeFile(otherDir / "savedgame.dat").value_or("")), Pairs{otherPair});
}

TEST_F(GameScreenTest, ASavedGameResumesWithItsRemovedPairsHintsAndTime) {
    Run("load BarnyardMahjongGameScene");
    Run("frames 2");
    Run("tap HintButton");
    std::vector<std::string> pair = HintedPair(Board());
    RemovePair(pair);
    Run("wait 3");
    Run("tap HintButton");
    RemovePair(HintedPair(Board()));
    const json saved = json::parse(SavedGameText());
    ASSERT_EQ(saved["DeletedPairs"].size(), 2u);
    EXPECT_EQ(saved["Hints"], 2);

    Run("state openSavedGame true");
    Run("load BarnyardMahjongGameScene");
    Run("frames 1");
    json board = Board();
    EXPECT_EQ(board["undo"], 2);
    EXPECT_EQ(board["HintsCounter"], 2);
    EXPECT_GE(board["GameTime_secs"], saved["TimeSeconds"]);
    EXPECT_EQ(engine_->Dump()["gameplay"]["openSavedGame"], false);
    EXPECT_TRUE(Interactable("UndoButton"));
    int hidden = 0;
    for (const json& tile : board["tiles"]) hidden += tile["shown"] ? 0 : 1;
    EXPECT_EQ(hidden, 4);
    Run("tap UndoButton");
    Run("tap UndoButton");
    for (const std::string& name : pair) EXPECT_EQ(Tile(Board(), name)["shown"], true) << name;
}

// The remastered screen, as the menus leave it.
void LoadRemastered(const std::function<void(const std::string&)>& run) {
    run("state gameType remastered");
    run("state style remastered");
    run("load RemasteredMahjongGameScene");
    run("frames 2");
}

std::string PointOf(Engine& engine, const std::string& name) {
    const Vec2 centre = engine.Find(name)->ScreenRect().Center();
    return std::to_string(static_cast<int>(centre.x)) + "," + std::to_string(static_cast<int>(centre.y));
}

TEST_F(GameScreenTest, TheTableTopButtonCyclesRedBlueGreenAndNoneAndTheScreenOpensOnTheStoredOne) {
    auto shownTop = [this] {
        std::string shown = "none";
        for (const char* top : {"RedBoard", "BlueBoard", "GreenBoard"})
            if (engine_->Find(top)->activeSelf()) shown = shown == "none" ? top : shown + "+" + top;
        return shown;
    };
    Run("pref int TableTop 3");
    LoadRemastered([this](const std::string& line) { Run(line); });
    EXPECT_EQ(shownTop(), "GreenBoard");
    struct Step {
        int stored;
        const char* shown;
    };
    for (Step step : {Step{4, "none"}, Step{1, "RedBoard"}, Step{2, "BlueBoard"}, Step{3, "GreenBoard"}}) {
        Run("tap BackgroundButton");
        EXPECT_EQ(engine_->settings().GetInt("TableTop", 0), step.stored);
        EXPECT_EQ(shownTop(), step.shown) << step.stored;
    }
    Run("tap BackgroundButton");
    Run("load RemasteredMahjongGameScene");
    Run("frames 2");
    EXPECT_EQ(shownTop(), "none");

    // The flat looks have no table top: their button changes the background, and the operation does nothing.
    Run("state gameType classic");
    Run("state style classic");
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    MahjongGameController::Running(*engine_)->changeTableTop();
    EXPECT_EQ(engine_->settings().GetInt("TableTop", 0), 4);
}

// Where data arrives after the start, a background or table top the player chooses is fetched then: until it
// is here, the one before stays.
TEST_F(GameScreenTest, AChosenBackgroundOrTableTopStillOnItsWayShowsOnceItIsHere) {
    std::set<std::string> arriving;
    SetDataArrivalCheck([&](std::string_view name) { return arriving.count(std::string(name)) > 0; });
    struct Restore {
        ~Restore() { SetDataArrivalCheck({}); }
    } restore;
    struct Case {
        const char* look;
        const char* picture;
        std::function<std::string()> shown;
    };
    const Case cases[] = {
        {"classic", "Backgrounds/Classic/Bg2",
         [this] { return InstanceOf<GameSceneBackground>(*engine_)->BackgroundImage->sprite; }},
        {"remastered", "Backgrounds/Remastered/TableBlue",
         [this] {
             for (const char* top : {"RedBoard", "BlueBoard", "GreenBoard"})
                 if (engine_->Find(top)->activeSelf())
                     return engine_->Find(top)->GetComponent<Image>()->sprite;
             return std::string("none");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        arriving.clear();
        Run(std::string("state gameType ") + c.look);
        Run(std::string("state style ") + c.look);
        Run(std::string("load ") +
            (c.look == std::string("classic") ? "ClassicMahjongGameScene" : "RemasteredMahjongGameScene"));
        Run("frames 2");
        const std::string before = c.shown();
        ASSERT_NE(before, c.picture);
        arriving = {c.picture};
        Run("tap BackgroundButton");
        Run("wait 1");
        EXPECT_EQ(c.shown(), before);
        arriving.clear();
        Run("wait 0.5");
        EXPECT_EQ(c.shown(), c.picture);
    }
}

// Where data arrives after the start, the high-contrast tiles chosen in play are fetched then: the board
// shows the screen's own tiles until they are here.
// Two games in one process each keep their own board, clock and menus: what one player does never reaches
// the other's board, and each game's dump shows its own.
TEST_F(GameScreenTest, TwoGamesInOneProcessEachPlayOnlyTheirOwnBoard) {
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    RemovePair(FreePair(Board()));
    jw::testing::InProcessGame other(Config(jw::testing::FreshTestFolder("game-other-" + TestName())));
    other.Run("load ClassicMahjongGameScene");
    other.Run("frames 2");

    Run("tap PauseButton");
    Run("wait 1");
    other.Run("wait 3");
    EXPECT_EQ(MahjongGameController::Running(*engine_)->play().state, States::paused);
    EXPECT_EQ(MahjongGameController::Running(other.engine)->play().state, States::playing);
    const json mine = engine_->Dump();
    const json theirs = other.engine.Dump();
    EXPECT_EQ(mine["board"]["undo"], 1);
    EXPECT_EQ(theirs["board"]["undo"], 0);
    EXPECT_EQ(mine["gameScreen"]["pauseMenu"]["open"], true);
    EXPECT_EQ(theirs["gameScreen"]["pauseMenu"]["open"], false);
    EXPECT_GE(theirs["board"]["GameTime_secs"], 3);
    EXPECT_LT(mine["board"]["GameTime_secs"], 3);
}

TEST_F(GameScreenTest, HighContrastTilesStillOnTheirWayShowOnceTheyAreHere) {
    std::set<std::string> arriving{MahjongGameController::kHighContrastTiles};
    SetDataArrivalCheck([&](std::string_view name) { return arriving.count(std::string(name)) > 0; });
    struct Restore {
        ~Restore() { SetDataArrivalCheck({}); }
    } restore;
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    Run("tap PauseButton");
    Run("wait 1");
    Run("tap OptionsButton");
    Run("tap HighContrastOption");
    Run("wait 1");
    const auto firstTileFace = [this] {
        const std::string first = MahjongGameController::Running(*engine_)->board().NameOf(0);
        return engine_->Find(first)->GetComponent<Image>()->sprite;
    };
    EXPECT_EQ(MahjongGameController::Running(*engine_)->TileFacesInUse(), "Tiles/Classic");
    EXPECT_EQ(firstTileFace().rfind("Tiles/Classic/", 0), 0u) << firstTileFace();
    arriving.clear();
    Run("wait 0.5");
    EXPECT_EQ(MahjongGameController::Running(*engine_)->TileFacesInUse(),
              MahjongGameController::kHighContrastTiles);
    EXPECT_EQ(firstTileFace().rfind("Tiles/HighContrast/", 0), 0u) << firstTileFace();
}

TEST_F(GameScreenTest, AModelledTileIsPickedAsSeenAndAPressSlidOffItIsLetGo) {
    LoadRemastered([this](const std::string& line) { Run(line); });
    Run("wait 0.3");
    // The tile on the second layer stands in front of the middle of the tile behind it (row 2, column 2),
    // so a tap there takes the upper tile, which is free, and not the one that can be seen only around it.
    auto nameAt = [this](int row, int column, int depth) -> std::string {
        const json board = Board();
        for (const json& tile : board["tiles"])
            if (tile["row"] == row && tile["column"] == column && tile["depth"] == depth) return tile["name"];
        return "";
    };
    const std::string upper = nameAt(1, 2, 1), behind = nameAt(2, 2, 0), other = nameAt(1, 4, 1);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(behind.empty());
    Run("tap " + PointOf(*engine_, behind));
    EXPECT_EQ(Board()["selectedtile"], upper);
    // Pressed on another tile and let go over the chosen one: the choice stays.
    Run("down " + PointOf(*engine_, other));
    Run("move " + PointOf(*engine_, upper));
    Run("up");
    EXPECT_EQ(Board()["selectedtile"], upper);
    // The bare table takes a tap without a word.
    Board();
    Run("tap 5,5");
    const json board = Board();
    EXPECT_EQ(board["selectedtile"], upper);
    EXPECT_TRUE(board["feedback"].empty()) << board["feedback"].dump();
}

TEST_F(GameScreenTest, AScreenThatPlacesTheModelledCameraKeepsItThroughDealsAndNewShapes) {
    LoadRemastered([this](const std::string& line) { Run(line); });
    Run("wait 0.3");
    ModelledBoard* modelled = engine_->FindComponent<ModelledBoard>();
    ASSERT_TRUE(modelled);
    const CameraPose fitted = modelled->camera().pose();
    // Steeper and a little to the right, as a board seen through a phone's camera might be.
    const CameraPose placed{{1.5f, 12, -3}, {0.5f, 0, 0.5f}};
    modelled->SetCameraPose(placed);
    Run("resize 1280x800");
    Run("tap ReshuffleButton");
    Run("wait 1");
    EXPECT_EQ(modelled->camera().pose(), placed);
    EXPECT_FALSE(placed == fitted);
    // Taps follow the camera: the middle of a free tile's face, as this camera shows it from high above,
    // picks that tile.
    const MahjongBoard& board = MahjongGameController::Running(*engine_)->board();
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        if (!board.Model().isTileOpen2d(tile)) continue;
        const Vec2 at = engine_->Find(board.NameOf(tile))->ScreenRect().Center();
        EXPECT_EQ(modelled->TileAt(at), tile) << board.NameOf(tile);
    }
}

TEST_F(GameScreenTest, InSpeedPlayAModelledTileShowsTheFaceOfTheKindItBecame) {
    engine_->session().Get<Road>().speedPlay = true;
    // One of the game's fullest boards, so that the whole set is dealt.
    Run("state chapterSelected 6");
    Run("state puzzleToPlay 314");
    LoadRemastered([this](const std::string& line) { Run(line); });
    const ModelledBoard* modelled = engine_->FindComponent<ModelledBoard>();
    ASSERT_TRUE(modelled);
    const MahjongBoard& board = MahjongGameController::Running(*engine_)->board();
    ASSERT_GT(board.TileCount(), 130);
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        const std::string kind(board.mytag(tile));
        EXPECT_EQ(modelled->FacePicture(tile), "Tiles/Remastered/" + kind) << board.NameOf(tile);
        // The reduced set: no bamboo above three, no flowers.
        for (const char* gone : {"bamboo_4", "bamboo_7", "bamboo_9", "flower_"})
            EXPECT_EQ(kind.find(gone), std::string::npos) << board.NameOf(tile);
    }
}

TEST_F(GameScreenTest, AStillModelledBoardDrawsNothingAndARemovedPairFadesOutInAFewFrames) {
    SdlRenderer renderer(engine_->ScreenSize(), engine_->packed());
    engine_->SetRenderer(&renderer);
    LoadRemastered([this](const std::string& line) { Run(line); });
    Run("wait 1.1");
    EXPECT_TRUE(engine_->DrawChanges());
    Run("frames 1");
    EXPECT_FALSE(engine_->DrawChanges());

    RemovePair(FreePair(Board()));
    int changedFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const bool changed = engine_->DrawChanges();
        changedFrames += changed ? 1 : 0;
        if (!changed) break;
        Run("frames 1");
    }
    // 0.35 s at 60 frames a second, give or take the frames of the tap itself.
    EXPECT_GE(changedFrames, 18);
    EXPECT_LE(changedFrames, 26);
    Run("frames 1");
    EXPECT_FALSE(engine_->DrawChanges());
    engine_->SetRenderer(nullptr);
}

}  // namespace
}  // namespace jw
