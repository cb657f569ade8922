#pragma once

namespace jw {

// The two ratings of a puzzle's time in whole seconds, shared by the clock, the results store, the end of a
// puzzle, the level lists and the leaderboard sums.

// Zero to four stars. Speed play has tighter limits; neither depends on the layout or its number of tiles.
int StarsForTime(int seconds, bool speedPlay);

// 6000 - 10 x seconds, never below 0.
int PointsForTime(int seconds);

// Whether a time is a new best against the stored one: strictly shorter, or any time where none is stored
// (0).
bool BeatsStoredBest(int seconds, int storedBestSeconds);

// The shortest whole-seconds time a person can clear a layout of `tileCount` tiles in, at 0.3 s a pair: two
// aimed taps with the search for the pair in 0.3 s is beyond the quickest hand, while a practised player
// needs well over a second a pair. A stored time counts whole seconds, cut down, so a time just below the
// exact figure may still be a real clear: the floor is that figure cut down, and never below one second,
// as a time of 0 means no result.
int ShortestClearSeconds(int tileCount);

}  // namespace jw
