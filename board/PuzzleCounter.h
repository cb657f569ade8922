#pragma once

namespace jw {

class SettingsStore;

// The puzzle counter shown on the level list: "NextPuzzle" (1 to 378) steps on by one for every cleared board
// and wraps from 378 back to 1. Saves the store. Returns the new value.
int AdvanceNextPuzzle(SettingsStore& settings);
// The counter as the menus show it: a stored value above 378 or below 0 starts again at 1, stored and saved.
int ReadNextPuzzle(SettingsStore& settings);

inline constexpr int kLastCountedPuzzle = 378;

}  // namespace jw
