#pragma once

#include <functional>

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/sdl/LaunchOptions.h"

namespace jw {

// What the game does once the engine stands: register its screens, templates, dump sections and driver
// commands, and load its first screen. `driver` is null in a window.
using GameSetup = std::function<void(Engine& engine, HeadlessDriver* driver)>;

// Runs the game in a window, or headless from a script; returns the process exit status.
int RunApplication(const LaunchOptions& options, const GameSetup& setup);

}  // namespace jw
