#pragma once

#include "board/GameLook.h"

namespace jw {

class SettingsStore;

// The Christmas variant follows the chosen background, not the calendar: classic style with one of the
// backgrounds 7 to 10.
bool isChristmas(Styles style, const SettingsStore& settings);

}  // namespace jw
