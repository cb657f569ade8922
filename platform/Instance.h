#pragma once

#include "platform/GameObject.h"

namespace jw {

// The two policies for components reached through a static `Instance`.

// The first instance stays; a later one destroys its own object. Returns whether `self` is the instance.
template <typename T>
bool ClaimInstanceFirstWins(T*& instance, T* self) {
    if (instance != nullptr && instance != self) {
        self->gameObject().Destroy();
        return false;
    }
    instance = self;
    return true;
}

// The newest instance replaces the older one.
template <typename T>
void ClaimInstanceNewestWins(T*& instance, T* self) {
    instance = self;
}

// Called from OnDestroy so the static never points at a destroyed component.
template <typename T>
void ReleaseInstance(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace jw
