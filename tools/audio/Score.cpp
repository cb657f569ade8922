/*
 * Converts a beat to seconds by adding up the stretches between tempo changes, each at its own
 * speed.
 */
#include "tools/audio/Score.h"

#include <algorithm>

namespace jw::audiogen {

namespace {

constexpr double kDefaultBpm = 120.0;

}  // namespace

// Needs `tempo` sorted by beat. With 120 bpm from beat 0 and 60 from beat 4, beat 6 falls at 2 + 2
// = 4 seconds.
double Score::SecondsAt(double beat) const {
    double seconds = 0.0;
    double fromBeat = 0.0;
    double bpm = tempo.empty() ? kDefaultBpm : tempo.front().bpm;
    for (const TempoChange& change : tempo) {
        if (change.beat >= beat) break;
        seconds += (change.beat - fromBeat) * 60.0 / bpm;
        fromBeat = change.beat;
        bpm = change.bpm;
    }
    return seconds + std::max(0.0, beat - fromBeat) * 60.0 / bpm;
}

}  // namespace jw::audiogen
