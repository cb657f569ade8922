#pragma once

#include <string>

#include "platform/Engine.h"

namespace jw {

// Every navigation between screens goes through the fade: opaque black at speed 3, a third of a second for
// each half. False when a fade is already under way (the second request is dropped).
bool FadeToScreen(Engine& engine, const std::string& screen);

}  // namespace jw
