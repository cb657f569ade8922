#pragma once

#include "platform/Engine.h"

namespace jw {

// The three game screens, one per look: "ClassicMahjongGameScene", "BarnyardMahjongGameScene" and
// "RemasteredMahjongGameScene".
void RegisterGameScreens(Engine& engine);

}  // namespace jw
