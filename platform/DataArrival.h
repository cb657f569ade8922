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

// The browser game keeps what it fetched for offline play; the player may have it fetch and keep the whole
// game at once. The setting is the page's own (it lives in the browser's storage, beside what it keeps).
struct WholeGameKeeping {
    bool offered = false;  // only where data arrives after the start
    bool on = false;
    double keptBytes = 0;
    double allBytes = 0;

    bool complete() const { return keptBytes >= allBytes; }
};
WholeGameKeeping WholeGameKept();
// Turns the setting on (every file not kept yet is fetched now) or off (only what is asked for from then on).
void KeepWholeGame(bool on);

// Replaces the page's setting, for tests; empty functions restore the page's.
void SetWholeGameKeeper(std::function<WholeGameKeeping()> kept, std::function<void(bool)> keep);

}  // namespace jw
