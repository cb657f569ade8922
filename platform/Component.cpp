/*
 * Reports changes of the enabled flag to the component and hands its delayed calls and routines to
 * the engine's scheduler, tied to the component's life.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace jw {

Component::~Component() = default;

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored in any case, but the hooks are skipped before Awake, on an inactive
    // object and on one about to be destroyed.
    if (!awoken_ || !owner_->activeInHierarchy() || owner_->pendingDestroy()) return;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->pendingDestroy();
}

void Component::Invoke(float seconds, std::function<void()> call) {
    engine().scheduler().Invoke(Life(), seconds, std::move(call));
}

void Component::StartRoutine(std::function<bool(float)> step) {
    engine().scheduler().StartRoutine(Life(), std::move(step));
}

void Component::CancelInvokesAndRoutines() {
    engine().scheduler().CancelAll(life_);
}

}  // namespace jw
