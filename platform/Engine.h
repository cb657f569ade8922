#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Audio.h"
#include "platform/BackendService.h"
#include "platform/BackgroundWork.h"
#include "platform/Device.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/KeyboardFocus.h"
#include "platform/PackedData.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "platform/ScreenFade.h"
#include "platform/SessionParts.h"
#include "platform/SettingsStore.h"
#include "platform/ui/OpenPanels.h"

namespace jw {

struct FrameTime {
    static constexpr float fixedDeltaTime = 0.02f;  // the fixed rate is 50 Hz
    float deltaTime = 0;
    float time = 0;  // game seconds since start
    int64_t frameCount = 0;
};

// Key and text input of the current frame, polled by components ("Escape" is the phone's back key).
class KeyInput {
  public:
    bool GetKeyDown(std::string_view name) const { return down_.count(std::string(name)) > 0; }
    std::vector<std::string_view> KeysDown() const { return {down_.begin(), down_.end()}; }
    const std::string& TypedText() const { return typed_; }
    void Press(std::string name) { down_.insert(std::move(name)); }
    void Type(std::string_view text) { typed_ += text; }
    void EndFrame() {
        down_.clear();
        typed_.clear();
    }

  private:
    std::set<std::string> down_;
    std::string typed_;
};

struct EngineConfig {
    std::filesystem::path dataDir = DataFolder::DefaultPath();
    std::vector<std::filesystem::path> packDirs;  // first wins
    uint64_t seed = 0;
    Vec2 screenSize{1280, 720};
};

// The engine: the objects of the current screen and those that survive screen changes, the frame loop with
// its per-frame, fixed-rate and delayed calls, pointer and key input, and the services the game reaches the
// device through. Backends feed it input and time and draw what it holds.
class Engine {
  public:
    using ScreenBuilder = std::function<void(Engine&)>;
    using TemplateBuilder = std::function<GameObject&(Engine&, GameObject* parent)>;
    using DumpSection = std::function<nlohmann::json()>;

    explicit Engine(EngineConfig config);
    ~Engine();

    PackedData& packed() { return packed_; }
    DataFolder& dataFolder() { return dataFolder_; }
    SettingsStore& settings() { return settings_; }
    RandomSource& random() { return random_; }
    void ReseedRandom(uint64_t seed) { random_.Reseed(seed); }
    Device& device() { return device_; }
    KeyInput& keys() { return keys_; }
    const FrameTime& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    ScreenFade& fade() { return fade_; }
    // The panels open over the current screen, for the back key.
    OpenPanels& openPanels() { return openPanels_; }
    // The game's state for this run, part by part; it outlives every screen and object of this engine.
    SessionParts& session() { return session_; }

    Renderer* renderer() { return renderer_; }
    void SetRenderer(Renderer* renderer) {
        renderer_ = renderer;
        if (renderer_) renderer_->SetDevice(&device_);
    }
    AudioBackend* audio() { return audio_; }
    void SetAudio(AudioBackend* audio) { audio_ = audio; }
    // The back-end service client (offline until one is set); its answers are delivered inside Frame.
    BackendService& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<BackendService> backend) { backend_ = std::move(backend); }
    // Work off the frame (a solver's search); its answers are delivered inside Frame.
    BackgroundWork& background() { return background_; }

    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);

    // Objects at the top of the current screen.
    GameObject& CreateObject(std::string name);
    // The top objects in drawing order: surviving objects and the screen's, sorted by canvas order.
    std::vector<GameObject*> TopObjects() const;
    // An object by "Canvas/Panel/Button" path from a top object, or by name anywhere when there is no slash.
    GameObject* Find(std::string_view pathOrName) const;
    template <typename T>
    T* FindComponent() const {
        for (GameObject* top : TopObjects())
            if (auto* found = top->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }

    void RegisterScreen(std::string name, ScreenBuilder builder);
    bool HasScreen(std::string_view name) const { return screens_.count(std::string(name)) > 0; }
    // The registered screens, by name.
    std::vector<std::string> ScreenNames() const;
    // Replaces the current screen at the start of the next frame: objects that do not survive are destroyed,
    // then the new screen is built (its components are created), then they start before its first frame.
    void LoadScreen(std::string name);
    // Whether a screen's data is there to build it (the browser game fetches some after it starts). A screen
    // whose data is still on its way stays pending, with the current screen on, until it arrives.
    void SetScreenDataCheck(std::function<bool(const std::string& screen)> ready) {
        screenDataReady_ = std::move(ready);
    }
    const std::string& ActiveScreenName() const { return activeScreen_; }

    void RegisterTemplate(std::string resourcePath, TemplateBuilder builder);
    // Builds a registered template under `parent` (or at the top of the screen); nullptr when unknown.
    GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr);
    // Wakes a new component at once rather than at the next frame: a service made on first use is ready
    // to answer, and hears of its destruction even when the engine ends before another frame.
    void AwakeNow(Component& component);

    // Input from the backends, in screen pixels.
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // The clock, in seconds, that times a double tap. Game time (without one) stands still while a window's
    // loop sleeps, so a tap that wakes the loop would count from the frame before; a window gives its own.
    void SetInputClock(std::function<double()> clock) { inputClock_ = std::move(clock); }
    // The mouse wheel at `position` scrolls the drag handler (a scroll view) under it.
    void Scroll(Vec2 position, Vec2 delta);
    void KeyDown(std::string name);
    void TextInput(std::string_view text);
    void ApplicationFocus(bool hasFocus);
    void ApplicationPause(bool paused);
    // Presses so far and the object the last one went to (nullptr: empty space), so that a widget can tell a
    // press elsewhere, such as an input field losing its focus.
    int64_t PressCount() const { return pressCount_; }
    const GameObject* LastPressTarget() const { return lastPressTarget_; }
    // The topmost object that takes the pointer at `position`.
    GameObject* HitTest(Vec2 position) const;
    // Every active object in drawing order, parents before their children: the objects the dump lists.
    std::vector<GameObject*> ActiveObjects() const;
    // The fingers (and the mouse button) down now, by pointer id, for gestures such as a pinch.
    struct Touch {
        int pointerId = 0;
        Vec2 position;
        int tapCount = 1;  // 2 for the second tap of a double tap
    };
    std::vector<Touch> Touches() const;

    // One frame of `deltaSeconds`: pending screen load, starts, fixed steps, updates, delayed calls and
    // routines, the fade, then the destruction of destroyed objects.
    void Frame(float deltaSeconds);
    // Draws the whole frame.
    void Render();

    // Frames on demand: a window runs a frame only when one is wanted. The engine knows its own reasons
    // (input, a screen load, a component to start, the fade, delayed calls and routines, clips coming to
    // their end), and a frame whose picture changed is followed by another, so whatever moves from frame
    // to frame keeps its frames coming. A component whose picture changes after a still spell (a clock
    // that turns its second, a tooltip that shows after a rest) asks for the frame of that change.
    void RequestFrame() { frameRequested_ = true; }
    void RequestFrameIn(float seconds) { scheduler_.WakeIn(seconds); }
    // Seconds after the last frame at which the next one is wanted: 0 at once (at the display's rate),
    // nullopt not before input arrives.
    std::optional<double> NextFrameDue() const;
    // Draws only what differs from the frame drawn before; false when the picture is unchanged.
    bool DrawChanges();
    // The next DrawChanges draws the whole frame (the drawing surface was lost or has a new size).
    void RequestFullRedraw() { fullRedraw_ = true; }
    // With the audit on, a frame that changes the picture although nothing wanted it writes a log line
    // starting with kUnaskedFrameLog: in a window that change would not be seen until the next input.
    void SetFrameAudit(bool audit) { frameAudit_ = audit; }
    static constexpr std::string_view kUnaskedFrameLog = "A frame changed the picture unasked";

    // The headless dump: the engine's own sections plus those the game adds.
    void AddDumpSection(std::string name, DumpSection section) {
        dumpSections_[std::move(name)] = std::move(section);
    }
    nlohmann::json Dump();

    // Engine-internal bookkeeping for components and objects.
    void ComponentCreated(Component& component);
    // A new object may later take the deleted one's address: the focus must not mistake it for the old.
    void ObjectDeleted(const GameObject& object) {
        ++deletedObjects_;
        focus_.Forget(&object);
    }
    // An object became active or inactive, or moved under another parent: a component may wake.
    void ActivityChanged() { ++activityChanges_; }
    // While the scene is drawn or searched for what lies under a point, nothing moves or fades: every
    // object works out its place and opacity once in such a spell. The spell's number, or 0 outside one.
    uint64_t StillSpell() const { return stillSpell_; }
    void ObjectDestroyRequested(GameObject& object);
    void MakeSurvivor(GameObject& object);

  private:
    struct PointerState {
        GameObject* pressed = nullptr;
        GameObject* hovered = nullptr;
        GameObject* dragTarget = nullptr;
        Vec2 downAt;
        Vec2 last;
        bool dragging = false;
        double lastTapTime = -10;
        Vec2 lastTapAt;
        int tapCount = 0;
        bool down = false;
    };

    void ApplyPendingScreenLoad();
    void AwakePendingComponents();
    void StartPendingComponents();
    // Which of its calls a walk over the active components makes: components that keep the default
    // Update or FixedUpdate are left out of those walks.
    enum class Walk { Update, FixedUpdate, Every };
    template <typename Call>
    void ForEachActiveComponent(Walk walk, Call call);
    void CollectActive(GameObject& object, Walk walk, std::vector<Component*>& active) const;
    bool StillThere(const Component* component, std::unordered_set<const Component*>& there,
                    uint64_t& seenDeletions) const;
    void DestroyPendingObjects();
    void DestroyTopObjects(std::vector<std::unique_ptr<GameObject>>& tops, bool onlyNonSurvivors);
    bool Alive(const GameObject* object) const;
    void ForgetPointerTargets(const GameObject& object);
    GameObject* DragHandlerFor(GameObject* object) const;
    GameObject* PointerTargetAt(Vec2 position) const;
    void RenderObject(GameObject& object, Renderer& renderer);
    void DrawScene(Renderer& renderer);
    std::unique_ptr<DrawList> RecordFrame();
    void AuditFrame();
    // The keyboard's targets of this frame: those of active components that nothing drawn above covers.
    std::vector<FocusTarget> FocusTargets() const;
    void StepFocus();

    PackedData packed_;
    DataFolder dataFolder_;
    SettingsStore settings_;
    // Before the objects, so that it outlives any component that reads it as it goes.
    SessionParts session_;
    SeededRandom random_;
    Device device_;
    KeyInput keys_;
    FrameTime time_;
    std::function<double()> inputClock_;
    Scheduler scheduler_;
    ScreenFade fade_;
    OpenPanels openPanels_;
    KeyboardFocus focus_;
    // The path of the focused object as the last step found it, for the dump.
    std::string focusPath_;
    Renderer* renderer_ = nullptr;
    AudioBackend* audio_ = nullptr;
    std::unique_ptr<BackendService> backend_;
    Vec2 screenSize_;

    std::vector<std::unique_ptr<GameObject>> screenObjects_;
    std::vector<std::unique_ptr<GameObject>> survivors_;
    std::vector<std::pair<LifeWatch, Component*>> notAwoken_;
    std::vector<std::pair<LifeWatch, Component*>> notStarted_;
    std::vector<GameObject*> destroyQueue_;
    std::map<std::string, ScreenBuilder, std::less<>> screens_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::string, DumpSection> dumpSections_;
    std::map<int, PointerState> pointers_;
    std::string activeScreen_;
    std::string pendingScreen_;
    std::function<bool(const std::string&)> screenDataReady_;
    // The pending screen waits for its data, looked for again every kScreenDataCheckSeconds.
    bool pendingScreenWaits_ = false;
    static constexpr float kScreenDataCheckSeconds = 0.25f;
    float fixedAccumulator_ = 0;
    int64_t pressCount_ = 0;
    const GameObject* lastPressTarget_ = nullptr;
    bool frameRequested_ = true;
    bool lastFrameWanted_ = true;
    bool fullRedraw_ = true;
    bool frameAudit_ = false;
    // Objects deleted so far: a walk over components made before a deletion checks them again.
    uint64_t deletedObjects_ = 0;
    // Components made and activity changes so far, and their count at the last pass that woke components.
    uint64_t activityChanges_ = 1;
    uint64_t wakeChecked_ = 0;
    mutable uint64_t stillSpell_ = 0;
    mutable uint64_t stillSpells_ = 0;
    // The components of the last walk, kept for their room.
    std::vector<Component*> walked_;
    std::unique_ptr<DrawList> drawn_;    // the frame last drawn by DrawChanges
    std::unique_ptr<DrawList> audited_;  // the frame last seen by the audit
    std::unique_ptr<DrawList> spare_;    // one of those before, to record the next frame in
    // Last, so that its worker has stopped before anything else of the engine goes.
    BackgroundWork background_;
};

}  // namespace jw
