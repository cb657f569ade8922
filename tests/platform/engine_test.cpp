/*
 * Drives a real Engine frame by frame, without a window, and checks the order and timing of what
 * it calls. Most tests register a screen builder, ask for the screen with LoadScreen and then run
 * frames, since the screen is built in a frame and not at the request. Recorder components write
 * the calls they get into a journal shared through the fixture, which is compared with the
 * expected sequence. Other tests feed pointer events, fades, templates or session data straight to
 * the engine. Time moves only by the seconds handed to Frame, except where a test installs its own
 * input clock.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// The prefix keeps these folders apart from those that other test files ask for under the same
// name.
fs::path FreshFolder(const std::string& name) {
    return jw::testing::FreshTestFolder("engine-" + name);
}

// Writes down every engine call it receives, so tests can check their order.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    // Set after AddComponent has returned, so entries carry the right prefix only because Awake is
    // held back until later.
    std::string label;
    void Awake() override { journal_.push_back(label + ":awake"); }
    void Start() override { journal_.push_back(label + ":start"); }
    void Update(float) override { journal_.push_back(label + ":update"); }
    // Counted and not journaled: the number of fixed steps in a frame depends on its length, and
    // entries for them would upset the exact sequences the tests compare.
    void FixedUpdate(float) override { ++fixedSteps; }
    void OnDestroy() override { journal_.push_back(label + ":destroy"); }
    void OnPointerDown(const PointerEvent& e) override {
        journal_.push_back(label + ":down" + std::to_string(e.tapCount));
    }
    void OnPointerUp(const PointerEvent&) override { journal_.push_back(label + ":up"); }
    void OnPointerClick(const PointerEvent&) override { journal_.push_back(label + ":click"); }
    // Blocking makes the object catch a hit, handling makes it the one that receives the press. A
    // component that only blocks lets the press go on to its parent, as the icon test below shows.
    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    int fixedSteps = 0;

  private:
    std::vector<std::string>& journal_;
};

class EngineTest : public ::testing::Test {
  protected:
    // The running test's name goes into the folder name, so each test of the fixture gets a data
    // folder of its own. The 800x600 screen is what the placement test calculates with.
    EngineTest()
        : engine(EngineConfig{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                              {},
                              7,
                              {800, 600}}) {}

    // The recorder keeps a reference to the fixture's journal, so use this only for objects of an
    // engine that goes before the journal does.
    Recorder& AddRecorder(GameObject& object, const std::string& label) {
        auto& recorder = object.AddComponent<Recorder>(journal);
        recorder.label = label;
        return recorder;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
    }

    // Must stay declared before the engine. Members are destroyed in reverse order, so the engine
    // goes first and its recorders can still write their destroy entries into a living journal.
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(EngineTest, CreationComesBeforeTheFirstFrameWhichComesBeforeEveryFrame) {
    engine.RegisterScreen("One", [&](Engine& e) {
        auto& a = e.CreateObject("A");
        AddRecorder(a, "a");
        // The child gets its recorder after the parent has its own, and the expected order
        // follows: within each phase a comes before b, and both have started before either is
        // updated.
        AddRecorder(a.CreateChild("B"), "b");
    });
    engine.LoadScreen("One");
    // Two frames give two updates each, so the first frame already builds the screen, wakes and
    // starts its components, and updates them.
    Frames(2);
    std::vector<std::string> expected{"a:awake",  "b:awake",  "a:start",  "b:start",
                                      "a:update", "b:update", "a:update", "b:update"};
    EXPECT_EQ(journal, expected);
}

// A session part keeps what one screen wrote for the next, outlives the objects that read it as they go,
// and a new engine starts from the part's defaults.
TEST_F(EngineTest, ASessionPartCrossesScreenChangesAndANewEngineStartsFromItsDefaults) {
    // Session parts are looked up by type, and the first Get makes one with its default values. A
    // struct local to the test therefore can't collide with a part used elsewhere.
    struct Road {
        int level = 10;
    };
    class LevelOnDestroy : public Component {
      public:
        explicit LevelOnDestroy(int& seen) : seen_(seen) {}
        // Runs while the engine is being torn down, so the session has to outlive the objects for
        // this read to be valid.
        void OnDestroy() override { seen_ = engine().session().Get<Road>().level; }

      private:
        int& seen_;
    };
    int seenAtTheEnd = 0;
    {
        Engine first(EngineConfig{FreshFolder("session-first"), {}, 1, {800, 600}});
        first.RegisterScreen("Levels", [](Engine& e) { e.session().Get<Road>().level = 42; });
        first.RegisterScreen(
            "Game", [&](Engine& e) { e.CreateObject("Board").AddComponent<LevelOnDestroy>(seenAtTheEnd); });
        first.LoadScreen("Levels");
        first.Frame(1.0f / 60);
        first.LoadScreen("Game");
        first.Frame(1.0f / 60);
        EXPECT_EQ(first.session().Get<Road>().level, 42);
    }
    // Readable only after the scope above has closed: the board is still on when the last frame
    // ends, and its OnDestroy comes with the end of the first engine.
    EXPECT_EQ(seenAtTheEnd, 42);
    EXPECT_EQ(engine.session().Get<Road>().level, 10);
}

TEST_F(EngineTest, AwakeSeesTheFieldsSetRightAfterAddComponentAndWaitsForActivation) {
    std::string seenLabel;
    class Reader : public Component {
      public:
        explicit Reader(std::string& seen) : seen_(seen) {}
        std::string label = "unset";
        void Awake() override { seen_ = label; }

      private:
        std::string& seen_;
    };
    engine.RegisterScreen("One", [&](Engine& e) {
        auto& object = e.CreateObject("Dialog");
        // Switched off before the component is added, so that Awake has to wait for the activation
        // further down and not merely for the next frame.
        object.SetActive(false);
        object.AddComponent<Reader>(seenLabel).label = "set";
    });
    engine.LoadScreen("One");
    Frames(1);
    EXPECT_EQ(seenLabel, "");
    engine.Find("Dialog")->SetActive(true);
    Frames(1);
    EXPECT_EQ(seenLabel, "set");
}

// A service made on first use, outside any screen, is woken at once: once, not again at the next frame,
// and it hears of its end even when its engine goes before a frame ran (a static pointing at it would
// otherwise be left dangling for the next engine).
TEST(EngineLifetime, AComponentWokenAtOnceWakesOnceAndHearsOfItsEnd) {
    // Declared outside both scopes because the recorders write to it while their engines are being
    // destroyed.
    std::vector<std::string> journal;
    {
        Engine engine(EngineConfig{FreshFolder("woken-at-once"), {}, 7, {800, 600}});
        auto& recorder = engine.CreateObject("Service").AddComponent<Recorder>(journal);
        recorder.label = "service";
        engine.AwakeNow(recorder);
        EXPECT_EQ(journal, (std::vector<std::string>{"service:awake"}));
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(journal, (std::vector<std::string>{"service:awake", "service:start", "service:update"}));
    }
    {
        Engine engine(EngineConfig{FreshFolder("woken-at-once-2"), {}, 7, {800, 600}});
        auto& recorder = engine.CreateObject("Service").AddComponent<Recorder>(journal);
        recorder.label = "short";
        // No frame follows, so this component is awake but never started, and still has to get its
        // destroy call.
        engine.AwakeNow(recorder);
    }
    EXPECT_EQ(journal.back(), "short:destroy");
}

TEST_F(EngineTest, EnableAndDisableFollowTheObjectAndItsParents) {
    class Watcher : public Component {
      public:
        explicit Watcher(std::vector<std::string>& journal) : journal_(journal) {}
        void Awake() override { journal_.push_back("awake"); }
        void OnEnable() override { journal_.push_back("enable"); }
        void OnDisable() override { journal_.push_back("disable"); }
        void OnDestroy() override { journal_.push_back("destroy"); }

      private:
        std::vector<std::string>& journal_;
    };
    auto& dialog = engine.CreateObject("Dialog");
    // The calls below trace as follows: dialog off gives disable, panel off and dialog on give
    // nothing because the panel stays inactive throughout, panel on gives enable, the two
    // SetEnabled calls give disable and enable, and the destruction gives disable, then destroy.
    auto& watcher = dialog.CreateChild("Panel").AddComponent<Watcher>(journal);
    Frames(1);
    dialog.SetActive(false);
    dialog.SetActive(false);  // no change, no call
    watcher.gameObject().SetActive(false);
    dialog.SetActive(true);  // the panel itself is still inactive
    watcher.gameObject().SetActive(true);
    watcher.SetEnabled(false);
    watcher.SetEnabled(true);
    dialog.Destroy();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"awake", "enable", "disable", "enable", "disable", "enable",
                                                 "disable", "destroy"}));
}

TEST_F(EngineTest, AnObjectGoneDuringTheUpdatesGetsNoneOfTheRest) {
    // Taken off its parent with no new one, an object goes at once: components walked after it in the same
    // frame must not be called (under ASan a call would be a use after free).
    class Taker : public Component {
      public:
        GameObject* taken = nullptr;
        void Update(float) override {
            // The exchange empties the pointer before the object goes, so the second frame finds
            // null and doesn't touch the object again.
            if (taken) std::exchange(taken, nullptr)->SetParent(nullptr);
        }
    };
    GameObject& root = engine.CreateObject("Root");
    // Made before its siblings so that its Update is walked first. If it came last, the others
    // would already have had their update in the frame that removes them.
    auto& taker = root.CreateChild("Taker").AddComponent<Taker>();
    GameObject& gone = root.CreateChild("Gone");
    AddRecorder(gone, "gone");
    AddRecorder(gone.CreateChild("Below"), "below");
    AddRecorder(root.CreateChild("Stays"), "stays");
    Frames(1);
    // Drops the entries of the first frame, in which the doomed objects were still updated
    // normally.
    journal.clear();
    taker.taken = &gone;
    Frames(2);
    std::vector<std::string> updates;
    for (const std::string& entry : journal)
        if (entry.ends_with(":update")) updates.push_back(entry);
    EXPECT_EQ(updates, (std::vector<std::string>{"stays:update", "stays:update"}));
}

TEST_F(EngineTest, FixedStepsRunAtFiftyHertzWhateverTheFrameRate) {
    Recorder* recorder = nullptr;
    // The builder runs only once a frame loads the screen, so the recorder is handed out through a
    // pointer that stays null until then.
    engine.RegisterScreen("One", [&](Engine& e) { recorder = &AddRecorder(e.CreateObject("A"), "a"); });
    engine.LoadScreen("One");
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30.0f);  // one second
    // Fifty steps a second are 0.02 s each. A frame of 1/30 s holds one or two of them, and the
    // remainder has to carry over between frames for thirty frames to add up to exactly 50.
    EXPECT_EQ(recorder->fixedSteps, 50);
}

TEST_F(EngineTest, DelayedCallsAndRoutinesOfALeftScreenNeverRun) {
    int delayedRuns = 0;
    int routineSteps = 0;
    engine.RegisterScreen("First", [&](Engine& e) {
        auto& recorder = AddRecorder(e.CreateObject("A"), "a");
        recorder.Invoke(0.8f, [&] { ++delayedRuns; });
        recorder.StartRoutine([&](float) {
            ++routineSteps;
            // Returning false keeps a routine going for another frame, so this one would count on
            // for as long as its owner lives.
            return false;
        });
    });
    engine.RegisterScreen("Second", [](Engine& e) { e.CreateObject("B"); });
    engine.LoadScreen("First");
    Frames(10);
    int stepsBeforeLeaving = routineSteps;
    engine.LoadScreen("Second");
    // Ten frames before the change were about 0.17 s, and these 120 add 2 s, so the call due after
    // 0.8 s would have run by now had it survived.
    Frames(120);
    EXPECT_EQ(delayedRuns, 0);
    EXPECT_EQ(routineSteps, stepsBeforeLeaving);
    EXPECT_EQ(engine.ActiveScreenName(), "Second");
    EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST_F(EngineTest, AScreenWhoseDataIsStillArrivingWaitsWithTheCurrentScreenOnAndNoBusyFrames) {
    bool arrived = false;
    // Asked with the name of the screen to load. It answers true for First at once and holds back
    // Second until the flag is set.
    engine.SetScreenDataCheck([&](const std::string& screen) { return screen != "Second" || arrived; });
    engine.RegisterScreen("First", [](Engine& e) { e.CreateObject("A"); });
    engine.RegisterScreen("Second", [](Engine& e) { e.CreateObject("B"); });
    engine.LoadScreen("First");
    Frames(2);
    engine.LoadScreen("Second");
    Frames(1);
    // While it waits, frames come only to look again, not at the display's rate.
    ASSERT_TRUE(engine.NextFrameDue().has_value());
    EXPECT_GT(*engine.NextFrameDue(), 0.1);
    // Half a second of frames with the data still missing: the repeated checks must neither load
    // the new screen nor take down the current one.
    Frames(30);
    EXPECT_EQ(engine.ActiveScreenName(), "First");
    ASSERT_NE(engine.Find("A"), nullptr);
    arrived = true;
    // The engine looks again only now and then while it waits, so the load may come some frames
    // after the data has arrived. Half a second leaves room for that.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine.ActiveScreenName(), "Second");
    EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST_F(EngineTest, DelayedCallRunsOnTheFrameItFallsDue) {
    // Negative until the call runs, so a call that never came can't pass for one at time 0.
    float ranAt = -1;
    engine.RegisterScreen("One", [&](Engine& e) {
        auto& recorder = AddRecorder(e.CreateObject("A"), "a");
        recorder.Invoke(0.5f, [&] { ranAt = e.time().time; });
    });
    engine.LoadScreen("One");
    for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
    EXPECT_NEAR(ranAt, 0.6f, 1e-4f);  // scheduled during the first frame, which began at 0.1 s
}

TEST_F(EngineTest, RoutineWaitsUntilItsFlagIsSet) {
    bool flag = false;
    int finishedOnFrame = -1;
    engine.RegisterScreen("One", [&](Engine& e) {
        auto& recorder = AddRecorder(e.CreateObject("A"), "a");
        recorder.StartRoutine([&](float) {
            if (!flag) return false;
            finishedOnFrame = static_cast<int>(e.time().frameCount);
            return true;
        });
    });
    engine.LoadScreen("One");
    Frames(5);
    flag = true;
    Frames(3);
    // Five frames pass with the flag down, and the routine sees it raised in the next one. Frames
    // are counted from 1, so that is frame 6, and the two frames after it must not run the routine
    // again.
    EXPECT_EQ(finishedOnFrame, 6);
}

TEST_F(EngineTest, SurvivingObjectKeepsItsStateAcrossScreenLoads) {
    engine.RegisterScreen("First", [&](Engine& e) {
        auto& music = e.CreateObject("MusicPlayer");
        AddRecorder(music, "music");
        music.DontDestroyOnLoad();
        music.rect().position = {12, 34};
        AddRecorder(e.CreateObject("Menu"), "menu");
    });
    engine.RegisterScreen("Second", [](Engine& e) { e.CreateObject("Game"); });
    engine.LoadScreen("First");
    Frames(1);
    engine.LoadScreen("Second");
    Frames(1);
    engine.LoadScreen("First");
    Frames(1);
    GameObject* music = engine.Find("MusicPlayer");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->rect().position, (Vec2{12, 34}));
    // Two menus were built, but only the first has been left. The second belongs to the screen
    // that is on when the journal is read.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu:destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "music:destroy"), 0);
}

// Each engine keeps its own instance of a kind: the first stays or the newest takes over, and a second
// engine sees none of the first one's.
TEST_F(EngineTest, InstancePoliciesKeepTheFirstOrTakeTheNewestOfTheirOwnEngine) {
    struct Music : Component {};
    // Hides the platform's Canvas inside this test. The two empty structs are separate kinds, so
    // the claims on one don't affect the other.
    struct Canvas : Component {};
    auto& a = engine.CreateObject("A").AddComponent<Music>();
    auto& b = engine.CreateObject("B").AddComponent<Music>();
    EXPECT_TRUE(ClaimInstanceFirstWins(&a));
    // A refused claim also has the late component's object destroyed, which the frame below
    // carries out.
    EXPECT_FALSE(ClaimInstanceFirstWins(&b));
    EXPECT_EQ(InstanceOf<Music>(engine), &a);
    Frames(1);
    EXPECT_EQ(engine.Find("B"), nullptr);  // the duplicate destroyed its object

    auto& first = engine.CreateObject("First").AddComponent<Canvas>();
    auto& newest = engine.CreateObject("Newest").AddComponent<Canvas>();
    ClaimInstanceNewestWins(&first);
    ClaimInstanceNewestWins(&newest);
    EXPECT_EQ(InstanceOf<Canvas>(engine), &newest);
    ReleaseInstance(&first);  // an older one leaving takes nothing with it
    EXPECT_EQ(InstanceOf<Canvas>(engine), &newest);
    ReleaseInstance(&newest);
    EXPECT_EQ(InstanceOf<Canvas>(engine), nullptr);

    Engine other(EngineConfig{FreshFolder("instance-other"), {}, 1, {800, 600}});
    EXPECT_EQ(InstanceOf<Music>(other), nullptr);
}

TEST_F(EngineTest, FindsObjectsByPathAndByName) {
    auto& canvas = engine.CreateObject("Canvas");
    auto& panel = canvas.CreateChild("Panel");
    auto& button = panel.CreateChild("Button");
    EXPECT_EQ(engine.Find("Canvas/Panel/Button"), &button);
    EXPECT_EQ(engine.Find("Button"), &button);
    // A path has to name every level, so leaving out Panel finds nothing, while a bare name is
    // found at any depth.
    EXPECT_EQ(engine.Find("Canvas/Button"), nullptr);
    EXPECT_EQ(engine.Find("Canvas/Panel/Missing"), nullptr);
    EXPECT_EQ(button.Path(), "Canvas/Panel/Button");
}

TEST_F(EngineTest, TemplatesAreInstantiatedByResourcePath) {
    engine.RegisterTemplate(
        "CloudDialogs/ClassicAlertConn", [&](Engine& e, GameObject* parent) -> GameObject& {
            // The parent may be null, as in the last call of this test, which names none. A
            // builder has to make a root object then.
            GameObject& alert = parent ? parent->CreateChild("Alert") : e.CreateObject("Alert");
            AddRecorder(alert, "alert");
            return alert;
        });
    auto& canvas = engine.CreateObject("Canvas");
    GameObject* alert = engine.Instantiate("CloudDialogs/ClassicAlertConn", &canvas);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->parent(), &canvas);
    EXPECT_EQ(journal, std::vector<std::string>{"alert:awake"});  // awake as soon as it is built
    EXPECT_EQ(engine.Instantiate("CloudDialogs/Missing"), nullptr);
}

TEST_F(EngineTest, AnchorsPivotAndCanvasScalePlaceObjectsOnScreen) {
    auto& canvas = engine.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<Canvas>();
    scaler.referenceResolution = {400, 300};  // the screen is 800x600: two pixels a unit
    auto& corner = canvas.CreateChild("Corner");
    // Anchor and pivot are both the far corner. At two pixels a unit the offset of -10 becomes -20
    // and the size 50x20 becomes 100x40, so the rectangle starts at 800 - 20 - 100 = 680 and 600 -
    // 20 - 40 = 540.
    corner.rect() = RectTransform::At({1, 1}, {-10, -10}, {50, 20}, {1, 1});
    EXPECT_EQ(corner.ScreenRect(), (Rect{800 - 20 - 100, 600 - 20 - 40, 100, 40}));
    auto& fill = corner.CreateChild("Fill");
    fill.rect() = RectTransform::Stretch();
    EXPECT_EQ(fill.ScreenRect(), corner.ScreenRect());
}

TEST_F(EngineTest, ClickOnlyWhenReleasedOverThePressedObject) {
    auto& button = engine.CreateObject("Button");
    button.rect() = RectTransform::At({0, 0}, {0, 0}, {100, 100}, {0, 0});
    AddRecorder(button, "b");
    Frames(1);
    journal.clear();
    engine.PointerDown(0, {50, 50});
    engine.PointerUp(0, {50, 50});
    // A second pointer pressing the same spot at once still reports a first tap, since taps are
    // counted for each pointer. Released away from the button, it gives the button its up but no
    // click.
    engine.PointerDown(1, {50, 50});
    engine.PointerMove(1, {300, 300});
    engine.PointerUp(1, {300, 300});
    std::vector<std::string> expected{"b:down1", "b:up", "b:click", "b:down1", "b:up"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, SecondQuickTapCountsAsDoubleTap) {
    auto& target = engine.CreateObject("Target");
    target.rect() = RectTransform::At({0, 0}, {0, 0}, {100, 100}, {0, 0});
    AddRecorder(target, "t");
    Frames(1);
    journal.clear();
    engine.PointerDown(0, {10, 10});
    engine.PointerUp(0, {10, 10});
    // Five frames are about 0.08 s, quick enough for a second tap, and two pixels of drift don't
    // matter. The 60 frames further down are a whole second, so the count starts again at 1.
    Frames(5);
    engine.PointerDown(0, {12, 12});
    engine.PointerUp(0, {12, 12});
    Frames(60);
    engine.PointerDown(0, {12, 12});
    std::vector<std::string> downs;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(downs),
                 [](const std::string& entry) { return entry.starts_with("t:down"); });
    EXPECT_EQ(downs, (std::vector<std::string>{"t:down1", "t:down2", "t:down1"}));
}

// A window's loop sleeps until input: the first tap comes long after the frame before, and the frame it
// wakes counts that whole wait. The window's clock still times the two taps as they came.
TEST_F(EngineTest, TheInputClockTimesADoubleTapThatWokeASleepingLoop) {
    auto& target = engine.CreateObject("Target");
    target.rect() = RectTransform::At({0, 0}, {0, 0}, {100, 100}, {0, 0});
    AddRecorder(target, "t");
    double now = 50;
    // The clock reads the local variable by reference, so adding to it moves input time without
    // running a frame.
    engine.SetInputClock([&now] { return now; });
    for (double gap : {0.2, 0.5}) {
        Frames(1);
        journal.clear();
        now += 0.9;  // the loop slept
        engine.PointerDown(0, {10, 10});
        engine.PointerUp(0, {10, 10});
        // Comes after the tap and counts the 0.9 s slept before it. Timed by frames, the taps
        // would lie 0.9 + 3/60 = 0.95 s apart, and even the pair with a gap of 0.2 s would count
        // as single taps.
        engine.Frame(0.9f);
        Frames(3);
        now += gap;
        engine.PointerDown(0, {12, 12});
        EXPECT_EQ(journal.front(), "t:down1");
        // The 0.35 only tells the two rounds of this loop apart: 0.2 s expects a double tap, 0.5 s
        // a new first one.
        EXPECT_EQ(journal.back(), gap < 0.35 ? "t:down2" : "t:down1") << gap << " s apart";
        engine.PointerUp(0, {12, 12});
    }
}

TEST_F(EngineTest, AnIconOnAButtonPassesThePressToTheButton) {
    struct Icon : Component {
        bool BlocksPointer() const override { return true; }
    };
    auto& button = engine.CreateObject("Button");
    button.rect() = RectTransform::At({0, 0}, {0, 0}, {100, 100}, {0, 0});
    AddRecorder(button, "button");
    auto& icon = button.CreateChild("Icon");
    // Covers the whole button, so the press at 50,50 lands on the icon first and reaches the
    // button only by being passed up.
    icon.rect() = RectTransform::Stretch();
    icon.AddComponent<Icon>();
    Frames(1);
    journal.clear();
    engine.PointerDown(0, {50, 50});
    engine.PointerUp(0, {50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"button:down1", "button:up", "button:click"}));
}

TEST_F(EngineTest, TheTopmostObjectTakesThePointer) {
    auto& below = engine.CreateObject("Below");
    below.rect() = RectTransform::At({0, 0}, {0, 0}, {100, 100}, {0, 0});
    AddRecorder(below, "below");
    auto& above = engine.CreateObject("Above");
    // Both objects have the same rectangle, so only their order decides: the one created later
    // lies on top until it is switched off.
    above.rect() = below.rect();
    AddRecorder(above, "above");
    EXPECT_EQ(engine.HitTest({50, 50}), &above);
    above.SetActive(false);
    EXPECT_EQ(engine.HitTest({50, 50}), &below);
}

// Adds nothing to the fixture and only gives the fade tests a suite name of their own.
class FadeTest : public EngineTest {};

TEST_F(FadeTest, LoadsWhenOpaqueClearsAtTheSameSpeedAndRefusesASecondRequest) {
    engine.RegisterScreen("Menu", [](Engine& e) { e.CreateObject("MenuRoot"); });
    engine.RegisterScreen("Chapters", [](Engine& e) { e.CreateObject("ChaptersRoot"); });
    engine.RegisterScreen("Levels", [](Engine& e) { e.CreateObject("LevelsRoot"); });
    engine.LoadScreen("Menu");
    Frames(1);
    ASSERT_TRUE(engine.fade().FadeToScreen("Chapters", Color::Black(), 3));
    // Refused while the cover is still growing, and the check after the last frames shows that the
    // refused screen wasn't queued for later either.
    EXPECT_FALSE(engine.fade().FadeToScreen("Levels", Color::Black(), 3));
    Frames(10);  // 1/6 s at speed 3: half covered
    EXPECT_NEAR(engine.fade().opacity(), 0.5f, 0.01f);
    EXPECT_EQ(engine.ActiveScreenName(), "Menu");
    Frames(11);  // opaque after 20 frames, loaded on the next
    EXPECT_EQ(engine.ActiveScreenName(), "Chapters");
    EXPECT_FALSE(engine.fade().FadeToScreen("Levels", Color::Black(), 3));  // still clearing
    // Clearing takes as long as covering: at speed 3 the opacity changes by 3/60 = 0.05 a frame,
    // which makes 20 frames. Only then is a new request accepted.
    Frames(20);
    EXPECT_FALSE(engine.fade().active());
    EXPECT_EQ(engine.ActiveScreenName(), "Chapters");
    EXPECT_TRUE(engine.fade().FadeToScreen("Levels", Color::Black(), 3));
}

}  // namespace
}  // namespace jw
