/*
 * Drives a HeadlessDriver with text commands and checks what reaches the engine's components and
 * the log. The fixture gives the driver a wall clock that is a plain number, so time passes on it
 * only when a test moves it. Each test builds widgets, runs a frame, sends commands through a
 * helper that turns the outcome into a string, and then compares recorded clicks, focus changes,
 * frame counts or new log lines.
 */
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

// Hears the application's focus as a screen's component would.
class FocusListener : public Component {
  public:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
    std::vector<bool> heard;
};

class DriverInputTest : public WidgetsTest {
  protected:
    DriverInputTest()
        : driver(
              engine, [](Vec2) {}, [this] { return wallClock; }) {}

    // Runs one driver command; its error, or "" when it succeeded.
    std::string Run(const std::string& line) {
        std::ostringstream out;
        std::string error;
        // A failure that leaves no message becomes "failed", so that it can't pass for the empty
        // string that means success.
        return driver.Execute(line, out, error) ? "" : (error.empty() ? "failed" : error);
    }
    // The listener keeps a reference to the click list, which must therefore outlive any tap on
    // the button.
    Button& AddButton(const std::string& name, Rect area, std::vector<std::string>& clicks) {
        auto& button = Widget(name, area).AddComponent<Button>();
        button.AddListener([&clicks, name] { clicks.push_back(name); });
        return button;
    }
    // Searching takes the new lines out of the log, so a second check sees only what was logged
    // after the first.
    bool Logged(std::string_view fragment) {
        for (const std::string& line : Log::Get().TakeNewLines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    // Declared before the driver, and so initialised before it, because the driver's clock
    // callback reads this value.
    double wallClock = 0;
    HeadlessDriver driver;
};

TEST_F(DriverInputTest, TapNthCountsTheActiveInteractableObjectsOfTheDumpRoundAndRound) {
    std::vector<std::string> clicks;
    AddButton("First", {10, 10, 40, 40}, clicks);
    AddButton("Hidden", {60, 10, 40, 40}, clicks).gameObject().SetActive(false);
    Widget("Label", {110, 10, 40, 40});
    // A disabled button still takes a careless finger, though nothing happens.
    AddButton("Disabled", {160, 10, 40, 40}, clicks).SetInteractable(false);
    AddButton("Last", {210, 10, 40, 40}, clicks);
    Frames(1);
    // Three objects count: First, Disabled and Last. Index 2 is Last, 3 wraps round to First (3
    // mod 3 = 0) and 5 to Last (5 mod 3 = 2).
    for (const char* index : {"0", "2", "3", "5"}) EXPECT_EQ(Run(std::string("tap-nth ") + index), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"First", "Last", "First", "Last"}));
    // The log keeps the index as given, and 230,30 is the centre of Last: 210 + 40 / 2, 10 + 40 /
    // 2.
    EXPECT_TRUE(Logged("tap-nth 5: Canvas/Last at 230,30"));
    EXPECT_NE(Run("tap-nth -1"), "");
    EXPECT_NE(Run("tap-nth two"), "");
}

TEST_F(DriverInputTest, TapNthOnAScreenWithNothingToPressOnlyRunsAFrame) {
    Frames(1);
    const int64_t before = engine.time().frameCount;
    EXPECT_EQ(Run("tap-nth 3"), "");
    EXPECT_EQ(engine.time().frameCount, before + 1);
    EXPECT_TRUE(Logged("nothing to press"));
}

TEST_F(DriverInputTest, FocusReachesTheComponentsAndTakesOnlyLostOrGained) {
    auto& listener = canvas.AddComponent<FocusListener>();
    Frames(1);
    EXPECT_EQ(Run("focus lost"), "");
    EXPECT_EQ(Run("focus gained"), "");
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true}));
    EXPECT_NE(Run("focus"), "");
    EXPECT_NE(Run("focus away"), "");
}

// The engine's frame is timed on the driver's wall clock; this component moves that clock on inside a frame.
class SlowFrame : public Component {
  public:
    explicit SlowFrame(double& clock) : clock_(clock) {}
    void Update(float) override { clock_ += seconds; }
    double seconds = 0;

  private:
    // A reference, so that the time added in Update shows on the clock the driver reads.
    double& clock_;
};

TEST_F(DriverInputTest, AFrameOverASecondOfWallClockTimeIsLogged) {
    auto& slow = canvas.AddComponent<SlowFrame>(wallClock);
    Frames(1);
    // Drops the lines logged during setup, so the first case sees only its own.
    Log::Get().TakeNewLines();
    struct Case {
        double seconds;
        bool logged;
    };
    // Exactly one second is still not logged; the limit itself is allowed.
    for (const Case& c : std::vector<Case>{{0.2, false}, {1.0, false}, {1.25, true}}) {
        SCOPED_TRACE(c.seconds);
        slow.seconds = c.seconds;
        EXPECT_EQ(Run("frames 1"), "");
        EXPECT_EQ(Logged(HeadlessDriver::kSlowFrameLog), c.logged);
    }
    slow.seconds = 1.25;
    EXPECT_EQ(Run("frames 1"), "");
    EXPECT_TRUE(Logged("A frame took 1.25 s of wall-clock time"));
}

}  // namespace
}  // namespace jw
