#pragma once

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace jw {

// The name of the first screen of the application.
inline constexpr const char* kStartupScreen = "StartupScene";

// Registers every screen, template and dump section of the game, and the driver's game commands when
// `driver` is given. Loads nothing.
void RegisterGame(Engine& engine, HeadlessDriver* driver);

}  // namespace jw
