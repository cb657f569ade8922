/*
 * Checks that an animator plays tracks of position, alpha and scale, and that it changes state by
 * a direct call or through a bool parameter. The fixture builds a panel with a picture inside it,
 * three states and two transitions. The tests then step the engine by fixed times and read the
 * panel's rect, the picture's shown colour and the count of ended runs. The easing curves are
 * checked on their own, without an engine.
 */
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

class AnimatorTest : public WidgetsTest {
  protected:
    AnimatorTest() : panel(Widget("Panel", {0, 0, 100, 100})) {
        animator = &panel.AddComponent<Animator>();
        child = &Widget("Picture", {0, 0, 10, 10}, &panel).AddComponent<Image>();
        animator->AddState({"Idle", {}, false, nullptr});
        // The two numbers before the ease are the delay and the length in seconds: position and
        // alpha run from 0 to 1 s, scale waits 0.5 s and then runs for 0.5 s.
        AnimationState show{"Show",
                            {{TweenProperty::Position, {0, 0}, {100, 40}, 0, 1, Ease::Linear},
                             {TweenProperty::Alpha, {0, 0}, {1, 0}, 0, 1, Ease::Linear},
                             {TweenProperty::Scale, {1, 1}, {2, 2}, 0.5f, 0.5f, Ease::Linear}},
                            false,
                            [this] { ++showEnded; }};
        animator->AddState(show);
        animator->AddState(
            {"Hide", {{TweenProperty::Alpha, {1, 0}, {0, 0}, 0, 1, Ease::Linear}}, false, nullptr});
        animator->AddTransition({"", "Show", "isVisible", true});
        animator->AddTransition({"Show", "Hide", "isVisible", false});
    }
    GameObject& panel;
    Animator* animator = nullptr;
    Image* child = nullptr;
    int showEnded = 0;
};

TEST_F(AnimatorTest, ReachesTheEndValuesInHalfTheTimeAtSpeedTwo) {
    animator->speed = 2;
    Frames(1, 0.125f);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetBool("isVisible", true);  // else the transition to "Hide" would follow at once
    animator->Play("Show");
    // Two frames of 0.125 s at speed 2 make 0.5 s of animation: position is halfway to {100, 40},
    // and scale is just at the end of its delay.
    Frames(2, 0.125f);
    EXPECT_EQ(panel.rect().position, (Vec2{50, 20}));
    EXPECT_FLOAT_EQ(child->ShownColor().a, 0.5f) << "the alpha fades the children too";
    EXPECT_EQ(panel.rect().scale, (Vec2{1, 1})) << "a delayed track holds its start value";
    EXPECT_EQ(showEnded, 0);
    Frames(2, 0.125f);
    EXPECT_EQ(panel.rect().position, (Vec2{100, 40}));
    EXPECT_EQ(panel.rect().scale, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(child->ShownColor().a, 1);
    EXPECT_EQ(showEnded, 1);
    Frames(4, 0.125f);
    EXPECT_EQ(panel.rect().position, (Vec2{100, 40})) << "stays at the end";
    EXPECT_EQ(showEnded, 1) << "the end is told once";
}

TEST_F(AnimatorTest, BoolParametersChooseTheTransitions) {
    Frames(1);
    animator->SetBool("isVisible", true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Show");
    Frames(3);
    EXPECT_EQ(animator->currentState(), "Show") << "no transition back into the state it is in";
    animator->SetBool("isVisible", false);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Hide");
    animator->Play("Nowhere");
    EXPECT_EQ(animator->currentState(), "Hide");
}

TEST(AnimatorEase, EveryEaseRunsFromZeroToOne) {
    // Only the ends are compared, because a curve such as OutBack goes past 1 on its way.
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_NEAR(ApplyEase(ease, 0), 0, 1e-6);
        EXPECT_NEAR(ApplyEase(ease, 1), 1, 1e-6);
        EXPECT_NEAR(ApplyEase(ease, 2), 1, 1e-6) << "clamped";
    }
}

}  // namespace
}  // namespace jw
