/*
 * Moves a simulated pointer over a button and lets time pass in steps of 0.1 s to check when its
 * tooltip box appears, hides and where it is placed. Waiting needs frames, while leaving or
 * pressing has to hide the box at once, before another frame runs.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

class TooltipTest : public WidgetsTest {
  protected:
    TooltipTest() : button(Widget("Play", {100, 100, 80, 40})) {
        button.AddComponent<Button>();
        tooltip = &button.AddComponent<Tooltip>();
        tooltip->SetTooltipText("Play");
        Frames(1);
    }
    GameObject* Box() const { return engine.Find("Canvas/Tooltip Container/MetroSimpleEdit"); }
    // A box that can't be found and one that is inactive both count as not shown, so tests can ask
    // before the first tooltip appears.
    bool BoxShown() const { return Box() && Box()->activeSelf(); }

    GameObject& button;
    Tooltip* tooltip = nullptr;
};

TEST_F(TooltipTest, ShowsAfterThePointerRestsAndHidesOnExit) {
    engine.PointerMove(0, {120, 120});
    Frames(5, 0.1f);
    EXPECT_FALSE(BoxShown()) << "0.5 s is not yet a rest";
    // The sixth step brings the rest to about 0.6 s, just past the limit.
    Frames(1, 0.1f);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(Box()->FindByPath("Text")->GetComponent<Text>()->text, "Play");
    Rect box = Box()->ScreenRect();
    EXPECT_LE(box.y + box.h, 100) << "above the button";

    engine.PointerMove(0, {10, 10});
    EXPECT_FALSE(BoxShown());
}

TEST_F(TooltipTest, APressHidesItAndAShortVisitShowsNothing) {
    engine.PointerMove(0, {120, 120});
    Frames(7, 0.1f);
    ASSERT_TRUE(BoxShown());
    engine.PointerDown(0, {120, 120});
    EXPECT_FALSE(BoxShown());
    engine.PointerUp(0, {120, 120});
    Frames(10, 0.1f);
    EXPECT_FALSE(BoxShown()) << "not again until the pointer comes back";

    engine.PointerMove(0, {10, 10});
    engine.PointerMove(0, {120, 120});
    // The visits last 0.3 s and 0.4 s: together they would pass the limit, so time carried over
    // would show the box.
    Frames(3, 0.1f);
    engine.PointerMove(0, {10, 10});
    engine.PointerMove(0, {120, 120});
    Frames(4, 0.1f);
    EXPECT_FALSE(BoxShown()) << "the rest starts again on each visit";
}

TEST_F(TooltipTest, ABoxNearTheTopEdgeGoesBelowAndStaysOnScreen) {
    // The button now reaches from y = 0 to 40, which leaves no room above it, and its right side
    // runs to x = 370, past the limit checked below.
    button.rect().position = {290, 0};
    engine.PointerMove(0, {300, 10});
    Frames(7, 0.1f);
    ASSERT_TRUE(BoxShown());
    Rect box = Box()->ScreenRect();
    EXPECT_GE(box.y, 40);
    EXPECT_LE(box.x + box.w, 320.5f);
}

}  // namespace
}  // namespace jw
