#include <algorithm>
#include <functional>
#include <optional>
#include <random>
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

TEST_F(FrameLoopTest, AMouseMovingOverTheSameObjectWantsNoFrameButOntoAnotherOrPressedItDoes) {
    Picture("Left");  // 10,10 50x50
    ASSERT_TRUE(RunUntilStill(10));
    struct Step {
        const char* what;
        std::function<void()> give;
        bool wantsFrame;
    };
    const Step steps[] = {
        {"onto the picture",
         [this] {
             engine.PointerMove(0, {20, 20});
         },
         true},
        {"over the same picture",
         [this] {
             engine.PointerMove(0, {30, 30});
         },
         false},
        {"off it",
         [this] {
             engine.PointerMove(0, {200, 200});
         },
         true},
        {"over empty space",
         [this] {
             engine.PointerMove(0, {220, 220});
         },
         false},
        {"pressed",
         [this] {
             engine.PointerDown(0, {220, 220});
         },
         true},
        {"moving with the button down",
         [this] {
             engine.PointerMove(0, {230, 230});
         },
         true},
    };
    for (const Step& step : steps) {
        step.give();
        EXPECT_EQ(engine.NextFrameDue().has_value(), step.wantsFrame) << step.what;
        ASSERT_TRUE(RunUntilStill(10)) << step.what;
    }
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

// A row of eight tiles under a clipped list row and a burst drawn on top of everything, as the game screen
// draws its board, its side panel and a pair's effect.
struct Board {
    std::vector<bool> shown = std::vector<bool>(8, true);
    Color firstTint = Color::White();
    bool burst = false;
    bool lastTwoSwapped = false;
};

Rect TileArea(int tile) {
    return {10.0f + tile * 36, 100, 40, 50};  // neighbours overlap by four pixels
}

std::unique_ptr<DrawList> Draw(Renderer& renderer, const Board& board) {
    auto list = std::make_unique<DrawList>(renderer);
    list->BeginFrame(Color::Black());
    list->FillRect({0, 0, 320, 240}, Color::FromBytes(20, 80, 60));
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7};
    if (board.lastTwoSwapped) std::swap(order[6], order[7]);
    for (int tile : order) {
        if (!board.shown[static_cast<size_t>(tile)]) continue;
        list->FillRect(TileArea(tile), tile == 0 ? board.firstTint : Color::FromBytes(230, 220, 200, 220));
    }
    list->PushClip({0, 200, 320, 30});
    list->FillRect({0, 205, 320, 20}, Color::White());
    list->PopClip();
    if (board.burst) list->FillRect({150, 10, 12, 12}, Color::FromBytes(255, 200, 0, 160));
    return list;
}

TEST_F(WidgetsTest, APairTakenFromBothEndsOfTheBoardRedrawsTwoSmallAreasNotTheBoardBetween) {
    struct Case {
        const char* what;
        std::function<void(Board&)> change;
        std::vector<int> redrawn;      // tiles whose own pixels change; the others' must be left alone
        std::vector<int> either = {};  // tiles whose overlap changes: either may be drawn again
    };
    const Case cases[] = {
        {"the first and the last tile taken", [](Board& b) { b.shown[0] = b.shown[7] = false; }, {0, 7}},
        {"a tile taken while a burst starts over the top",
         [](Board& b) {
             b.shown[1] = false;
             b.burst = true;
         },
         {1}},
        {"the first tile tinted and the last taken",
         [](Board& b) {
             b.firstTint = Color::FromBytes(255, 220, 120);
             b.shown[7] = false;
         },
         {0, 7}},
        {"the last two tiles drawn the other way round",
         [](Board& b) { b.lastTwoSwapped = true; },
         {},
         {6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board changed;
        c.change(changed);
        std::vector<Rect> areas = DrawList::ChangedAreas(*Draw(renderer, Board{}), *Draw(renderer, changed));
        ASSERT_FALSE(areas.empty());
        ASSERT_LE(areas.size(), 8u);
        auto among = [](const std::vector<int>& tiles, int tile) {
            return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
        };
        for (int tile = 0; tile < 8; ++tile) {
            // A tile's pixels away from its overlapping neighbours.
            Rect own{TileArea(tile).x + 5, TileArea(tile).y, 30, 50};
            float covered = 0;
            for (const Rect& area : areas) covered += area.Intersect(own).w * area.Intersect(own).h;
            if (among(c.redrawn, tile)) {
                EXPECT_GE(covered, own.w * own.h) << "tile " << tile;
            } else if (!among(c.either, tile)) {
                EXPECT_EQ(covered, 0) << "tile " << tile;
            }
        }
    }
}

// Random scenes of overlapping, half-transparent rectangles, some under a clip, changed at random (taken
// away, added, moved, tinted, drawn in another order): a frame drawn over the one before only where they
// differ must give the same pixels as the whole frame drawn again.
TEST_F(WidgetsTest, AFrameDrawnOverTheOneBeforeLooksAsTheWholeFrameDrawnAgain) {
    struct Piece {
        Rect area;
        Color color;
        bool clipped = false;
    };
    std::mt19937 random(11);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto piece = [&] {
        return Piece{{uniform(-20, 300), uniform(-20, 220), uniform(2, 80), uniform(2, 60)},
                     Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.3f, 1)},
                     uniform(0, 1) < 0.2f};
    };
    auto draw = [&](const std::vector<Piece>& pieces) {
        auto list = std::make_unique<DrawList>(renderer);
        list->BeginFrame(Color::Black());
        for (const Piece& p : pieces) {
            if (p.clipped) list->PushClip({40, 30, 200, 150});
            list->FillRect(p.area, p.color);
            if (p.clipped) list->PopClip();
        }
        return list;
    };
    auto pixels = [&](const char* name) {
        std::filesystem::path file = WidgetsFolder("shots") / name;
        EXPECT_TRUE(renderer.SaveScreenshot(file));
        return ReadWholeFile(file);
    };
    int partlyDrawn = 0;
    for (int scene = 0; scene < 60; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        std::vector<Piece> before;
        for (int i = 0, count = 10 + scene % 30; i < count; ++i) before.push_back(piece());
        std::vector<Piece> after = before;
        for (int edit = 0, edits = 1 + scene % 4; edit < edits && !after.empty(); ++edit) {
            auto at = after.begin() + static_cast<std::ptrdiff_t>(random() % after.size());
            switch (random() % 5) {
                case 0: after.erase(at); break;
                case 1: after.insert(at, piece()); break;
                case 2: at->area.x += uniform(-15, 15); break;
                case 3: at->color.a = uniform(0.3f, 1); break;
                case 4:
                    if (at + 1 != after.end()) std::iter_swap(at, at + 1);
                    break;
            }
        }
        auto first = draw(before);
        auto second = draw(after);
        ASSERT_TRUE(first->DrawOver(renderer, nullptr));
        float changed = 0;
        for (const Rect& area : DrawList::ChangedAreas(*first, *second)) changed += area.w * area.h;
        if (changed > 0 && changed < 320 * 240 / 2) ++partlyDrawn;
        second->DrawOver(renderer, first.get());
        std::optional<std::string> part = pixels("part.png");
        second->DrawOver(renderer, nullptr);
        ASSERT_EQ(part, pixels("whole.png"));
    }
    // The scenes must mostly take the partial path, or they would prove nothing about it.
    EXPECT_GT(partlyDrawn, 40);
}

// Random scenes whose lower pieces may be kept (some of them moving) and whose upper ones are drawn on top,
// changed at random from frame to frame: each frame, drawn over the one before from the kept picture, drawn
// whole from it, or drawn afresh, must give the pixels of all its pieces drawn one by one.
TEST_F(WidgetsTest, AFrameStartedFromItsKeptPictureLooksAsAllItsPiecesDrawnAgain) {
    struct Piece {
        Rect area;
        Color color;
        bool moving = false;
        bool clipped = false;
    };
    std::mt19937 random(5);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto piece = [&] {
        return Piece{{uniform(-20, 300), uniform(-20, 220), uniform(2, 80), uniform(2, 60)},
                     Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.3f, 1)},
                     uniform(0, 1) < 0.1f,
                     uniform(0, 1) < 0.2f};
    };
    constexpr size_t kKeptPieces = 20;
    auto draw = [&](const std::vector<Piece>& pieces) {
        auto list = std::make_unique<DrawList>(renderer);
        list->BeginFrame(Color::Black());
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i == kKeptPieces) list->KeepBelow();
            const Piece& p = pieces[i];
            list->SetMoving(p.moving);
            if (p.clipped) list->PushClip({40, 30, 200, 150});
            list->FillRect(p.area, p.color);
            if (p.clipped) list->PopClip();
            list->SetMoving(false);
        }
        return list;
    };
    auto pixels = [&](const char* name) {
        std::filesystem::path file = WidgetsFolder("shots") / name;
        EXPECT_TRUE(renderer.SaveScreenshot(file));
        return ReadWholeFile(file);
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < kKeptPieces + 8; ++i) pieces.push_back(piece());
    std::unique_ptr<DrawList> before = draw(pieces);
    ASSERT_TRUE(before->DrawOver(renderer, nullptr));
    int partlyDrawn = 0;
    for (int frame = 0; frame < 80; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int edit = 0, edits = 1 + frame % 3; edit < edits; ++edit) {
            Piece& at = pieces[random() % pieces.size()];
            switch (random() % 4) {
                case 0: at.area.x += uniform(-15, 15); break;
                case 1: at.color.a = uniform(0.3f, 1); break;
                case 2: at.moving = !at.moving; break;
                case 3: at = piece(); break;
            }
        }
        std::unique_ptr<DrawList> after = draw(pieces);
        float changed = 0;
        for (const Rect& area : DrawList::ChangedAreas(*before, *after)) changed += area.w * area.h;
        if (changed > 0 && changed < 320 * 240 / 2) ++partlyDrawn;
        const int way = frame % 4;  // mostly over the frame before, as a window draws
        if (way == 3) {
            after->DrawOver(renderer, nullptr);
        } else {
            after->DrawOver(renderer, before.get(), way == 2);
        }
        std::optional<std::string> drawn = pixels("kept.png");
        renderer.BeginFrame(Color::Black());
        after->Replay(renderer);
        renderer.EndFrame();
        ASSERT_EQ(drawn, pixels("replayed.png"));
        // The screen now shows the plain replay, which is this frame too.
        before = std::move(after);
    }
    EXPECT_GT(partlyDrawn, 30);
}

// A picture decoded anew at another size draws otherwise, so the frames before and after are not alike,
// and a picture kept from before is drawn again.
TEST_F(WidgetsTest, APictureDecodedAnewChangesTheFramesThatDrawIt) {
    std::filesystem::create_directories(packDir / "Pictures");
    WriteSolidPng(packDir / "Pictures" / "face.png", 64, 64, SDL_Color{200, 30, 30, 255});
    const TextureHandle face = renderer.LoadTexture("Pictures/face");
    ASSERT_TRUE(face.valid());
    auto draw = [&] {
        auto list = std::make_unique<DrawList>(renderer);
        list->BeginFrame(Color::Black());
        list->DrawTexture(face, {10, 10, 16, 16}, Color::White());
        list->KeepBelow();
        return list;
    };
    std::unique_ptr<DrawList> small = draw();
    ASSERT_TRUE(small->DrawOver(renderer, nullptr));
    EXPECT_TRUE(DrawList::ChangedAreas(*small, *draw()).empty()) << "nothing changed yet";
    // Drawn at its own size, it is decoded again at that size.
    renderer.BeginFrame(Color::Black());
    renderer.DrawTexture(face, {100, 100, 64, 64}, Color::White());
    renderer.EndFrame();
    std::unique_ptr<DrawList> again = draw();
    const std::vector<Rect> areas = DrawList::ChangedAreas(*small, *again);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_GE(areas[0].w, 16);
    EXPECT_TRUE(again->DrawOver(renderer, small.get()));
}

}  // namespace
}  // namespace jw
