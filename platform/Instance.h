#pragma once

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace jw {

// Components of which a run has one at a time: the music, the online façade, a screen's main canvas. Each
// engine keeps its own, in its session, so that two engines (two tests, a fresh headless run) never share
// one and nothing outlives the engine that made it. Prefer handing a component its collaborators; this is
// for those that meet across screens or are made by screen data that cannot hand them.
template <typename T>
struct SoleInstance {
    T* instance = nullptr;
};

// The engine's instance of T, or nullptr while there is none.
template <typename T>
T* InstanceOf(Engine& engine) {
    return engine.session().Get<SoleInstance<T>>().instance;
}

// The first instance stays; a later one destroys its own object. Returns whether `self` is the instance.
template <typename T>
bool ClaimInstanceFirstWins(T* self) {
    T*& instance = self->engine().session().template Get<SoleInstance<T>>().instance;
    if (instance != nullptr && instance != self) {
        self->gameObject().Destroy();
        return false;
    }
    instance = self;
    return true;
}

// The newest instance replaces the older one.
template <typename T>
void ClaimInstanceNewestWins(T* self) {
    self->engine().session().template Get<SoleInstance<T>>().instance = self;
}

// Called from OnDestroy so the engine never points at a destroyed component.
template <typename T>
void ReleaseInstance(T* self) {
    T*& instance = self->engine().session().template Get<SoleInstance<T>>().instance;
    if (instance == self) instance = nullptr;
}

}  // namespace jw
