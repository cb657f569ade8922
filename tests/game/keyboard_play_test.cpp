/*
 * Drives a game inside the test process with key and tap commands, and judges the outcome from the
 * engine's JSON dump. The fixture gives each test a fresh data folder; OpenBoard sets the session
 * state and then loads a game screen, while FocusedTile turns the dump's focus path back into an
 * entry of the board's tile list. A dump is a snapshot, so the tests take a new one after the
 * commands whose effect they check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/GameModes.h"
#include "screens/game/MahjongGameController.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class KeyboardPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = jw::testing::FreshFolderForCurrentTest("keys-");
        EngineConfig config = jw::testing::GameTestConfig(dataDir_, 3);
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
    }
    void TearDown() override {
        // The game is destroyed before its folder is deleted, so it cannot write into a folder
        // that is being removed.
        game_.reset();
        fs::remove_all(dataDir_);
    }
    void Run(const std::string& line) { game_->Run(line); }
    json Dump() { return game_->engine.Dump(); }
    void OpenBoard(const std::string& screen, const std::string& look) {
        // The state goes in before the load, so look, chapter and puzzle are in place when the
        // screen starts.
        Run("state gameType " + look);
        Run("state style " + look);
        Run("state chapterSelected 5");
        Run("state puzzleToPlay 314");
        Run("load " + screen);
        Run("wait 1");
    }
    // The tile of the board section that the focus stands on, or null.
    static json FocusedTile(const json& dump) {
        if (dump["focus"].is_null()) return nullptr;
        const std::string path = dump["focus"]["path"];
        // The added slash makes a tile's name match the whole last part of the path: a path ending
        // in "/Tile12" does not match a tile named "2".
        for (const json& tile : dump["board"]["tiles"])
            if (path.ends_with("/" + tile["name"].get<std::string>())) return tile;
        return nullptr;
    }

    fs::path dataDir_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_F(KeyboardPlayTest, ArrowsMoveAFocusOverFreeTilesAndReturnSelectsTheFocusedOne) {
    for (const auto& [screen, look] : {std::pair{"ClassicMahjongGameScene", "classic"},
                                       {"BarnyardMahjongGameScene", "barnyard"},
                                       {"RemasteredMahjongGameScene", "remastered"}}) {
        SCOPED_TRACE(screen);
        OpenBoard(screen, look);
        EXPECT_TRUE(Dump()["focus"].is_null());
        // Starts empty, so the first step passes the comparison; later steps must differ only from
        // the tile just before.
        std::string last;
        // Every step lands on a free tile, and Right moves it on.
        for (int step = 0; step < 4; ++step) {
            Run("key Right");
            const json tile = FocusedTile(Dump());
            ASSERT_FALSE(tile.is_null()) << Dump()["focus"];
            EXPECT_TRUE(tile["free"]);
            EXPECT_NE(tile["name"], last);
            last = tile["name"];
        }
        Run("key Return");
        EXPECT_EQ(Dump()["board"]["selectedtile"], last);
        // A tap hides the focus; the next arrow shows it where it was.
        Run("tap PauseButton");
        Run("key Escape");
        EXPECT_TRUE(Dump()["focus"].is_null());
    }
}

TEST_F(KeyboardPlayTest, HShowsAHintAndCtrlZUndoesThePair) {
    OpenBoard("ClassicMahjongGameScene", "classic");
    Run("key H");
    json board = Dump()["board"];
    EXPECT_EQ(board["HintsCounter"], 1);
    std::vector<std::string> hinted;
    for (const json& tile : board["tiles"])
        if (tile["hinted"]) hinted.push_back(tile["name"]);
    // Stops the test here on any other count, since both entries are indexed below.
    ASSERT_EQ(hinted.size(), 2u);
    Run("tap " + hinted[0]);
    Run("tap " + hinted[1]);
    // A removed pair counts as one undo step, not two.
    ASSERT_EQ(Dump()["board"]["undo"], 1);
    Run("key Ctrl+Z");
    EXPECT_EQ(Dump()["board"]["undo"], 0);
    Run("key Ctrl+Y");
    EXPECT_EQ(Dump()["board"]["undo"], 1);
}

TEST_F(KeyboardPlayTest, OnAMenuTheFocusMovesOverButtonsAndReturnPressesOne) {
    Run("load ClassicMahjongMainScene");
    Run("wait 1");
    // The conversion to a string throws while nothing has the focus, so an arrow key must come
    // first.
    auto focused = [this] { return Dump()["focus"]["path"].get<std::string>(); };
    // The first arrow shows the focus on the main button; the arrows then move it over the buttons.
    Run("key Down");
    EXPECT_EQ(focused(), "Canvas/PlayButton");
    Run("key Down");
    EXPECT_EQ(focused(), "Canvas/SpeedPlayButton");
    Run("key Right");
    EXPECT_NE(focused(), "Canvas/SpeedPlayButton");
    Run("key Left");
    Run("key Up");
    EXPECT_EQ(focused(), "Canvas/PlayButton");
    Run("key Return");
    Run("wait 2");
    EXPECT_NE(Dump()["screen"], "ClassicMahjongMainScene");
}

}  // namespace
}  // namespace jw
