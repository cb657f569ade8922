#pragma once

#include "platform/Engine.h"

namespace jw {

// The first screen: the game's name on jade green while the start-up script waits its second.
void BuildStartupScreen(Engine& engine);

// The colours of the first screen, which tests look for in a screenshot.
inline constexpr Color kStartupBackground = Color::FromBytes(22, 94, 74);

}  // namespace jw
