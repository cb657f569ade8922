#pragma once

#include "platform/Engine.h"

namespace jw {

// The browser build's hook for its end-to-end test (tools/web/browser-test.js), which taps the running game
// with the browser's own touch events and needs to know where. The page gets two functions:
//   JadewellTestState(): the headless driver's dump as JSON text, with "pair": two free tiles that match
//     (by the board's own rule), or none.
//   JadewellPointOf(target): "[x, y]", where a tap reaches the object (a path or a name) in the game's
//     pixels, as the headless driver's tap finds it; "null" when it is covered or missing.
// Nothing in the game calls them; only the browser build's test site has them (a player's could hand out
// matching pairs).
void ExposeBrowserTestHook(Engine& engine);

}  // namespace jw
