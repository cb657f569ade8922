/*
 * Runs the game one frame at a time over a tree of objects, each carrying components that wake,
 * start, update, draw and take input. Top objects belong either to the current screen, which goes
 * when another is loaded, or to the survivors, which outlive it. Input calls arrive between
 * frames, send events to components at once and mostly ask for a frame; Frame then steps
 * everything in a fixed order, with screen changes at its start and deletions at its end. Other
 * code can therefore hold plain object pointers through a frame's updates. Drawing records the
 * scene into a list and compares it with the last one, so that an unchanged picture costs no
 * redraw.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Log.h"

namespace jw {

namespace {

// A press that moves further than this is a drag, not a tap (pixels).
constexpr float kDragThreshold = 12.0f;
// Two taps within this time and distance make a double tap.
constexpr float kDoubleTapSeconds = 0.35f;
constexpr float kDoubleTapDistance = 40.0f;
// Fixed steps one frame runs at most (a frame after a long wait, or a stalled one).
constexpr float kMostFixedStepsAFrame = 5;
// While backend answers are awaited the next frame is due within this time, at least twenty looks
// a second.
constexpr double kBackendPollSeconds = 0.05;
// Background work ends within a few milliseconds (a deal proved clearable); its answer is looked for every
// few milliseconds while it is awaited, so the tiles show soon after, and frames stop once it is in.
constexpr double kBackgroundPollSeconds = 0.004;

// An object without a canvas sorts as 0, so a canvas with a negative order lies behind it and one
// with a positive order in front.
int CanvasOrder(const GameObject* object) {
    const Canvas* canvas = object->canvas();
    return canvas ? canvas->sortingOrder : 0;
}

// Holds the scene still while it lives (see Engine::StillSpell); a hold within another keeps its spell.
class StillHold {
  public:
    // The hold that finds no spell running starts one and is the one to end it. Numbers are
    // counted up before use, so the first spell is 1 and 0 stays free to mean that nothing is
    // held.
    StillHold(uint64_t& spell, uint64_t& spells) : spell_(spell), outer_(spell != 0) {
        if (!outer_) spell_ = ++spells;
    }
    ~StillHold() {
        if (!outer_) spell_ = 0;
    }
    // A copy would end the spell a second time, possibly while another hold still relies on it.
    StillHold(const StillHold&) = delete;
    StillHold& operator=(const StillHold&) = delete;

  private:
    uint64_t& spell_;
    bool outer_;
};

}  // namespace

// The settings ask the data folder for their path while being built, so the folder must be
// declared before them in the class. The fade's callback goes through LoadScreen, which only notes
// the screen, so a fade can ask for a change in the middle of a frame.
Engine::Engine(EngineConfig config)
    : dataFolder_(config.dataDir),
      settings_(dataFolder_.PathOf("settings.json")),
      random_(config.seed),
      fade_([this](const std::string& screen) { LoadScreen(screen); }),
      backend_(MakeOfflineBackendService()),
      screenSize_(config.screenSize) {
    for (const auto& dir : config.packDirs) packed_.AddRootBack(dir);
}

// Objects are told of their end here, in the body, while the engine's other members still exist
// for their handlers to use.
Engine::~Engine() {
    DestroyTopObjects(screenObjects_, false);
    DestroyTopObjects(survivors_, false);
}

// The reference stays good when the list grows or the object becomes a survivor, as the list holds
// owners and not the objects themselves. It ends when the object is deleted.
GameObject& Engine::CreateObject(std::string name) {
    screenObjects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *screenObjects_.back();
}

// Gives the drawing order, back to front. The sort is stable, so among equal orders survivors come
// before screen objects, and each group keeps its order of creation: a survivor at 0 with screen
// objects at 5 and 0 gives survivor, 0, 5. Inactive objects and those awaiting deletion are
// included; callers leave them out themselves.
std::vector<GameObject*> Engine::TopObjects() const {
    // Each object's order is looked up once, not in every comparison.
    std::vector<std::pair<int, GameObject*>> ordered;
    ordered.reserve(survivors_.size() + screenObjects_.size());
    for (const auto& object : survivors_) ordered.emplace_back(CanvasOrder(object.get()), object.get());
    for (const auto& object : screenObjects_) ordered.emplace_back(CanvasOrder(object.get()), object.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> tops;
    tops.reserve(ordered.size());
    for (const auto& [order, object] : ordered) tops.push_back(object);
    return tops;
}

// A name with a slash is a path from a top object: "Board/Tiles/3" looks for "Tiles/3" below a top
// called "Board". A plain name is matched against all top objects first, and only then against
// what lies below them, so a top wins over a deeper object of the same name. Inactive tops are
// searched too.
GameObject* Engine::Find(std::string_view pathOrName) const {
    size_t slash = pathOrName.find('/');
    std::string_view first = pathOrName.substr(0, slash);
    for (GameObject* top : TopObjects()) {
        if (top->pendingDestroy()) continue;
        if (slash == std::string_view::npos) {
            if (top->name() == pathOrName) return top;
            continue;
        }
        // Several tops may share a name, so a miss below one goes on to the next.
        if (top->name() == first)
            if (auto* found = top->FindByPath(pathOrName.substr(slash + 1))) return found;
    }
    // A path that was not found does not fall back to a search by name.
    if (slash != std::string_view::npos) return nullptr;
    for (GameObject* top : TopObjects())
        if (!top->pendingDestroy())
            if (auto* found = top->FindDescendant(pathOrName)) return found;
    return nullptr;
}

std::vector<std::string> Engine::ScreenNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : screens_) names.push_back(name);
    return names;
}

// Registering a name again replaces its builder; a screen already built from the old one stays as
// it is.
void Engine::RegisterScreen(std::string name, ScreenBuilder builder) {
    screens_[std::move(name)] = std::move(builder);
}

// Only notes the name; ApplyPendingScreenLoad makes the change at the start of a later frame, so a
// component may call this without being deleted under its own feet. A second call before then
// replaces the first, and an unknown name leaves an earlier request standing.
void Engine::LoadScreen(std::string name) {
    if (!HasScreen(name)) {
        DebugLog("Screen " + name + " does not exist");
        return;
    }
    pendingScreen_ = std::move(name);
    RequestFrame();
}

void Engine::RegisterTemplate(std::string resourcePath, TemplateBuilder builder) {
    templates_[std::move(resourcePath)] = std::move(builder);
}

// On return the components of active new objects have run Awake, so the caller can use them, while
// Start waits for StartPendingComponents. Callers must handle null, which an unregistered path
// gives.
GameObject* Engine::Instantiate(std::string_view resourcePath, GameObject* parent) {
    auto found = templates_.find(resourcePath);
    if (found == templates_.end()) {
        DebugLog("No template " + std::string(resourcePath));
        return nullptr;
    }
    GameObject& created = found->second(*this, parent);
    AwakePendingComponents();
    return &created;
}

// The life token is stored beside the plain pointer because the component may be deleted before
// its turn comes; the queues ask the token before touching the pointer.
void Engine::ComponentCreated(Component& component) {
    notAwoken_.emplace_back(component.Life(), &component);
    ActivityChanged();
    RequestFrame();  // it starts in the next frame
}

// Deletion waits for DestroyPendingObjects, but pointers let go of the object at once, so a press
// on it cannot end in a click after it was given up.
void Engine::ObjectDestroyRequested(GameObject& object) {
    destroyQueue_.push_back(&object);
    ForgetPointerTargets(object);
}

// Works on top objects of the current screen; for a child, or an object that already survives,
// nothing happens. Only the ownership moves, so pointers to the object stay good.
void Engine::MakeSurvivor(GameObject& object) {
    auto found = std::find_if(screenObjects_.begin(), screenObjects_.end(),
                              [&](const auto& o) { return o.get() == &object; });
    if (found == screenObjects_.end()) return;
    survivors_.push_back(std::move(*found));
    screenObjects_.erase(found);
}

void Engine::AwakeNow(Component& component) {
    if (component.awoken_) return;
    // Set before the call, because Awake may instantiate a template, which runs the waking pass
    // again and would otherwise wake this component twice.
    component.awoken_ = true;
    component.Awake();
    if (component.enabled() && component.gameObject().activeInHierarchy()) component.OnEnable();
    // Queued even when disabled; StartPendingComponents holds it back until it is active and
    // enabled.
    notStarted_.emplace_back(component.Life(), &component);
}

void Engine::AwakePendingComponents() {
    // A component waits for its object to become active; with no component made and no object's activity
    // or parent changed since the last pass, this one would wake none.
    if (wakeChecked_ == activityChanges_) return;
    // Noted before the pass and not after it, so a change made by an Awake below leaves the two
    // counts unequal and the next call looks again.
    wakeChecked_ = activityChanges_;
    // Awake may create further components; those join the queue and are woken in the same pass.
    for (size_t i = 0; i < notAwoken_.size(); ++i) {
        // The entry is copied, as an Awake that creates components can make the queue move in
        // memory.
        auto [token, component] = notAwoken_[i];
        if (!token.Alive() || component->awoken_) continue;
        // Such a component stays in the queue, and a later pass wakes it once its object has
        // become active.
        if (!component->gameObject().activeInHierarchy() || component->gameObject().pendingDestroy())
            continue;
        AwakeNow(*component);
    }
    std::erase_if(notAwoken_,
                  [](const auto& entry) { return !entry.first.Alive() || entry.second->awoken_; });
}

// Wakes first, then starts in the order of waking. The loop reads the queue's size anew each time,
// so what a Start instantiates, and thereby wakes, can still start in this pass. A component that
// is merely created during a Start is woken by the last line and starts in the next frame.
void Engine::StartPendingComponents() {
    AwakePendingComponents();
    for (size_t i = 0; i < notStarted_.size(); ++i) {
        auto [token, component] = notStarted_[i];
        if (!token.Alive() || component->started_) continue;
        if (!component->isActiveAndEnabled()) continue;
        // Set before Start, so that the walks count the component as started even while its own
        // Start is running.
        component->started_ = true;
        component->Start();
    }
    std::erase_if(notStarted_,
                  [](const auto& entry) { return !entry.first.Alive() || entry.second->started_; });
    AwakePendingComponents();
}

// Appends components parents first. An inactive object or one awaiting deletion hides everything
// below it, whatever the state of its children.
void Engine::CollectActive(GameObject& object, Walk walk, std::vector<Component*>& active) const {
    if (!object.activeSelf() || object.pendingDestroy()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled() || !component->started()) continue;
        // Components flagged as not updating are left out here, which spares the walk a call for
        // each of them; Walk::Every takes them all.
        if ((walk == Walk::Update && !component->updates_) ||
            (walk == Walk::FixedUpdate && !component->fixedUpdates_))
            continue;
        active.push_back(component.get());
    }
    for (const auto& child : object.children()) CollectActive(*child, walk, active);
}

// Tells whether a collected pointer is still good without reading through it: the address is
// looked for among the components in the tree, and only a match is asked anything.
bool Engine::StillThere(const Component* component, std::unordered_set<const Component*>& there,
                        uint64_t& seenDeletions) const {
    // The set is gathered anew only when something was deleted since it was last built, so one
    // deletion costs one pass over the tree and not one for each remaining component.
    if (seenDeletions != deletedObjects_) {
        there.clear();
        std::function<void(const GameObject&)> gather = [&](const GameObject& object) {
            for (const auto& each : object.components()) there.insert(each.get());
            for (const auto& child : object.children()) gather(*child);
        };
        for (GameObject* top : TopObjects()) gather(*top);
        seenDeletions = deletedObjects_;
    }
    // A component made since, at the address of one deleted, has not started: it is not this walk's.
    return there.count(component) > 0 && component->started();
}

template <typename Call>
void Engine::ForEachActiveComponent(Walk walk, Call call) {
    // Collected first: calls may create or destroy objects. Objects are deleted only between walks, but
    // should one go during a walk, the components collected before are looked for again.
    std::vector<Component*> active = std::move(walked_);
    // The list was moved out of the member, so a walk begun inside another gets a list of its own
    // and cannot overwrite this one; the room is handed back at the end for the next walk.
    active.clear();
    for (GameObject* top : TopObjects()) CollectActive(*top, walk, active);
    const uint64_t deletionsBefore = deletedObjects_;
    uint64_t seenDeletions = deletionsBefore;
    std::unordered_set<const Component*> there;
    for (Component* component : active) {
        if (deletedObjects_ != deletionsBefore && !StillThere(component, there, seenDeletions)) continue;
        // Asked again here, since an earlier call in the same walk may have disabled the component
        // or its object.
        if (component->isActiveAndEnabled()) call(*component);
    }
    walked_ = std::move(active);
}

void Engine::SetScreenSize(Vec2 size) {
    screenSize_ = size;
    RequestFrame();
    RequestFullRedraw();
}

void Engine::KeyDown(std::string name) {
    keys_.Press(std::move(name));
    RequestFrame();
}

void Engine::TextInput(std::string_view text) {
    keys_.Type(text);
    RequestFrame();
}

// Seconds until a frame is needed: 0 for at once, nullopt when nothing calls for one. The nearest
// cause wins: a timer in 0.3 s, a clip change in 0.1 s and pending background work give 0.004. A
// screen waiting for its data does not count as at once, as it asks for its own later check.
std::optional<double> Engine::NextFrameDue() const {
    if (frameRequested_ || (!pendingScreen_.empty() && !pendingScreenWaits_) || fade_.active()) return 0.0;
    std::optional<double> due = scheduler_.SecondsUntilDue();
    if (std::optional<double> clipChange = audio_ ? audio_->SecondsUntilChange() : std::nullopt)
        due = std::min(due.value_or(*clipChange), *clipChange);
    // Answers of the back-end service arrive on its own thread; while any is awaited, frames come often
    // enough to hand it over soon after it arrives.
    if (backend_->PendingRequests() > 0)
        due = std::min(due.value_or(kBackendPollSeconds), kBackendPollSeconds);
    if (background_.Pending() > 0)
        due = std::min(due.value_or(kBackgroundPollSeconds), kBackgroundPollSeconds);
    return due;
}

// The order of the steps matters. Components update before focus moves, answers and timers follow,
// and deletion comes last, so objects given up during the frame exist until the others are done
// with it. Waking between the steps means that what one step creates is awake before the next one
// runs.
void Engine::Frame(float deltaSeconds) {
    deltaSeconds = std::max(0.0f, deltaSeconds);
    std::optional<double> due = NextFrameDue();
    // Must be worked out before the request is cleared below; AuditFrame uses it to tell a picture
    // that changed in a frame nobody asked for.
    lastFrameWanted_ = due && *due <= deltaSeconds + Scheduler::kDueTolerance;
    // Cleared before the work, so a request made during this frame counts for the next.
    frameRequested_ = false;
    time_.deltaTime = deltaSeconds;
    time_.time += deltaSeconds;
    ++time_.frameCount;
    scheduler_.BeginFrame(deltaSeconds);

    ApplyPendingScreenLoad();
    StartPendingComponents();

    // After a long still spell the fixed steps do not catch up on the time nothing moved.
    fixedAccumulator_ =
        std::min(fixedAccumulator_ + deltaSeconds, kMostFixedStepsAFrame * FrameTime::fixedDeltaTime);
    // With nothing left over, a frame as long as seven fixed steps runs five and forgets the other
    // two. The small tolerance lets a sum that rounding left just short of a step still run it.
    while (fixedAccumulator_ >= FrameTime::fixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= FrameTime::fixedDeltaTime;
        ForEachActiveComponent(Walk::FixedUpdate,
                               [](Component& c) { c.FixedUpdate(FrameTime::fixedDeltaTime); });
    }
    ForEachActiveComponent(Walk::Update, [deltaSeconds](Component& c) { c.Update(deltaSeconds); });
    AwakePendingComponents();
    StepFocus();
    AwakePendingComponents();
    backend_->DeliverAnswers();
    background_.Deliver();
    AwakePendingComponents();
    scheduler_.RunDue(deltaSeconds);
    AwakePendingComponents();
    // When the fade asks for its screen here, the change happens at the start of the next frame.
    fade_.Advance(deltaSeconds);
    if (audio_) audio_->Advance(deltaSeconds);
    DestroyPendingObjects();
    // Key presses are kept until here, after the updates and StepFocus have had their chance to
    // read them.
    keys_.EndFrame();
    if (frameAudit_) AuditFrame();
}

void Engine::ApplyPendingScreenLoad() {
    if (pendingScreen_.empty()) return;
    // Without a readiness check the data counts as there. Until it is ready the old screen keeps
    // running, and a different screen asked for meanwhile is checked in its place.
    pendingScreenWaits_ = screenDataReady_ && !screenDataReady_(pendingScreen_);
    if (pendingScreenWaits_) {
        RequestFrameIn(kScreenDataCheckSeconds);
        return;
    }
    // Emptied before the builder runs, so a builder may itself ask for another screen, which then
    // comes in the next frame.
    std::string screen = std::exchange(pendingScreen_, {});
    // The pointers' targets belong to the old screen, so a press begun there cannot end as a click
    // on the new one.
    for (auto& [id, pointer] : pointers_) pointer = PointerState{};
    // The queue holds plain addresses. It is worked off before the screen goes, or a new object
    // created at an old address could be deleted in its place.
    DestroyPendingObjects();
    DestroyTopObjects(screenObjects_, false);
    // What the left screen drew goes before the new one decodes its own pictures.
    if (renderer_) renderer_->ReleasePictures();
    activeScreen_ = screen;
    DebugLog("Loaded screen " + screen);
    // The name is known to exist, as LoadScreen refuses any other. Survivors are still present
    // while the builder runs and can be found by it.
    screens_.at(screen)(*this);
    AwakePendingComponents();
}

// Works in three steps: take the leaving objects out of the list, tell each of its end, then
// delete them together. A handler can thus still reach another leaving object through a pointer it
// holds, while searches from the top no longer find any.
void Engine::DestroyTopObjects(std::vector<std::unique_ptr<GameObject>>& tops, bool onlyNonSurvivors) {
    std::vector<std::unique_ptr<GameObject>> leaving;
    for (auto& object : tops)
        if (!onlyNonSurvivors || !object->survivesScreenChanges()) leaving.push_back(std::move(object));
    // Moving the owners out left empty places, which must go before anything walks the list again.
    std::erase(tops, nullptr);
    for (auto& object : leaving) object->NotifyDestroyed();
    leaving.clear();
}

void Engine::DestroyPendingObjects() {
    // Repeats because the handlers told of an end may ask for more objects to be destroyed.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue = std::exchange(destroyQueue_, {});
        for (GameObject* object : queue) {
            // An object may be queued twice, or go together with its parent: if both are queued
            // and the parent comes first, deleting it deletes the child, whose address is then
            // found nowhere and skipped.
            if (!Alive(object)) continue;
            object->NotifyDestroyed();
            if (GameObject* parent = object->parent()) {
                parent->DetachChild(*object);  // the returned owner deletes it here
                continue;
            }
            for (auto* tops : {&screenObjects_, &survivors_})
                std::erase_if(*tops, [&](const auto& top) { return top.get() == object; });
        }
    }
}

// Compares addresses and does not read through the given pointer, so it may be asked about an
// object already deleted. Each call may walk the whole tree.
bool Engine::Alive(const GameObject* object) const {
    std::function<bool(const GameObject&)> contains = [&](const GameObject& at) {
        if (&at == object) return true;
        for (const auto& child : at.children())
            if (contains(*child)) return true;
        return false;
    };
    for (GameObject* top : TopObjects())
        if (contains(*top)) return true;
    return false;
}

// Clears targets that are the object or lie anywhere below it. A drag in progress keeps its flag,
// so lifting the finger afterwards sends nothing and does not count as a click.
void Engine::ForgetPointerTargets(const GameObject& object) {
    auto within = [&](const GameObject* target) {
        for (const GameObject* at = target; at; at = at->parent())
            if (at == &object) return true;
        return false;
    };
    for (auto& [id, pointer] : pointers_) {
        if (within(pointer.pressed)) pointer.pressed = nullptr;
        if (within(pointer.hovered)) pointer.hovered = nullptr;
        if (within(pointer.dragTarget)) pointer.dragTarget = nullptr;
    }
}

// Visits in drawing order and lets each later hit replace the earlier one, so the result is the
// topmost blocking object. A child outside its parent's area can still be hit, unless an enabled
// component of some ancestor clips its children there.
GameObject* Engine::HitTest(Vec2 position) const {
    const StillHold still(stillSpell_, stillSpells_);
    GameObject* hit = nullptr;
    std::function<void(GameObject&, bool)> visit = [&](GameObject& object, bool insideClip) {
        if (!object.activeSelf() || object.pendingDestroy()) return;
        Rect area = object.ScreenRect();
        bool inside = area.Contains(position);
        for (const auto& component : object.components())
            if (component->enabled() && component->BlocksPointer() && inside && insideClip) hit = &object;
        bool clips = false;
        for (const auto& component : object.components())
            if (component->enabled() && component->ClipsChildren()) clips = true;
        for (const auto& child : object.children()) visit(*child, insideClip && (!clips || inside));
    };
    for (GameObject* top : TopObjects()) visit(*top, true);
    return hit;
}

// Climbs from the topmost hit to the nearest object that handles pointers, so a press on a
// button's label reaches the button. If none does, the hit itself is returned, and it still
// shields what lies behind it.
GameObject* Engine::PointerTargetAt(Vec2 position) const {
    GameObject* hit = HitTest(position);
    for (GameObject* at = hit; at; at = at->parent())
        for (const auto& component : at->components())
            if (component->enabled() && component->HandlesPointer()) return at;
    return hit;
}

GameObject* Engine::DragHandlerFor(GameObject* object) const {
    for (GameObject* at = object; at; at = at->parent())
        for (const auto& component : at->components())
            if (component->enabled() && component->HandlesDrag()) return at;
    return nullptr;
}

namespace {

template <typename Call>
void SendToComponents(GameObject* object, Call call) {
    // Targets are often cleared, so null is a normal case and sends nothing. The components are
    // listed with their life tokens first, since a handler may add or delete some.
    if (!object) return;
    std::vector<std::pair<LifeWatch, Component*>> targets;
    for (const auto& component : object->components())
        if (component->enabled()) targets.emplace_back(component->Life(), component.get());
    for (auto& [token, component] : targets)
        if (token.Alive()) call(*component);
}

}  // namespace

void Engine::PointerDown(int pointerId, Vec2 position) {
    RequestFrame();
    focus_.Hide();
    PointerState& pointer = pointers_[pointerId];
    GameObject* hit = PointerTargetAt(position);
    ++pressCount_;
    lastPressTarget_ = hit;
    bool closeToLastTap =
        std::hypot(position.x - pointer.lastTapAt.x, position.y - pointer.lastTapAt.y) < kDoubleTapDistance;
    // Without an input clock the game's own time is used, which moves on only with frames.
    const double now = inputClock_ ? inputClock_() : time_.time;
    // Each tap is measured from the one before. Taps in one place at 1.00, 1.30 and 1.60 s count
    // 1, 2 and 3; another at 2.10 s comes 0.5 s later and starts again at 1.
    pointer.tapCount =
        (now - pointer.lastTapTime <= kDoubleTapSeconds && closeToLastTap) ? pointer.tapCount + 1 : 1;
    pointer.lastTapTime = now;
    pointer.lastTapAt = position;
    pointer.pressed = hit;
    pointer.down = true;
    pointer.downAt = position;
    pointer.last = position;
    pointer.dragging = false;
    pointer.dragTarget = DragHandlerFor(hit);
    // A finger can land without having moved there first, so leaving and entering are sent here,
    // before the press itself.
    if (pointer.hovered != hit) {
        PointerEvent event{pointerId, position, pointer.tapCount};
        SendToComponents(pointer.hovered, [&](Component& c) { c.OnPointerExit(event); });
        pointer.hovered = hit;
        SendToComponents(hit, [&](Component& c) { c.OnPointerEnter(event); });
    }
    PointerEvent event{pointerId, position, pointer.tapCount};
    SendToComponents(hit, [&](Component& c) { c.OnPointerDown(event); });
}

void Engine::PointerMove(int pointerId, Vec2 position) {
    PointerState& pointer = pointers_[pointerId];
    // A mouse moving over the same object with no button down changes nothing a frame would show; a new
    // object under it, a press, a drag or fingers for a pinch do.
    if (pointer.down || pointer.pressed || pointer.dragTarget) RequestFrame();
    PointerEvent event{pointerId, position, pointer.tapCount};
    GameObject* hit = PointerTargetAt(position);
    if (hit != pointer.hovered) {
        RequestFrame();
        SendToComponents(pointer.hovered, [&](Component& c) { c.OnPointerExit(event); });
        pointer.hovered = hit;
        SendToComponents(hit, [&](Component& c) { c.OnPointerEnter(event); });
    }
    if (pointer.pressed || pointer.dragTarget) {
        Vec2 moved = position - pointer.downAt;
        // The distance is taken from where the press began, in a straight line: 9 pixels right and
        // 9 down make about 12.7 and start a drag. Once begun, it goes on even if the pointer
        // comes back within the threshold.
        if (!pointer.dragging && pointer.dragTarget && std::hypot(moved.x, moved.y) > kDragThreshold) {
            pointer.dragging = true;
            DragEvent begin{pointerId, position, position - pointer.last};
            SendToComponents(pointer.dragTarget, [&](Component& c) { c.OnBeginDrag(begin); });
        }
        if (pointer.dragging) {
            // Holds only the step since the last move, so the distance covered before the drag
            // began is not made up for. In the move that begins the drag, this follows OnBeginDrag
            // at once.
            DragEvent drag{pointerId, position, position - pointer.last};
            SendToComponents(pointer.dragTarget, [&](Component& c) { c.OnDrag(drag); });
        }
    }
    pointer.last = position;
}

void Engine::PointerUp(int pointerId, Vec2 position) {
    RequestFrame();
    PointerState& pointer = pointers_[pointerId];
    PointerEvent event{pointerId, position, pointer.tapCount};
    GameObject* pressed = pointer.pressed;
    SendToComponents(pressed, [&](Component& c) { c.OnPointerUp(event); });
    if (pointer.dragging) {
        DragEvent end{pointerId, position, position - pointer.last};
        SendToComponents(pointer.dragTarget, [&](Component& c) { c.OnEndDrag(end); });
    } else if (pressed && pointer.pressed == pressed && PointerTargetAt(position) == pressed) {
        // A click needs the press to end on the target it began on, without a drag between. If
        // OnPointerUp had the target destroyed, pointer.pressed was cleared and no click follows.
        SendToComponents(pressed, [&](Component& c) { c.OnPointerClick(event); });
    }
    // A finger leaves the screen: nothing is under it any more. The mouse stays where it is.
    if (pointerId != 0 && pointer.hovered) {
        SendToComponents(pointer.hovered, [&](Component& c) { c.OnPointerExit(event); });
        pointer.hovered = nullptr;
    }
    pointer.pressed = nullptr;
    pointer.down = false;
    pointer.dragTarget = nullptr;
    pointer.dragging = false;
}

std::vector<Engine::Touch> Engine::Touches() const {
    std::vector<Touch> touches;
    for (const auto& [id, pointer] : pointers_)
        if (pointer.down) touches.push_back({id, pointer.last, pointer.tapCount});
    return touches;
}

void Engine::Scroll(Vec2 position, Vec2 delta) {
    RequestFrame();
    GameObject* handler = DragHandlerFor(HitTest(position));
    SendToComponents(handler, [&](Component& c) {
        // The object was chosen because one of its components handles drags, but the event is sent
        // to all its enabled ones, so each is asked again.
        if (c.HandlesDrag()) c.OnScroll(delta);
    });
}

void Engine::ApplicationFocus(bool hasFocus) {
    RequestFrame();
    ForEachActiveComponent(Walk::Every, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::ApplicationPause(bool paused) {
    RequestFrame();
    ForEachActiveComponent(Walk::Every, [paused](Component& c) { c.OnApplicationPause(paused); });
}

// Draws parents before children, later siblings on top, in the same order HitTest visits them. The
// clip is set after the object's own components have drawn, so it limits the children alone.
void Engine::RenderObject(GameObject& object, Renderer& renderer) {
    if (!object.activeSelf() || object.pendingDestroy()) return;
    bool clips = false;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        component->Render(renderer);
        clips = clips || component->ClipsChildren();
    }
    if (clips) renderer.PushClip(object.ScreenRect());
    for (const auto& child : object.children()) RenderObject(*child, renderer);
    if (clips) renderer.PopClip();
}

std::vector<FocusTarget> Engine::FocusTargets() const {
    const StillHold still(stillSpell_, stillSpells_);
    std::vector<FocusTarget> offered;
    std::function<void(GameObject&)> collect = [&](GameObject& object) {
        if (!object.activeSelf() || object.pendingDestroy()) return;
        for (const auto& component : object.components())
            if (component->enabled() && component->started()) component->AddFocusTargets(offered);
        for (const auto& child : object.children()) collect(*child);
    };
    for (GameObject* top : TopObjects()) collect(*top);
    // A target under a dialog or a panel is out of reach, as it is for the pointer: what a press at its
    // centre meets must be the target itself, something it holds, or something it lies on.
    std::vector<FocusTarget> reachable;
    for (FocusTarget& target : offered) {
        const Vec2 center{target.area.x + target.area.w / 2, target.area.y + target.area.h / 2};
        // A button scrolled out of sight is out of reach too.
        if (center.x < 0 || center.y < 0 || center.x >= screenSize_.x || center.y >= screenSize_.y) continue;
        const GameObject* hit = HitTest(center);
        // Nothing blocking at the centre counts as within reach. Otherwise the two loops look for
        // the target among the hit and its ancestors, then for the hit among the target's
        // ancestors.
        bool reaches = !hit;
        for (const GameObject* at = hit; at && !reaches; at = at->parent()) reaches = at == target.object;
        for (const GameObject* at = target.object->parent(); at && !reaches; at = at->parent())
            reaches = at == hit;
        if (reaches && target.area.w > 0 && target.area.h > 0) reachable.push_back(std::move(target));
    }
    return reachable;
}

void Engine::StepFocus() {
    const std::vector<std::string_view> keys = keys_.KeysDown();
    // Finding the targets costs a hit test for each one, so it is skipped while no key is down and
    // no ring shows.
    if (keys.empty() && !focus_.ShownArea()) return;
    const std::vector<FocusTarget> targets = FocusTargets();
    if (focus_.Step(keys, targets)) RequestFrame();
    // Kept as text, so Dump can name the focused object without holding on to a pointer that may
    // have gone.
    focusPath_.clear();
    for (const FocusTarget& target : targets)
        if (target.object == focus_.Focused()) focusPath_ = target.object->Path();
}

void Engine::DrawScene(Renderer& renderer) {
    const StillHold still(stillSpell_, stillSpells_);
    for (GameObject* top : TopObjects()) RenderObject(*top, renderer);
    if (std::optional<Rect> area = focus_.ShownArea()) {
        // A dark ring around a light one reads on any picture.
        const float ring = KeyboardFocus::kRingThickness;
        // Each rectangle grows on both sides: the outer one starts two ring widths out and is four
        // wider, the inner one starts one out and is two wider, so the rings lie side by side
        // around the target.
        const Rect outer{area->x - 2 * ring, area->y - 2 * ring, area->w + 4 * ring, area->h + 4 * ring};
        const Rect inner{area->x - ring, area->y - ring, area->w + 2 * ring, area->h + 2 * ring};
        renderer.DrawRectOutline(outer, Color::FromBytes(20, 20, 20), ring);
        renderer.DrawRectOutline(inner, Color::FromBytes(255, 214, 0), ring);
    }
    // Drawn last, so the fade covers the focus ring as well.
    if (fade_.active()) renderer.FillRect({0, 0, screenSize_.x, screenSize_.y}, fade_.color());
}

void Engine::Render() {
    if (!renderer_) return;
    // Recorded, so that what the frame keeps is drawn only where it changed.
    std::unique_ptr<DrawList> frame = RecordFrame();
    // Asks for the whole picture even if nothing changed. The earlier list still helps to bring
    // the kept picture up to date; with a full redraw due it is withheld, so that picture is made
    // anew too.
    frame->DrawOver(*renderer_, fullRedraw_ ? nullptr : drawn_.get(), true);
    fullRedraw_ = false;
    // The list from the frame before becomes the spare one for the next recording, so two lists
    // take turns and keep their room.
    spare_ = std::exchange(drawn_, std::move(frame));
}

// Needs a renderer, which callers check. A spare list made for another renderer is dropped, as its
// pictures and text sizes came from there.
std::unique_ptr<DrawList> Engine::RecordFrame() {
    std::unique_ptr<DrawList> list = std::move(spare_);
    if (!list || !list->RecordsFor(*renderer_)) list = std::make_unique<DrawList>(*renderer_);
    list->BeginFrame(Color::Black());
    DrawScene(*list);
    return list;
}

bool Engine::DrawChanges() {
    if (!renderer_) return false;
    std::unique_ptr<DrawList> frame = RecordFrame();
    const bool drawn = frame->DrawOver(*renderer_, fullRedraw_ ? nullptr : drawn_.get());
    fullRedraw_ = false;
    spare_ = std::exchange(drawn_, std::move(frame));
    if (!drawn) return false;
    // A change may be part of a movement, so one more frame follows; once a frame draws nothing
    // new, this stops asking.
    RequestFrame();
    return true;
}

void Engine::AuditFrame() {
    if (!renderer_) return;
    std::unique_ptr<DrawList> frame = RecordFrame();
    // The audit compares with its own last recording and not with the drawn one, so it works
    // whether or not anything is drawn. The first frame has nothing to compare with and reports no
    // change.
    std::optional<Rect> changed = audited_ ? DrawList::ChangedArea(*audited_, *frame) : std::nullopt;
    spare_ = std::exchange(audited_, std::move(frame));
    if (!changed) return;
    RequestFrame();
    // A change in a frame that was due is expected. One in a frame nobody asked for is logged, as
    // it would have shown late if frames came only when due.
    if (lastFrameWanted_) return;
    DebugLog(std::string(kUnaskedFrameLog) + ": frame " + std::to_string(time_.frameCount) + " on " +
             activeScreen_ + " at " + std::to_string(changed->x) + "," + std::to_string(changed->y) + " " +
             std::to_string(changed->w) + "x" + std::to_string(changed->h));
}

std::vector<GameObject*> Engine::ActiveObjects() const {
    std::vector<GameObject*> active;
    std::function<void(GameObject&)> collect = [&](GameObject& object) {
        if (!object.activeSelf() || object.pendingDestroy()) return;
        active.push_back(&object);
        for (const auto& child : object.children()) collect(*child);
    };
    for (GameObject* top : TopObjects()) collect(*top);
    return active;
}

nlohmann::json Engine::Dump() {
    using nlohmann::json;
    json dump = json::object();
    dump["screen"] = activeScreen_;
    dump["time"] = time_.time;
    dump["frame"] = time_.frameCount;
    dump["fade"] = {{"active", fade_.active()}, {"opacity", fade_.opacity()}, {"target", fade_.target()}};
    if (std::optional<Rect> area = focus_.ShownArea())
        dump["focus"] = {{"path", focusPath_}, {"rect", {area->x, area->y, area->w, area->h}}};
    else
        dump["focus"] = nullptr;

    json settings = json::object();
    for (const auto& entry : settings_.Entries())
        std::visit([&](const auto& v) { settings[entry.first] = v; }, entry.second);
    dump["settings"] = settings;

    json objects = json::array();
    for (GameObject* object : ActiveObjects()) {
        Rect area = object->ScreenRect();
        json entry = {
            {"path", object->Path()}, {"name", object->name()}, {"rect", {area.x, area.y, area.w, area.h}}};
        // Each component adds its own fields to the object's entry, disabled ones included; two
        // that write the same key leave the later one's value.
        for (const auto& component : object->components()) component->Describe(entry);
        objects.push_back(std::move(entry));
    }
    dump["objects"] = std::move(objects);

    json audio = json::array();
    if (audio_)
        for (const auto& call : audio_->TakeCalls())
            audio.push_back(
                {{"action", call.action}, {"clip", call.clip}, {"volume", call.volume}, {"loop", call.loop}});
    dump["audio"] = std::move(audio);
    dump["log"] = Log::Get().TakeNewLines();
    // Added last, so a section named like one of the parts above replaces it.
    for (const auto& [name, section] : dumpSections_) dump[name] = section();
    return dump;
}

}  // namespace jw
