#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/KeyboardFocus.h"

namespace jw {
namespace {

// Five targets as a plus sign around a middle one, 200 pixels apart; their objects are only compared.
struct Plus {
    int objects[5] = {};
    std::vector<int> pressed;
    std::vector<FocusTarget> targets;

    Plus() {
        const Vec2 centers[5] = {{300, 300}, {100, 300}, {500, 300}, {300, 100}, {300, 500}};
        for (int i = 0; i < 5; ++i)
            targets.push_back({reinterpret_cast<const GameObject*>(&objects[i]),
                               Rect{centers[i].x - 40, centers[i].y - 40, 80, 80},
                               [this, i] { pressed.push_back(i); }});
    }
    const GameObject* Object(int i) const { return targets[i].object; }
};

TEST(KeyboardFocus, ArrowsMoveToTheNearestTargetAheadAndReturnOrSpacePressesIt) {
    Plus plus;
    KeyboardFocus focus;
    EXPECT_FALSE(focus.ShownArea());
    // The first arrow shows the focus; all being alike, on the target nearest the top left.
    EXPECT_TRUE(focus.Step({"Down"}, plus.targets));
    EXPECT_EQ(focus.Focused(), plus.Object(1));
    struct Move {
        std::string_view key;
        int to;
    };
    // From the left one: right to the middle, on to the right, up to the top (the nearest ahead counts the
    // step aside twice), down to the middle and on to the bottom; nothing lies below it.
    for (Move move : {Move{"Right", 0}, Move{"Right", 2}, Move{"Up", 3}, Move{"Down", 0}, Move{"Down", 4},
                      Move{"Down", 4}, Move{"Left", 1}}) {
        focus.Step({move.key}, plus.targets);
        EXPECT_EQ(focus.Focused(), plus.Object(move.to)) << move.key;
    }
    focus.Step({"Return"}, plus.targets);
    focus.Step({"Space"}, plus.targets);
    EXPECT_EQ(plus.pressed, (std::vector<int>{1, 1}));
    EXPECT_EQ(*focus.ShownArea(), plus.targets[1].area);
}

// A screen change or a closed dialog deletes the focused object, and a new object may take its address: the
// first arrow after it must show the focus as on a fresh screen, not on whatever lives there now.
TEST(KeyboardFocus, AForgottenObjectsAddressIsANewTarget) {
    Plus plus;
    KeyboardFocus focus;
    focus.Step({"Right"}, plus.targets);
    focus.Step({"Right"}, plus.targets);
    ASSERT_EQ(focus.Focused(), plus.Object(0));
    focus.Hide();
    focus.Forget(plus.Object(0));
    // The next screen: a larger target up left, and one at the deleted object's address on the right.
    plus.targets[0].area = {560, 260, 80, 80};
    plus.targets[1].area = {0, 0, 120, 120};
    focus.Step({"Right"}, plus.targets);
    EXPECT_EQ(focus.Focused(), plus.Object(1));
}

TEST(KeyboardFocus, TheFocusFirstShowsOnTheLargestPreferredTarget) {
    Plus plus;
    KeyboardFocus focus;
    plus.targets[4].area = {200, 400, 200, 200};
    focus.Step({"Left"}, plus.targets);
    EXPECT_EQ(focus.Focused(), plus.Object(4));
    // Among preferred targets (a board's tiles beside its buttons), whatever the size of the others.
    KeyboardFocus onBoard;
    plus.targets[2].preferred = plus.targets[3].preferred = true;
    onBoard.Step({"Left"}, plus.targets);
    EXPECT_EQ(onBoard.Focused(), plus.Object(3));
}

TEST(KeyboardFocus, ReturnPressesNothingUntilTheFocusShowsAndAGoneTargetHidesTheRing) {
    Plus plus;
    KeyboardFocus focus;
    focus.Step({"Return"}, plus.targets);
    EXPECT_TRUE(plus.pressed.empty());
    focus.Step({"Right"}, plus.targets);
    focus.Step({"Right"}, plus.targets);
    ASSERT_EQ(focus.Focused(), plus.Object(0));
    // A pointer press hides it; the next arrow shows it again where it was.
    focus.Hide();
    EXPECT_FALSE(focus.ShownArea());
    focus.Step({"Up"}, plus.targets);
    EXPECT_EQ(focus.Focused(), plus.Object(0));
    // The middle target goes (a pair taken): no ring, and the next arrow moves on from where it stood.
    std::vector<FocusTarget> without = plus.targets;
    without.erase(without.begin());
    EXPECT_TRUE(focus.Step({}, without));
    EXPECT_FALSE(focus.ShownArea());
    focus.Step({"Down"}, without);
    EXPECT_EQ(focus.Focused(), plus.Object(4));
}

}  // namespace
}  // namespace jw
