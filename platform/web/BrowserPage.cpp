#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <string>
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

// Only a focused text input brings up a phone's keyboard, so one invisible input stands in for the game's
// fields. It reports its whole text after every change; the keys the game reads itself (Return, Tab,
// Escape) go on to SDL, every other key stops at the input so a hardware keyboard's letter is not typed
// twice (once by SDL, once by the input). 16 px text: smaller makes some phones zoom into the page.
EM_JS(void, ShowKeyboardInPage, (int editing, int password, const char* text), {
    var input = Module["jadewellKeys"];
    if (!input) {
        input = document.createElement("input");
        input.id = "jadewell-keys";
        [ "autocomplete", "autocapitalize", "autocorrect" ].forEach(
            function(name) { input.setAttribute(name, "off"); });
        input.spellcheck = false;
        input.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;" +
                              "border:0;padding:0;font-size:16px;";
        var passOn = {"Enter" : 1, "Tab" : 1, "Escape" : 1};
        [ "keydown", "keypress", "keyup" ].forEach(function(name) {
            input.addEventListener(
                name, function(event) {
                    if (!passOn[event.key]) event.stopPropagation();
                });
        });
        input.addEventListener(
            "input", function() {
                var size = lengthBytesUTF8(input.value) + 1;
                stringToUTF8(input.value, Module["_jadewell_screen_keyboard_buffer"](size), size);
                Module["_jadewell_screen_keyboard_text"]();
            });
        document.body.appendChild(input);
        Module["jadewellKeys"] = input;
    }
    if (editing) {
        input.type = password ? "password" : "text";
        input.value = UTF8ToString(text);
        input.focus({preventScroll : true});
    } else if (document.activeElement == input) {
        input.blur();
    }
});

EM_JS(void, NameDrawnScreen, (const char* screen),
      { document.documentElement.dataset.screen = UTF8ToString(screen); });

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

struct ScreenKeyboard {
    std::string typed;
    std::function<void(std::string_view)> onText;
};

ScreenKeyboard& screenKeyboard() {
    static ScreenKeyboard keyboard;
    return keyboard;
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

// The page writes the input's text here, then says it is there.
extern "C" EMSCRIPTEN_KEEPALIVE char* jadewell_screen_keyboard_buffer(int size) {
    std::string& typed = screenKeyboard().typed;
    typed.assign(static_cast<size_t>(size), '\0');
    return typed.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void jadewell_screen_keyboard_text() {
    ScreenKeyboard& keyboard = screenKeyboard();
    if (!keyboard.onText) return;
    keyboard.onText(std::string_view(keyboard.typed.c_str()));
    WakeFrames();
}

void ShowScreenKeyboard(bool editing, bool password, const std::string& text) {
    ShowKeyboardInPage(editing, password, text.c_str());
}

void TypeWithScreenKeyboard(std::function<void(std::string_view text)> onText) {
    screenKeyboard().onText = std::move(onText);
}

void KeepBackInGame(std::function<void()> back) {
    backHandler() = std::move(back);
    HoldHistoryEntry();
}

void ShowDrawnScreen(const std::string& screen) {
    NameDrawnScreen(screen.c_str());
}

void LeavePage() {
    GoBackPastGame();
}

}  // namespace jw::web
