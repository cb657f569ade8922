#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawList.h"
#include "platform/FileIO.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

constexpr double kDisplayFrame = 1.0 / 60;

// The window loop on a clock of the test's own: a sleep moves the clock on by what it was asked for, or
// to the next input the test has queued, which it then hands to the engine.
class FrameLoopTest : public WidgetsTest {
  protected:
    struct Input {
        double at = 0;
        std::function<void()> give;
    };

    FrameLoopTest()
        : loop(
              engine, [this] { return now; }, [this](std::optional<double> seconds) { Sleep(seconds); },
              kDisplayFrame) {}

    void Sleep(std::optional<double> seconds) {
        sleeps.push_back(seconds);
        double until = seconds ? now + *seconds : 1e9;
        if (!inputs.empty() && inputs.front().at <= until) {
            now = std::max(now, inputs.front().at);
            inputs.front().give();
            inputs.erase(inputs.begin());
            return;
        }
        if (seconds) now = until;
    }
    // Steps until the loop sleeps with no end in sight; the clock's time then, or nullopt if it never does.
    std::optional<double> RunUntilStill(int mostSteps = 2000) {
        for (int step = 0; step < mostSteps; ++step) {
            loop.Step();
            if (!sleeps.empty() && !sleeps.back() && inputs.empty()) return now;
        }
        return std::nullopt;
    }
    Image& Picture(const std::string& name) {
        Image& image = Widget(name, {10, 10, 50, 50}).AddComponent<Image>();
        image.color = Color::FromBytes(200, 40, 40);
        return image;
    }

    double now = 100;
    std::vector<std::optional<double>> sleeps;
    std::vector<Input> inputs;
    FrameLoop loop;
};

TEST_F(FrameLoopTest, AStillScreenDrawsOnceAndThenSleepsUntilInput) {
    Picture("Still");
    ASSERT_TRUE(RunUntilStill(10));
    int64_t ran = loop.framesRun();
    EXPECT_EQ(loop.framesDrawn(), 1);
    for (int step = 0; step < 5; ++step) EXPECT_FALSE(loop.Step()) << "a sleep that ends without input";
    EXPECT_EQ(loop.framesRun(), ran);
    EXPECT_FALSE(engine.NextFrameDue());
}

// Each moves for a while and then stands still: the loop runs frames at the display's rate as long as it
// moves, and goes to sleep when it is over.
TEST_F(FrameLoopTest, WhateverMovesKeepsItsFramesComingUntilItIsOver) {
    struct Case {
        const char* what;
        std::function<void()> start;
        double stillAfter;  // seconds
        int longSleeps;     // sleeps longer than a display frame while it lasts
    };
    const Case cases[] = {
        {"a tween of half a second",
         [this] {
             auto& animator = Picture("Tweened").gameObject().AddComponent<Animator>();
             animator.AddState(
                 {"Show", {{TweenProperty::Alpha, {0, 0}, {1, 0}, 0.1f, 0.4f}}, false, nullptr});
         },
         0.5, 0},
        {"particles that live 0.4 s on an object destroyed after 1 s",
         [this] {
             auto& effect = Widget("Burst", {100, 100, 10, 10}).AddComponent<ParticleEffect>();
             effect.lifetime = 0.4f;
             effect.destroyTime = 1;
         },
         1.0, 1},
        {"a routine of 0.3 s",
         [this] {
             Picture("Routine").StartRoutine([left = 0.3f](float seconds) mutable {
                 left -= seconds;
                 return left <= 0;
             });
         },
         0.3, 0},
        // Last: the screen it loads replaces the canvas.
        {"a fade to another screen",
         [this] {
             engine.RegisterScreen("Next", [](Engine& e) { e.CreateObject("Next"); });
             engine.fade().FadeToScreen("Next", Color::Black(), 4);
         },
         0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double start = now;
        c.start();
        int64_t ranBefore = loop.framesRun();
        std::optional<double> still = RunUntilStill();
        ASSERT_TRUE(still);
        EXPECT_NEAR(*still - start, c.stillAfter, 3 * kDisplayFrame);
        int longSleeps = 0;
        for (const auto& sleep : sleeps) longSleeps += sleep && *sleep > kDisplayFrame + 1e-9 ? 1 : 0;
        EXPECT_EQ(longSleeps, c.longSleeps);
        int64_t frames = loop.framesRun() - ranBefore;
        if (c.longSleeps == 0) {
            EXPECT_GE(frames, c.stillAfter / kDisplayFrame - 1) << "every display frame";
        }
        sleeps.clear();
    }
}

TEST_F(FrameLoopTest, ADelayedCallWakesTheSleepingLoopAtItsTime) {
    Image& image = Picture("Late");
    ASSERT_TRUE(RunUntilStill(10));
    sleeps.clear();
    const double start = now;
    double calledAt = 0;
    image.Invoke(2, [&] {
        image.color = Color::White();
        calledAt = now;
    });
    engine.RequestFrame();  // in the game a frame made the call
    int64_t ran = loop.framesRun();
    ASSERT_TRUE(RunUntilStill());
    EXPECT_NEAR(calledAt - start, 2, 1e-3);
    int longSleeps = 0;
    for (const auto& sleep : sleeps) longSleeps += sleep && *sleep > 1 ? 1 : 0;
    EXPECT_EQ(longSleeps, 1) << "one sleep until the call";
    EXPECT_LE(loop.framesRun() - ran, 3) << "the frame that asked, the call's, the one after its change";
}

// A routine that waits for something leaves its outcome for a component to read in its next Update (the
// online wait routines and the buttons that wait on them): that frame runs without input.
TEST_F(FrameLoopTest, TheFrameAfterARoutineEndsRunsForWhatReadsItsOutcome) {
    struct Reader : Component {
        const bool* outcome = nullptr;
        bool seen = false;
        void Update(float) override { seen = seen || *outcome; }
    };
    bool outcome = false;
    Image& image = Picture("Waiting");
    Reader& reader = image.gameObject().AddComponent<Reader>();
    reader.outcome = &outcome;
    ASSERT_TRUE(RunUntilStill(10));
    image.StartRoutine([&outcome, left = 0.2f](float seconds) mutable {
        left -= seconds;
        outcome = left <= 0;
        return outcome;
    });
    engine.RequestFrame();  // in the game a frame started the routine
    ASSERT_TRUE(RunUntilStill());
    EXPECT_TRUE(outcome);
    EXPECT_TRUE(reader.seen) << "the loop slept before the reader's next Update";
}

TEST_F(FrameLoopTest, AWaitForInputCountsInFullAndAStalledFrameOnlyALittle) {
    Picture("Still");
    ASSERT_TRUE(RunUntilStill(10));
    float before = engine.time().time;
    inputs.push_back({now + 5, [this] { engine.PointerDown(0, {300, 200}); }});
    while (!loop.Step()) {
    }
    EXPECT_NEAR(engine.time().time - before, 5, 1e-3) << "the time between two taps is real";

    auto& animator = Picture("Tweened").gameObject().AddComponent<Animator>();
    animator.AddState({"Show", {{TweenProperty::Alpha, {0, 0}, {1, 0}, 0, 10}}, false, nullptr});
    for (int i = 0; i < 3; ++i) loop.Step();
    before = engine.time().time;
    now += 30;  // the process was stopped while it slept a frame
    loop.Step();
    EXPECT_NEAR(engine.time().time - before, 0.1, 0.02);
}

// In the browser the loop never waits itself: the page calls Step at the time NextFrameAt names (or on
// input) and waits between calls in its own event loop.
TEST_F(FrameLoopTest, CalledWhenItSaysTheLoopRunsAsIfItHadWaitedItself) {
    // The page's sleep only takes the input that came.
    std::function<void()> input;
    FrameLoop page(
        engine, [this] { return now; },
        [&](std::optional<double>) {
            if (input) std::exchange(input, nullptr)();
        },
        kDisplayFrame);
    // Calls as the page does; the calls until nothing is wanted, or -1.
    auto callUntilStill = [&] {
        for (int calls = 1; calls <= 1000; ++calls) {
            page.Step();
            std::optional<double> at = page.NextFrameAt();
            if (!at) return calls;
            now = std::max(now, *at);
        }
        return -1;
    };
    Image& image = Picture("Late");
    ASSERT_GT(callUntilStill(), 0);
    EXPECT_EQ(page.framesDrawn(), 1);
    EXPECT_FALSE(page.Step()) << "a call while nothing is wanted runs no frame";

    const double start = now;
    double calledAt = 0;
    image.Invoke(2, [&] {
        image.color = Color::White();
        calledAt = now;
    });
    engine.RequestFrame();
    int calls = callUntilStill();
    EXPECT_NEAR(calledAt - start, 2, 1e-3);
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 4) << "no calls while it waits for the delayed call";

    float before = engine.time().time;
    now += 5;
    input = [this] { engine.PointerDown(0, {300, 200}); };
    EXPECT_TRUE(page.Step()) << "input wants a frame at once";
    EXPECT_NEAR(engine.time().time - before, 5, 1e-3) << "the time between two taps is real";
}

// A component that turns a picture white one second after it starts, asking for that frame or not.
class LateChange : public Component {
  public:
    bool asks = true;
    float left = 1;
    void Update(float seconds) override {
        left -= seconds;
        if (left <= 0) gameObject().GetComponent<Image>()->color = Color::White();
        if (asks && left > 0) engine().RequestFrameIn(left);
    }
};

TEST_F(FrameLoopTest, TheAuditNamesAChangeThatNoFrameAskedForAndOnlyThat) {
    engine.SetFrameAudit(true);
    for (bool asks : {true, false}) {
        SCOPED_TRACE(asks ? "asks" : "forgets");
        Log::Get().Clear();
        auto& late = Picture(asks ? "Asks" : "Forgets").gameObject().AddComponent<LateChange>();
        late.asks = asks;
        Frames(90);
        EXPECT_EQ(Log::Get().Contains(Engine::kUnaskedFrameLog), !asks);
    }
}

// A scene of a background, two tiles, a clock and a list row scrolled out of its clipped list.
struct Scene {
    std::string clock = "0:41";
    Color tileTint = Color::White();
    bool secondTile = true;
    float rowY = 250;
    Color background = Color::FromBytes(20, 80, 60);
};

std::unique_ptr<DrawList> Draw(Renderer& renderer, const Scene& scene) {
    auto list = std::make_unique<DrawList>(renderer);
    list->BeginFrame(Color::Black());
    list->FillRect({0, 0, 320, 240}, scene.background);
    list->FillRect({40, 40, 30, 40}, scene.tileTint);
    if (scene.secondTile) list->FillRect({80, 40, 30, 40}, Color::White());
    list->DrawText(scene.clock, {200, 10, 100, 30}, TextStyle{});
    list->PushClip({0, 160, 100, 40});
    list->FillRect({0, scene.rowY, 100, 20}, Color::White());
    list->PopClip();
    return list;
}

TEST_F(WidgetsTest, AFrameRedrawsOnlyWhereItDiffersFromTheOneBefore) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::optional<Rect> within;  // nullopt: nothing to draw again
    };
    const Case cases[] = {
        {"the same frame", [](Scene&) {}, std::nullopt},
        {"the clock turns its second", [](Scene& s) { s.clock = "0:42"; }, Rect{180, 0, 140, 60}},
        {"a tile is taken away", [](Scene& s) { s.secondTile = false; }, Rect{78, 38, 34, 44}},
        {"a tile takes the hint tint", [](Scene& s) { s.tileTint = Color::FromBytes(255, 220, 120); },
         Rect{38, 38, 34, 44}},
        {"a row moves where its list does not show it", [](Scene& s) { s.rowY = 280; }, std::nullopt},
        {"the background changes", [](Scene& s) { s.background = Color::Black(); }, Rect{0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene changed;
        c.change(changed);
        std::optional<Rect> area = DrawList::ChangedArea(*Draw(renderer, Scene{}), *Draw(renderer, changed));
        ASSERT_EQ(area.has_value(), c.within.has_value());
        if (!area) continue;
        EXPECT_EQ(area->Intersect(*c.within), *area)
            << area->x << "," << area->y << " " << area->w << "x" << area->h;
        EXPECT_GT(area->w * area->h, 0);
    }
}

TEST_F(WidgetsTest, APartOfTheFrameDrawnAgainLooksAsTheWholeFrameDrawnAgain) {
    const Scene before;
    Scene after;
    after.clock = "0:42";
    after.secondTile = false;
    auto first = Draw(renderer, before);
    auto second = Draw(renderer, after);
    renderer.BeginFrame(Color::Black());
    first->Replay(renderer);
    renderer.EndFrame();
    std::optional<Rect> area = DrawList::ChangedArea(*first, *second);
    ASSERT_TRUE(area);
    renderer.BeginFrameIn(Color::Black(), *area);
    second->Replay(renderer, *area);
    renderer.EndFrame();
    ASSERT_TRUE(renderer.SaveScreenshot(WidgetsFolder("shots") / "part.png"));
    renderer.BeginFrame(Color::Black());
    second->Replay(renderer);
    renderer.EndFrame();
    ASSERT_TRUE(renderer.SaveScreenshot(WidgetsFolder("shots") / "whole.png"));
    EXPECT_EQ(ReadWholeFile(WidgetsFolder("shots") / "part.png"),
              ReadWholeFile(WidgetsFolder("shots") / "whole.png"));
}

}  // namespace
}  // namespace jw
