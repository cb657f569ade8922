#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/InputField.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace jw {

namespace {

constexpr Vec2 kDefaultWindowSize{1280, 720};
// Without vsync frames come at most this often.
constexpr double kFramesASecondCap = 60;
// With vsync the present waits for the display; the loop only keeps a little below its rate.
constexpr double kShareOfRefreshWithVsync = 0.9;
// How far one notch of the mouse wheel moves a list.
constexpr float kWheelStepPixels = 60.0f;
#ifdef __EMSCRIPTEN__
// In the page a wait this short runs out on display frames; a longer one on a timer.
constexpr double kLongestWaitOnDisplayFrames = 1.0 / 30;
#endif

EngineConfig MakeConfig(const LaunchOptions& options, Vec2 size) {
    EngineConfig config;
    if (options.dataDir) config.dataDir = *options.dataDir;
    config.packDirs = options.packDirs;
    config.packDirs.emplace_back(JADEWELL_SOURCE_DATA_DIR);
    config.packDirs.emplace_back(JADEWELL_GENERATED_DATA_DIR);
    config.seed = options.seed ? *options.seed : std::random_device{}();
    config.screenSize = size;
    return config;
}

void SetUpDevice(Engine& engine, const LaunchOptions& options) {
    if (options.language)
        engine.device().SetFromGameLanguageCode(*options.language);
    else
        engine.device().SetFromEnvironment();
}

// SDL names keys "Escape", "Return", "Backspace"; the phone's back key arrives as "AC Back".
// A key pressed with Ctrl is named with it: "Ctrl+Z".
std::string KeyName(const SDL_Keysym& key) {
    if (key.sym == SDLK_AC_BACK) return "Escape";
    const std::string name = SDL_GetKeyName(key.sym);
    const bool isCtrl = key.sym == SDLK_LCTRL || key.sym == SDLK_RCTRL;
    return (key.mod & KMOD_CTRL) && !isCtrl ? "Ctrl+" + name : name;
}

class Window {
  public:
    bool Open(Vec2 size) {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow("Jadewell Mahjong", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(size.x), static_cast<int>(size.y), flags);
        if (!window_) DebugLog(std::string("Could not open a window: ") + SDL_GetError());
        return window_ != nullptr;
    }
    ~Window() {
        if (window_) SDL_DestroyWindow(window_);
    }
    SDL_Window* get() const { return window_; }
    // Window points to renderer pixels (high-density screens have more pixels than points).
    Vec2 PixelsPerPoint(const Renderer& renderer) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        Vec2 pixels = renderer.OutputSize();
        return {pixels.x / std::max(1, w), pixels.y / std::max(1, h)};
    }

  private:
    SDL_Window* window_ = nullptr;
};

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The shortest time between two frames: a little under the display's refresh with vsync, the cap without.
#ifdef __EMSCRIPTEN__
// In the page the animation callback comes at the display's refresh, which SDL does not know there.
double DisplayFrameSeconds(SDL_Window*) {
    return kShareOfRefreshWithVsync / kFramesASecondCap;
}
#else
double DisplayFrameSeconds(SDL_Window* window) {
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    bool vsync =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode{};
    if (!vsync || SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0)
        return 1 / kFramesASecondCap;
    return kShareOfRefreshWithVsync / mode.refresh_rate;
}
#endif

// The wall clock in seconds, for the log line that tells when a screen was first seen.
std::string WallClock() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    char text[32];
    std::snprintf(text, sizeof text, "%.6f",
                  std::chrono::duration_cast<std::chrono::duration<double>>(since).count());
    return text;
}

class WindowLoop {
  public:
    WindowLoop(Engine& engine, Window& window, SdlRenderer& renderer)
        : engine_(engine),
          window_(window),
          renderer_(renderer),
          frames_(
              engine, Seconds, [this](std::optional<double> seconds) { Sleep(seconds); },
              DisplayFrameSeconds(window.get())) {}

    void Run() {
        while (!engine_.device().quitRequested) Step();
    }

#ifdef __EMSCRIPTEN__
    // The page's event loop runs the frames from here on; never returns.
    [[noreturn]] void RunInPage() {
        SDL_AddEventWatch(WakeFramesOnEvent, nullptr);
        web::FollowPixelRatio();
        web::ResumeSoundOnGestures();
        web::KeepBackInGame(PushBackKey);
        engine_.device().screenKeyboard = web::ShowScreenKeyboard;
        web::TypeWithScreenKeyboard(
            [this](std::string_view text) { InputField::ReplaceTextOfFocused(engine_, text); });
        web::RunFrames([this] { return StepInPage(); }, kLongestWaitOnDisplayFrames);
    }
#endif

  private:
    void Step() {
        int64_t drawn = frames_.framesDrawn();
        frames_.Step();
        if (frames_.framesDrawn() != drawn && engine_.ActiveScreenName() != firstDrawnScreen_) {
            firstDrawnScreen_ = engine_.ActiveScreenName();
            DebugLog("First frame of " + firstDrawnScreen_ + " drawn at " + WallClock() + " s");
#ifdef __EMSCRIPTEN__
            web::ShowDrawnScreen(firstDrawnScreen_);
#endif
        }
    }
#ifdef __EMSCRIPTEN__
    // As a phone's back key, among the other input, so the frame it wakes knows how long the game waited.
    static void PushBackKey() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
    static int WakeFramesOnEvent(void*, SDL_Event*) {
        web::WakeFrames();
        return 0;
    }
    // One step of the page's loop; seconds until the next wanted frame.
    std::optional<double> StepInPage() {
        Step();
        if (engine_.device().quitRequested) {
            // A page cannot close itself; it goes back. Should the browser have nothing to go back to, the
            // game stays.
            engine_.device().quitRequested = false;
            web::LeavePage();
        }
        // Events that came during the step, after its input was taken.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 0.0;
        std::optional<double> at = frames_.NextFrameAt();
        if (!at) return std::nullopt;
        return std::max(0.0, *at - Seconds());
    }
#endif
    // Until input or the time; the events that came meanwhile go to the engine. In the page the page's own
    // event loop waits between steps (SDL's wait would block it), so only the input that came is taken.
    void Sleep(std::optional<double> seconds) {
        SDL_Event event;
#ifdef __EMSCRIPTEN__
        (void)seconds;
#else
        int milliseconds = seconds ? static_cast<int>(std::lround(*seconds * 1000)) : -1;
        if (!SDL_WaitEventTimeout(&event, milliseconds)) return;
        Handle(event);
#endif
        while (SDL_PollEvent(&event)) Handle(event);
    }
    Vec2 ToPixels(int x, int y) const {
        Vec2 scale = window_.PixelsPerPoint(renderer_);
        return {x * scale.x, y * scale.y};
    }
    Vec2 FingerToPixels(float x, float y) const {
        Vec2 size = renderer_.OutputSize();
        return {x * size.x, y * size.y};
    }
    // Fingers get the ids 1, 2, ... in the order they touch; the mouse is 0.
    int FingerId(SDL_FingerID finger) {
        auto found = std::find(fingers_.begin(), fingers_.end(), finger);
        if (found != fingers_.end()) return static_cast<int>(found - fingers_.begin()) + 1;
        auto free = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID(-1));
        if (free != fingers_.end()) {
            *free = finger;
            return static_cast<int>(free - fingers_.begin()) + 1;
        }
        fingers_.push_back(finger);
        return static_cast<int>(fingers_.size());
    }
    void ReleaseFinger(int id) {
        if (id >= 1 && id <= static_cast<int>(fingers_.size())) fingers_[static_cast<size_t>(id - 1)] = -1;
    }
    void Resized() {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
        renderer_.Resize({static_cast<float>(w), static_cast<float>(h)});
        engine_.SetScreenSize(renderer_.OutputSize());
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: engine_.device().Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    engine_.PointerDown(0, ToPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    engine_.PointerUp(0, ToPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    engine_.PointerMove(0, ToPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                engine_.Scroll(ToPixels(x, y),
                               Vec2{-event.wheel.preciseX, event.wheel.preciseY} * kWheelStepPixels);
                break;
            }
            case SDL_FINGERDOWN:
                engine_.PointerDown(FingerId(event.tfinger.fingerId),
                                    FingerToPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                engine_.PointerMove(FingerId(event.tfinger.fingerId),
                                    FingerToPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP: {
                int id = FingerId(event.tfinger.fingerId);
                engine_.PointerUp(id, FingerToPixels(event.tfinger.x, event.tfinger.y));
                ReleaseFinger(id);
                break;
            }
            case SDL_KEYDOWN:
                if (!event.key.repeat || event.key.keysym.sym == SDLK_BACKSPACE)
                    engine_.KeyDown(KeyName(event.key.keysym));
                break;
            case SDL_TEXTINPUT: engine_.TextInput(event.text.text); break;
            case SDL_WINDOWEVENT: HandleWindow(event.window); break;
            case SDL_APP_WILLENTERBACKGROUND: engine_.ApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine_.ApplicationPause(false); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: Redraw(); break;
            default:
                if (event.type == SdlAudio::ClipEndedEvent()) engine_.RequestFrame();
                break;
        }
    }
    // The window's pixels are gone (uncovered, or the drawing device was reset).
    void Redraw() {
        engine_.RequestFullRedraw();
        engine_.RequestFrame();
    }
    void HandleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.ApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: engine_.ApplicationFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: engine_.ApplicationPause(true); break;
            case SDL_WINDOWEVENT_RESTORED: engine_.ApplicationPause(false); break;
            case SDL_WINDOWEVENT_EXPOSED: Redraw(); break;
            default: break;
        }
    }
    Engine& engine_;
    Window& window_;
    SdlRenderer& renderer_;
    FrameLoop frames_;
    std::vector<SDL_FingerID> fingers_;
    std::string firstDrawnScreen_;
};

// The game in a window, made by Open. On the desktop it lives as long as its loop runs; in the page as long
// as the page, so it is made on the heap (the page's event loop runs it after the call stack is gone).
class WindowGame {
  public:
    bool Open(const LaunchOptions& options, const GameSetup& setup) {
        if (!window_.Open(options.size.value_or(kDefaultWindowSize))) return false;
        engine_ = std::make_unique<Engine>(MakeConfig(options, options.size.value_or(kDefaultWindowSize)));
        Log::Get().OpenFile(engine_->dataFolder().PathOf("jadewell.log"));
        SetUpDevice(*engine_, options);
        engine_->device().urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
        engine_->device().clipboardWriter = [](const std::string& text) {
            SDL_SetClipboardText(text.c_str());
        };
        renderer_ = std::make_unique<SdlRenderer>(window_.get(), engine_->packed());
        if (!renderer_->ready()) return false;
        audio_ = std::make_unique<SdlAudio>(engine_->packed(), SdlAudio::Mode::Device);
        engine_->SetRenderer(renderer_.get());
        engine_->SetAudio(audio_.get());
        engine_->SetScreenSize(renderer_->OutputSize());
        engine_->SetInputClock(Seconds);
        SDL_StartTextInput();
        setup(*engine_, nullptr);
        loop_ = std::make_unique<WindowLoop>(*engine_, window_, *renderer_);
        return true;
    }
    ~WindowGame() {
        loop_.reset();
        if (!engine_) return;
        engine_->SetAudio(nullptr);
        engine_->SetRenderer(nullptr);
    }
    WindowLoop& loop() { return *loop_; }

  private:
    Window window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<WindowLoop> loop_;
};

int RunInWindow(const LaunchOptions& options, const GameSetup& setup) {
    auto game = std::make_unique<WindowGame>();
    if (!game->Open(options, setup)) return 1;
#ifdef __EMSCRIPTEN__
    game.release()->loop().RunInPage();
#else
    game->loop().Run();
    return 0;
#endif
}

int RunHeadless(const LaunchOptions& options, const GameSetup& setup) {
    Vec2 size = options.size.value_or(kDefaultWindowSize);
    Engine engine(MakeConfig(options, size));
    Log::Get().OpenFile(engine.dataFolder().PathOf("jadewell.log"));
    SetUpDevice(engine, options);
    auto renderer = std::make_unique<SdlRenderer>(size, engine.packed());
    if (!renderer->ready()) return 1;
    SdlAudio audio(engine.packed(), SdlAudio::Mode::Counting);
    engine.SetRenderer(renderer.get());
    engine.SetAudio(&audio);
    engine.SetFrameAudit(true);
    HeadlessDriver driver(engine, [&](Vec2 newSize) {
        renderer->Resize(newSize);
        engine.SetScreenSize(renderer->OutputSize());
    });
    setup(engine, &driver);
    int status = 0;
    if (!options.script) {
        DebugLog("Headless run without a script: nothing to do");
    } else if (*options.script == "-") {
        status = driver.Run(std::cin, std::cout);
    } else {
        std::ifstream script(*options.script);
        if (!script) {
            std::cerr << "Cannot read script " << *options.script << '\n';
            status = 2;
        } else {
            status = driver.Run(script, std::cout);
        }
    }
    engine.SetAudio(nullptr);
    engine.SetRenderer(nullptr);
    return status;
}

}  // namespace

int RunApplication(const LaunchOptions& options, const GameSetup& setup) {
    if (options.headless) {
        // No window and no sound device: the software renderer and a silent audio driver stand in.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Sound is started by the audio backend alone, so that it stops again where no device opens: SDL's
    // ALSA driver otherwise keeps a thread that lists the sound devices every few seconds.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "SDL could not start: " << SDL_GetError() << '\n';
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    int status = options.headless ? RunHeadless(options, setup) : RunInWindow(options, setup);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}

}  // namespace jw
