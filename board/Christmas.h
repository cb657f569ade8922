#pragma once

namespace jw {

class SettingsStore;

// The Christmas variant follows the chosen background, not the calendar: classic style with one of the
// backgrounds 7 to 10.
bool isChristmas(const SettingsStore& settings);

}  // namespace jw
