#pragma once

#include <string>

#include "platform/Engine.h"

namespace jw {

// The main menus of the three looks, until their own screens are built: the game's name, the look, and a
// Play button that opens the look's game screen.
void BuildMainMenuPlaceholder(Engine& engine, const std::string& lookName);

}  // namespace jw
