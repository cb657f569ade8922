#pragma once

#include <nlohmann/json.hpp>

namespace jw {

class Engine;

// The headless dump's view of what the player of a game screen sees besides the tiles: the clock's time
// and points texts and its lit stars (and whether the clock is shown), the pause menu with its toggles, the
// help, the end-of-puzzle dialog with its time and lit stars, and the playlist asked for. Null outside a
// game screen.
nlohmann::json DumpGameScreen(Engine& engine);

}  // namespace jw
