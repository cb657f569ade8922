/*
 * Checks when a button counts a click, how its look follows the pointer, and what happens to
 * handlers added during a click. The fixture puts an image and a button on one object and counts
 * clicks through a listener. The tests feed pointer events straight to the engine and read the
 * results without stepping a frame in between.
 */
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

// The button covers 20 to 80 on both axes, so the first point hits it and the second misses it.
constexpr Vec2 kInside{50, 50};
constexpr Vec2 kOutside{200, 200};

class ButtonTest : public WidgetsTest {
  protected:
    ButtonTest() : object(Widget("Button", {20, 20, 60, 60})) {
        image = &object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        Frames(1);
    }
    GameObject& object;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverItWhileInteractable) {
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        bool disableBeforeDown;
        bool disableWhileHeld;
        bool enableWhileHeld;
        int clicks;
    };
    const std::vector<Case> cases{
        {"released over it", kInside, kInside, false, false, false, 1},
        {"dragged off and released outside", kInside, kOutside, false, false, false, 0},
        {"pressed outside, released over it", kOutside, kInside, false, false, false, 0},
        {"not interactable", kInside, kInside, true, false, false, 0},
        {"disabled while held", kInside, kInside, false, true, false, 0},
        {"pressed while disabled, enabled while held", kInside, kInside, true, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // Also undoes an earlier case that left the button disabled.
        button->SetInteractable(!c.disableBeforeDown);
        engine.PointerDown(0, c.down);
        if (c.disableWhileHeld) button->SetInteractable(false);
        if (c.enableWhileHeld) button->SetInteractable(true);
        // The move comes before the release so that the engine knows what lies under the pointer
        // when it goes up.
        engine.PointerMove(0, c.up);
        engine.PointerUp(0, c.up);
        EXPECT_EQ(clicks, c.clicks);
        // Takes the pointer off the button so that the next case does not start with it hovered.
        engine.PointerMove(0, kOutside);
    }
}

TEST_F(ButtonTest, LookFollowsThePointerAndTintsTheImage) {
    button->colors.pressed = Color::FromBytes(100, 100, 100);
    button->sprites.pressed = "Buttons/pressed";
    button->swapSprites = true;
    image->sprite = "Buttons/normal";

    engine.PointerMove(0, kInside);
    EXPECT_EQ(button->look(), ButtonLook::Highlighted);
    engine.PointerDown(0, kInside);
    EXPECT_EQ(button->look(), ButtonLook::Pressed);
    EXPECT_EQ(image->stateTint, Color::FromBytes(100, 100, 100));
    EXPECT_EQ(image->ShownSprite(), "Buttons/pressed");
    // Leaving does not end the press: the look falls back to Normal, but the button still
    // remembers that it is held.
    engine.PointerMove(0, kOutside);
    EXPECT_EQ(button->look(), ButtonLook::Normal);
    EXPECT_EQ(image->ShownSprite(), "Buttons/normal");
    engine.PointerMove(0, kInside);
    EXPECT_EQ(button->look(), ButtonLook::Pressed) << "back over it while still held";
    engine.PointerUp(0, kInside);
    EXPECT_EQ(button->look(), ButtonLook::Highlighted);

    // The pointer is still over the button here, so Disabled has to win over Highlighted.
    button->SetInteractable(false);
    EXPECT_EQ(button->look(), ButtonLook::Disabled);
    EXPECT_EQ(image->stateTint, button->colors.disabled);
    nlohmann::json described;
    button->Describe(described);
    EXPECT_EQ(described["interactable"], false);
}

TEST_F(ButtonTest, HandlersMayAddHandlersWhileRunning) {
    int late = 0;
    button->AddListener([&] { button->AddListener([&] { ++late; }); });
    Tap(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(late, 0) << "a handler added during a click runs from the next click on";
    // This tap adds a second inner handler, which has to wait as well; `late` would be 2 if it ran
    // at once.
    Tap(kInside);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace jw
