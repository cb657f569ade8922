/*
 * Feeds text commands to a driver that steps an engine, and checks what `tap` and `waitnet` do to
 * objects, frames and back-end requests. The fixture builds a fresh engine for each test. A
 * command runs either singly through Execute, which keeps the refusal text in `error`, or as part
 * of a script through Run, which yields an exit status. The buttons are bare components that count
 * clicks, and the back end is a fake that withholds its answers for a set stretch of real time, so
 * waits are measured on the steady clock.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"
#include "tests/online/FakeBackend.h"

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"

namespace jw {
namespace {

using Clock = std::chrono::steady_clock;

// Counts the clicks it receives.
class ClickCounter : public Component {
  public:
    bool HandlesPointer() const override { return true; }
    bool BlocksPointer() const override { return true; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

// A service client whose answers arrive only once `delay` of real time has passed since it was made.
class SlowBackend : public online_testing::FakeBackend {
  public:
    explicit SlowBackend(Clock::duration delay) : due_(Clock::now() + delay) {}
    // Before the due time a call does nothing and the requests stay pending in the base class, so
    // whoever waits has to keep calling.
    void DeliverAnswers() override {
        if (Clock::now() >= due_) FakeBackend::DeliverAnswers();
    }

  private:
    Clock::time_point due_;
};

class HeadlessDriverTest : public ::testing::Test {
  protected:
    HeadlessDriverTest()
        : engine(EngineConfig{
              jw::testing::FreshTestFolder(std::string("driver-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {},
              7,
              {800, 600}}),
          driver(engine, [](Vec2) {}) {
        Log::Get().SetEcho(false);
    }

    ClickCounter& Button(GameObject& parent, const std::string& name, Rect place) {
        GameObject& button = parent.CreateChild(name);
        button.rect() = RectTransform::At({0, 0}, {place.x, place.y}, {place.w, place.h}, {0, 0});
        return button.AddComponent<ClickCounter>();
    }

    bool Execute(const std::string& line) {
        std::ostringstream out;
        // Cleared first, so that a message left by an earlier refusal cannot be taken for this
        // command's.
        error.clear();
        return driver.Execute(line, out, error);
    }

    int RunScript(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        return driver.Run(in, out);
    }

    // Declared before the driver, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the engine outlives the driver.
    Engine engine;
    HeadlessDriver driver;
    std::string error;
};

// The end dialog's button over the pause menu's hidden one of the same name, which comes first on the
// screen.
TEST_F(HeadlessDriverTest, TapByNameTakesTheActiveObjectAndRefusesANameSharedByActiveOnes) {
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& pause = canvas.CreateChild("PauseMenu");
    ClickCounter& hidden = Button(pause, "LevelsButton", {0, 0, 100, 100});
    pause.SetActive(false);
    GameObject& endDialog = canvas.CreateChild("EndDialog");
    ClickCounter& shown = Button(endDialog, "LevelsButton", {200, 0, 100, 100});
    driver.RunFrames(1);

    ASSERT_TRUE(Execute("tap LevelsButton")) << error;
    EXPECT_EQ(shown.clicks, 1);
    EXPECT_EQ(hidden.clicks, 0);

    pause.SetActive(true);
    EXPECT_FALSE(Execute("tap LevelsButton"));
    EXPECT_EQ(
        error,
        "2 active objects are named 'LevelsButton'; name one by its path: Canvas/PauseMenu/LevelsButton "
        "Canvas/EndDialog/LevelsButton");
    // The refused tap reached neither button: the total is still the 1 from the first tap.
    EXPECT_EQ(shown.clicks + hidden.clicks, 1);
    EXPECT_EQ(RunScript("tap LevelsButton\n"), 2);

    // A path names one of them; a name no active object has is refused as before.
    ASSERT_TRUE(Execute("tap Canvas/PauseMenu/LevelsButton")) << error;
    EXPECT_EQ(hidden.clicks, 1);
    endDialog.SetActive(false);
    pause.SetActive(false);
    EXPECT_FALSE(Execute("tap LevelsButton"));
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the rest of it free.
    EXPECT_EQ(error.rfind("no active object 'LevelsButton'", 0), 0u) << error;
    EXPECT_FALSE(Execute("tap Canvas/EndDialog/LevelsButton"));
}

TEST_F(HeadlessDriverTest, WaitnetRunsFramesInRealTimeUntilEveryAnswerAndTheRequestsItLedToHaveArrived) {
    auto backend = std::make_unique<SlowBackend>(std::chrono::milliseconds(300));
    // Ownership moves to the engine on the next line; moving the pointer leaves the object where
    // it is, so this reference stays usable.
    SlowBackend& slow = *backend;
    engine.SetBackend(std::move(backend));
    bool loggedIn = false, versionsArrived = false;
    // Declared after the two flags and so destroyed before them: a guarded answer can no longer
    // run once the flags it writes to are gone.
    Lifetime asking;
    slow.LoginWithEmailAddress(
        {},
        Guard(asking,
              [&](const LoginAnswer&) {
                  loggedIn = true;
                  // Asked from inside the first answer, so this request does not exist yet when
                  // `waitnet` starts. The wait has to look at the pending requests again after
                  // each delivery, not just count those it began with.
                  slow.GetPlayerStatisticVersions(
                      "WeeklyTournament",
                      Guard(asking, [&](const std::vector<StatisticVersion>&) { versionsArrived = true; }),
                      {});
              }),
        {});
    const double gameTimeBefore = engine.Dump()["time"].get<double>();
    const Clock::time_point start = Clock::now();

    ASSERT_TRUE(Execute("waitnet 10")) << error;
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(versionsArrived);
    EXPECT_EQ(slow.PendingRequests(), 0u);
    // Game time kept step with the wall clock.
    EXPECT_GE(engine.Dump()["time"].get<double>() - gameTimeBefore, 0.28);

    // Nothing pending: one frame, at once.
    const int frame = engine.Dump()["frame"].get<int>();
    ASSERT_TRUE(Execute("waitnet 10")) << error;
    EXPECT_EQ(engine.Dump()["frame"].get<int>(), frame + 1);

    for (const char* bad : {"waitnet", "waitnet -1", "waitnet soon"}) EXPECT_FALSE(Execute(bad)) << bad;
}

TEST_F(HeadlessDriverTest, WaitnetGivesUpAtItsLimitAndTheScriptEndsWithStatusTwo) {
    // An hour is far beyond both limits below, so each wait can end only by giving up.
    auto backend = std::make_unique<SlowBackend>(std::chrono::hours(1));
    SlowBackend& slow = *backend;
    engine.SetBackend(std::move(backend));
    slow.GetTitleData({"Tournament1Levels"}, {}, {});
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(Execute("waitnet 0.2"));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(error, "1 back-end requests still unanswered after 0.2 s");
    // The request from above is still pending, so the script's wait fails too, and the `quit`
    // after it does not turn the status into success.
    EXPECT_EQ(RunScript("waitnet 0.1\nquit\n"), 2);
}

}  // namespace
}  // namespace jw
