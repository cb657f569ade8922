#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/KeyboardFocus.h"
#include "platform/Lifetime.h"

namespace jw {

class Engine;
class GameObject;
class Renderer;

struct PointerEvent {
    int pointerId = 0;  // 0 the mouse or first finger, 1.. further fingers
    Vec2 position;      // screen pixels
    int tapCount = 1;   // 2 for the second tap of a double tap
};

struct DragEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;  // screen pixels since the previous drag event
};

// A piece of behaviour on an object. The engine calls it when it is created (Awake), before its first frame
// (Start), every frame (Update), at the fixed rate (FixedUpdate, 50 Hz), on pointer events, on application
// focus and pause, and when it is destroyed (OnDestroy).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active with all its parents.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Awake runs once the code that created the component has finished (the screen's builder, the template,
    // or the current step of the frame), so the fields set right after AddComponent are in place; Start runs
    // before the component's first frame. Both wait while the object is inactive.
    virtual void Awake() {}
    virtual void Start() {}
    // After Awake, and whenever the component or its object becomes active or inactive again.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // A component that keeps these as they are is left out of the frame's calls after the first one.
    virtual void Update(float /*deltaSeconds*/) { updates_ = false; }
    virtual void FixedUpdate(float /*fixedDeltaSeconds*/) { fixedUpdates_ = false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    // Drawing components paint their object's rectangle; the engine calls them in drawing order.
    virtual void Render(Renderer&) {}
    // Whether a pointer over the object's rectangle hits this object (pictures, texts, buttons, tiles).
    virtual bool BlocksPointer() const { return false; }
    // Pointer handlers (buttons, tiles, fields) take the pointer events of the objects inside them: an event
    // goes to the nearest object, from the hit one upwards, that has a handler, so an icon on a button does
    // not swallow the button's press.
    virtual bool HandlesPointer() const { return false; }
    // Masks (scroll views) keep their children's drawing and pointer hits inside their own rectangle.
    virtual bool ClipsChildren() const { return false; }
    // Drag handlers (scroll views) take a drag that starts on them or on their children.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const DragEvent&) {}
    virtual void OnDrag(const DragEvent&) {}
    virtual void OnEndDrag(const DragEvent&) {}
    // A mouse wheel over a drag handler; `delta` in pixels, positive to move the content right and down.
    virtual void OnScroll(Vec2 /*delta*/) {}
    // What the headless dump shows of this component (text, image, interactable ...).
    virtual void Describe(nlohmann::json&) const {}
    // What of this component the keyboard can focus and press (a button, the free tiles of a board).
    virtual void AddFocusTargets(std::vector<FocusTarget>&) {}

    // Runs `call` after `seconds` of game time, unless this component is destroyed first (so a left screen's
    // delayed calls never run).
    void Invoke(float seconds, std::function<void()> call);
    // Runs `step` once a frame, from the next frame on, until it returns true or this component is destroyed.
    void StartRoutine(std::function<bool(float deltaSeconds)> step);
    void CancelInvokesAndRoutines();

    // The component's life, which every call made later on its behalf carries: it ends when the component
    // is destroyed.
    LifeWatch Life() const { return life_.Watch(); }
    // `call` for something that calls back later (a request's answer): it does nothing once this component
    // is gone. A component that outlives screens forwards to a screen's component only through that
    // component's own guard.
    template <typename Call>
    auto WhileAlive(Call&& call) const {
        return Guard(life_, std::forward<Call>(call));
    }

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool updates_ = true;
    bool fixedUpdates_ = true;
    Lifetime life_;
};

}  // namespace jw
