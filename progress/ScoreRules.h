#pragma once

namespace jw {

// The two ratings of a puzzle's time in whole seconds, shared by the clock, the results store, the end of a
// puzzle, the level lists and the leaderboard sums.

// Zero to four stars. Speed play has tighter limits; neither depends on the layout or its number of tiles.
int StarsForTime(int seconds, bool speedPlay);

// 6000 - 10 x seconds, never below 0.
int PointsForTime(int seconds);

}  // namespace jw
