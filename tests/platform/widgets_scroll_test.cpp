/*
 * Drives a 100-high window on a 300-high list with simulated drags, wheel turns and direct
 * position calls, then reads where the content lands on screen. The content's y runs from 0 at the
 * top to -200 at the end, while the normalized y runs the other way, from 1 down to 0. Steps
 * within a test build on the position the earlier ones left.
 */
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

// A 100 x 100 window on a 100 x 300 list.
class ScrollViewTest : public WidgetsTest {
  protected:
    // `content` takes `view` as its parent, so `view` has to stay declared before it: members are
    // initialised in declaration order.
    ScrollViewTest()
        : view(Widget("View", {0, 0, 100, 100})), content(Widget("Content", {0, 0, 100, 300}, &view)) {
        scroll = &view.AddComponent<ScrollView>();
        scroll->content = &content;
        content.AddComponent<Image>();
        Frames(1);
    }
    // Runs one frame after each move but none after the release, so a caller sees the content
    // exactly where the pointer let go.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        engine.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            engine.PointerMove(0, from + (to - from) * t);
            Frames(1);
        }
        engine.PointerUp(0, to);
    }
    GameObject& view;
    GameObject& content;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheListAndStopsAtItsEnds) {
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1) << "the list starts at its top";
    // 50 of the 200 hidden units are scrolled away, so the normalized position is 1 - 50 / 200 =
    // 0.75.
    Drag({50, 80}, {50, 30});
    EXPECT_FLOAT_EQ(content.ScreenRect().y, -50);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.75f);
    Drag({50, 90}, {50, -200});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0) << "clamped at the bottom";
    EXPECT_FLOAT_EQ(content.ScreenRect().y, -200);
    // Each drag covers 89, so two would give back only 178 of the 200; the third runs into the
    // top.
    Drag({50, 10}, {50, 99});
    Drag({50, 10}, {50, 99});
    Drag({50, 10}, {50, 99});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1) << "clamped at the top";
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 0);
}

TEST_F(ScrollViewTest, TheMouseWheelOverTheListScrollsItWithinItsEnds) {
    auto& row = Widget("Row", {0, 0, 100, 40}, &content);
    row.AddComponent<Image>();
    // No frame runs before the check, so the wheel has to move the content within the call.
    engine.Scroll({50, 50}, {0, -120});  // over a row of the list: the list scrolls
    EXPECT_FLOAT_EQ(content.ScreenRect().y, -120);
    engine.Scroll({50, 50}, {0, 500});
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 0) << "clamped at the top";
    engine.Scroll({500, 500}, {0, -120});  // outside the window: nothing moves
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 0);
}

TEST_F(ScrollViewTest, SwitchedOffAxesAndFittingContentDoNotMove) {
    scroll->inertia = false;
    scroll->vertical = false;
    // Moves on both axes: y is held by the switch, x because there is no spare width to scroll.
    Drag({50, 80}, {10, 10});
    EXPECT_EQ(content.ScreenRect().y, 0);
    EXPECT_EQ(content.ScreenRect().x, 0) << "the content is as wide as the window";
}

TEST_F(ScrollViewTest, NormalizedPositionSetsTheContentAndIsClamped) {
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(content.ScreenRect().y, -100);
    scroll->SetNormalizedPosition({0, 2});
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRest) {
    Drag({50, 90}, {50, 60}, 3);
    float released = content.ScreenRect().y;
    Frames(5);
    float gliding = content.ScreenRect().y;
    EXPECT_LT(gliding, released) << "keeps moving the way it was flicked";
    // Long enough for the glide to end: the velocity must become exactly zero, not just small, or
    // the list would creep on.
    Frames(600);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    float rest = content.ScreenRect().y;
    Frames(10);
    EXPECT_EQ(content.ScreenRect().y, rest);
    EXPECT_GE(rest, -200) << "never past the end";
}

}  // namespace
}  // namespace jw
