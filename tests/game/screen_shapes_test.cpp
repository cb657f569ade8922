#include <gtest/gtest.h>

#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/GameModes.h"
#include "screens/game/MahjongGameController.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Shape {
    int width;
    int height;
};

// The screen shapes the game is checked at: wide, extra wide, upright, tablet, small laptop.
constexpr Shape kShapes[] = {{1920, 1080}, {2400, 1080}, {1080, 1920}, {2048, 1536}, {1280, 800}};

// Gives for example "1920x1080", which serves both as the argument of the resize command and as
// the label in failure messages.
std::string SizeOf(Shape shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// The game screens of the flat looks at the screen shapes the game is checked at, on the game's own level
// 10 (30 tiles over three layers).
class ScreenShapesTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        EngineConfig config = jw::testing::GameTestConfig(jw::testing::FreshTestFolder("shapes"), 7);
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
    }
    Rect RectOf(const std::string& path) { return game_->engine.Find(path)->ScreenRect(); }
    // The test's screen opened afresh at a shape; its board as the state dump gives it.
    json BoardAt(Shape shape) {
        game_->Run("resize " + SizeOf(shape));
        game_->Run(std::string("load ") + GetParam());
        game_->Run("frames 2");
        return game_->engine.Dump()["board"];
    }

    std::unique_ptr<jw::testing::InProcessGame> game_;
};

// Rectangles that merely touch, or share a strip no more than half a pixel thick, do not count: a
// common area 10 wide and 0.4 high is no overlap.
bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersect(b);
    return both.w > 0.5f && both.h > 0.5f;
}

TEST_P(ScreenShapesTest, NothingCoversATileAndTheBoardFillsTheSpaceTheControlsLeave) {
    const std::vector<std::string> controls = {"Canvas/PauseButton",
                                               "Canvas/Clock",
                                               "Canvas/LevelNumber",
                                               "Canvas/RightButtons/UndoButton",
                                               "Canvas/RightButtons/HintButton",
                                               "Canvas/RightButtons/ReshuffleButton",
                                               "Canvas/RightButtons/HelpButton"};
    // The tile pictures of the look: 134 x 170 classic, 132 x 172 barnyard.
    const float faceRatio =
        std::string(GetParam()).starts_with("Barnyard") ? 132.0f / 172.0f : 134.0f / 170.0f;
    for (Shape shape : kShapes) {
        const std::string size = SizeOf(shape);
        const json board = BoardAt(shape);
        // Only x and y of the extent are used; they start huge so that the first tile replaces
        // them. With no tiles the centre checks below would fail, so an empty board cannot pass.
        Rect extent{1e9f, 1e9f, 0, 0};
        float right = 0, bottom = 0;
        for (const json& tile : board["tiles"]) {
            const Rect place = RectOf(tile["name"]);
            // The two ratios are about 0.788 and 0.767, so this tolerance is narrow enough to tell
            // one look's tiles from the other's.
            EXPECT_NEAR(place.w / place.h, faceRatio, 0.005f) << size << " " << tile["name"];
            for (const std::string& control : controls)
                EXPECT_FALSE(Overlap(place, RectOf(control)))
                    << size << ": " << control << " covers " << tile["name"];
            extent.x = std::min(extent.x, place.x);
            extent.y = std::min(extent.y, place.y);
            right = std::max(right, place.x + place.w);
            bottom = std::max(bottom, place.y + place.h);
        }
        const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        EXPECT_GE(extent.x, 0) << size;
        EXPECT_LE(right, screen.w) << size;
        EXPECT_LE(bottom, screen.h) << size;
        // Centred in the board area, and filling it along one side.
        const Rect area = RectOf("Canvas/BoardArea");
        EXPECT_NEAR((extent.x + right) / 2, area.x + area.w / 2, area.w * 0.05f) << size;
        EXPECT_NEAR((extent.y + bottom) / 2, area.y + area.h / 2, area.h * 0.05f) << size;
        // Tiles keep their proportions, so a board can usually fill the area along one side only;
        // either one is enough.
        EXPECT_TRUE((right - extent.x) > 0.9f * area.w || (bottom - extent.y) > 0.9f * area.h) << size;
        for (const std::string& control : controls) {
            EXPECT_GE(RectOf(control).w, 48) << size << " " << control;
            EXPECT_GE(RectOf(control).h, 48) << size << " " << control;
        }
        // In portrait the side buttons sit under the board, within a thumb's reach.
        if (shape.height > shape.width) {
            // Screen y grows downwards, so a larger y than the lowest tile edge means below the
            // board.
            EXPECT_GT(RectOf("Canvas/RightButtons/UndoButton").y, bottom) << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreenShapesTest,
                         ::testing::Values("ClassicMahjongGameScene", "BarnyardMahjongGameScene"));

// The modelled board: each tile's object lies over its face as the camera shows it.
class ModelledScreenShapesTest : public ScreenShapesTest {};

TEST_P(ModelledScreenShapesTest, NoControlCoversAFaceAndTheBoardFillsTheSpaceTheControlsLeave) {
    const std::vector<std::string> controls = {"Canvas/PauseButton",
                                               "Canvas/Clock",
                                               "Canvas/LevelNumber",
                                               "Canvas/RightButtons/UndoButton",
                                               "Canvas/RightButtons/HintButton",
                                               "Canvas/RightButtons/ReshuffleButton",
                                               "Canvas/RightButtons/HelpButton",
                                               "Canvas/RightButtons/BackgroundButton"};
    // Both are set before the first BoardAt, so that the scene already finds them when it loads.
    game_->Run("state gameType remastered");
    game_->Run("state style remastered");
    for (Shape shape : kShapes) {
        const std::string size = SizeOf(shape);
        const json board = BoardAt(shape);
        float left = 1e9f, top = 1e9f, right = 0, bottom = 0;
        for (const json& tile : board["tiles"]) {
            const Rect face = RectOf(tile["name"]);
            for (const std::string& control : controls)
                EXPECT_FALSE(Overlap(face, RectOf(control)))
                    << size << ": " << control << " covers " << tile["name"];
            left = std::min(left, face.x);
            top = std::min(top, face.y);
            right = std::max(right, face.x + face.w);
            bottom = std::max(bottom, face.y + face.h);
        }
        const Rect area = RectOf("Canvas/BoardArea");
        // Stricter than for the flat looks: the faces must stay inside the board area itself, not
        // just on the screen.
        EXPECT_GE(left, area.x) << size;
        EXPECT_GE(top, area.y) << size;
        EXPECT_LE(right, area.x + area.w) << size;
        EXPECT_LE(bottom, area.y + area.h) << size;
        EXPECT_NEAR((left + right) / 2, area.x + area.w / 2, area.w * 0.05f) << size;
        EXPECT_NEAR((top + bottom) / 2, area.y + area.h / 2, area.h * 0.05f) << size;
        // The tiles' sides and shadows take the last few per cent.
        EXPECT_TRUE((right - left) > 0.9f * area.w || (bottom - top) > 0.85f * area.h) << size;
    }
}

// A derived suite runs only the tests declared under its own name, so the flat checks are not
// repeated on this scene.
INSTANTIATE_TEST_SUITE_P(Looks, ModelledScreenShapesTest, ::testing::Values("RemasteredMahjongGameScene"));

}  // namespace
}  // namespace jw

namespace jw {
namespace {

// A finger needs 44 pixels: on the narrowest phone page the game serves (390 by 844 CSS pixels), every button
// that shows on a screen of the road is at least that big each way.
TEST(TouchTargets, EveryShownButtonIsAFingerWideOnANarrowPhonePage) {
    EngineConfig config;
    config.dataDir = jw::testing::FreshTestFolder("touch-targets");
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR};
    config.screenSize = {390, 844};
    jw::testing::InProcessGame game(config);
    game.Run("state chapterSelected 1");
    for (const char* screen :
         {"ClassicMahjongMainScene", "BarnyardMahjongMainScene", "RemasteredMahjongMainScene",
          "ClassicChaptersScene", "BarnyardChaptersScene", "RemasteredChaptersScene",
          "ClassicLevelSelectScene", "BarnyardLevelsScene", "ClassicWeeklyLevelsScene",
          "ClassicTournamentResultsScene", "OnboardingScene", "ClassicMahjongGameScene",
          "BarnyardMahjongGameScene", "RemasteredMahjongGameScene", "JadewellAR"}) {
        game.Run(std::string("load ") + screen);
        game.Run("frames 2");
        int buttons = 0;
        const json dump = game.engine.Dump();
        for (const json& object : dump["objects"]) {
            if (!object.contains("interactable")) continue;
            ++buttons;
            const json& rect = object["rect"];
            EXPECT_GE(rect[2].get<float>(), 44.0f) << screen << " " << object["path"];
            EXPECT_GE(rect[3].get<float>(), 44.0f) << screen << " " << object["path"];
        }
        EXPECT_GT(buttons, 0) << screen;
    }
}

TEST(BoardGesturesTest, PinchZoomsBetweenHalfAndTwiceTheFitAZoomedBoardDragsAndADoubleTapFitsAgain) {
    EngineConfig config = jw::testing::GameTestConfig(jw::testing::FreshTestFolder("gestures"), 7);
    jw::testing::InProcessGame game(config);
    game.Run("resize 1920x1080");
    game.Run("load ClassicMahjongGameScene");
    game.Run("frames 2");
    GameObject* content = game.engine.Find("Canvas/BoardArea/Content");
    const float fitted = content->rect().scale.x;
    auto pinch = [&](float from, float to) {
        game.Run("down " + std::to_string(960 - from / 2) + ",540 1");
        game.Run("down " + std::to_string(960 + from / 2) + ",540 2");
        game.Run("move " + std::to_string(960 - to / 2) + ",540 1");
        game.Run("move " + std::to_string(960 + to / 2) + ",540 2");
        game.Run("frames 3");
    };
    auto lift = [&] {
        game.Run("up 1");
        game.Run("up 2");
    };
    pinch(200, 300);
    EXPECT_NEAR(content->rect().scale.x, 1.5f * fitted, 0.02f * fitted);
    lift();
    pinch(200, 2000);  // far beyond twice the fit
    EXPECT_FLOAT_EQ(content->rect().scale.x, 2 * fitted);
    // The first finger drags the zoomed board with it.
    const Vec2 before = content->ScreenRect().Center();
    game.Run("move 160,640 1");
    game.Run("frames 3");
    EXPECT_NEAR(content->ScreenRect().Center().x - before.x, 200, 1);  // from -40 to 160
    EXPECT_NEAR(content->ScreenRect().Center().y - before.y, 100, 1);
    lift();
    // Zoomed past its area, the board stays inside it: the tiles that reach under the clock and the corner
    // buttons are neither drawn nor touched there.
    const Rect area = game.engine.Find("Canvas/BoardArea")->ScreenRect();
    ASSERT_LT(content->ScreenRect().y, area.y);
    for (const Vec2 outside : {Vec2{960, area.y - 20}, Vec2{area.x - 20, 540}}) {
        const GameObject* hit = game.engine.HitTest(outside);
        for (; hit; hit = hit->parent()) EXPECT_NE(hit, content) << outside.x << "," << outside.y;
    }
    game.Run("tap 960,1060");
    game.Run("tap 960,1060");
    EXPECT_FLOAT_EQ(content->rect().scale.x, fitted);
    EXPECT_EQ(content->rect().position, Vec2{});
    pinch(1000, 10);  // pinched in, it stops at half the fit and stays centred
    EXPECT_FLOAT_EQ(content->rect().scale.x, 0.5f * fitted);
    EXPECT_EQ(content->rect().position, Vec2{});
    lift();
}

}  // namespace
}  // namespace jw
