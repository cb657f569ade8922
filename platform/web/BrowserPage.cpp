#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <utility>

namespace jw::web {

namespace {

// SDL's own unlock listens to touchstart, which browsers do not count as a gesture that may start sound,
// and it listens only once.
EM_JS(void, ListenForSoundGestures, (), {
    var resume = function() {
        var sdl = Module["SDL2"];
        var context = sdl && sdl.audioContext;
        if (context && context.state != "running") context.resume();
    };
    [ "touchend", "pointerup", "mousedown", "keydown" ].forEach(
        function(name) { window.addEventListener(name, resume, true); });
});

// A media query holds for one ratio only; when it stops holding, a resize tells SDL and a query for the
// new ratio takes over.
EM_JS(void, ResizeOnPixelRatioChange, (), {
    var watch = function() {
        var query = matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
        query.addEventListener("change",
                               function() {
                                   window.dispatchEvent(new Event("resize"));
                                   watch();
                               },
                               {once : true});
    };
    watch();
});

// The entry is pushed again at once, so every back reaches the game.
EM_JS(void, HoldHistoryEntry, (), {
    var hold = function() {
        history.pushState({jadewellBack : true}, "");
    };
    hold();
    window.addEventListener(
        "popstate", function() {
            hold();
            Module["_jadewell_browser_back"]();
        });
});

// Past the game's own entry and the page's.
EM_JS(void, GoBackPastGame, (), { history.go(-2); });

struct Frames {
    FrameStep step;
    double displayFrameSeconds = 0;
    bool paused = false;
    long wakeTimer = 0;
};

Frames& frames() {
    static Frames state;
    return state;
}

std::function<void()>& backHandler() {
    static std::function<void()> handler;
    return handler;
}

void WakeAtTime(void*) {
    frames().wakeTimer = 0;
    WakeFrames();
}

void RunFrame() {
    Frames& state = frames();
    std::optional<double> wait = state.step();
    if (wait && *wait <= state.displayFrameSeconds) return;  // the next display frame runs the next step
    // Nothing to do soon: the page stops calling until input or the wanted time.
    emscripten_pause_main_loop();
    state.paused = true;
    if (wait) state.wakeTimer = emscripten_set_timeout(WakeAtTime, *wait * 1000, nullptr);
}

}  // namespace

void RunFrames(FrameStep step, double displayFrameSeconds) {
    frames().step = std::move(step);
    frames().displayFrameSeconds = displayFrameSeconds;
    // Zero frames a second: the browser's animation callback paces the loop. The page's event loop runs the
    // game from here on; the call never returns, so what the caller made stays alive.
    emscripten_set_main_loop(RunFrame, 0, true);
    __builtin_unreachable();
}

void WakeFrames() {
    Frames& state = frames();
    if (!state.paused) return;
    state.paused = false;
    if (state.wakeTimer) emscripten_clear_timeout(state.wakeTimer);
    state.wakeTimer = 0;
    emscripten_resume_main_loop();
}

void ResumeSoundOnGestures() {
    ListenForSoundGestures();
}

void FollowPixelRatio() {
    ResizeOnPixelRatioChange();
}

extern "C" EMSCRIPTEN_KEEPALIVE void jadewell_browser_back() {
    if (backHandler()) backHandler()();
}

void KeepBackInGame(std::function<void()> back) {
    backHandler() = std::move(back);
    HoldHistoryEntry();
}

void LeavePage() {
    GoBackPastGame();
}

}  // namespace jw::web
