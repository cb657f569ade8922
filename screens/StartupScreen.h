#pragma once

#include "platform/Engine.h"

namespace jw {

// The first screen: the game's name on the menu backdrop while the start-up script waits its second.
void BuildStartupScreen(Engine& engine);

inline constexpr Color kStartupBackground = Color::FromBytes(22, 94, 74);

}  // namespace jw
