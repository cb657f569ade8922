#pragma once

#include <functional>
#include <string_view>

namespace jw {

// The browser game fetches most of its packed data after it starts: the other looks, the backgrounds, the
// songs, the other languages' pictures and fonts. Whether the packed file or folder `name`
// ("Interface/Barnyard", "Backgrounds/Classic/Chapter2", "ClassicAudio/Music/gamemusic1") is still on its
// way: the browser's page then fetches it first and shows its progress. Always false where all the data is
// installed with the game.
bool DataStillArriving(std::string_view name);

// Whether any packed data may arrive after the start (the browser game, or a test's check), so that callers
// do the work of finding out what a screen needs only there.
bool DataComesLater();

// How many times data has arrived since the start: a reader that missed a file looks again when it changes.
// Always 0 where all the data is installed with the game (unless a test counts arrivals).
int DataArrivals();

// Replaces the check, for tests; an empty function restores the platform's own.
void SetDataArrivalCheck(std::function<bool(std::string_view)> check);
// Counts one arrival, as the page does when a file comes in: for tests that bring data in themselves.
void CountDataArrival();

}  // namespace jw
