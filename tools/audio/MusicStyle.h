#pragma once

#include <vector>

#include "platform/Random.h"

namespace jw::audiogen {

enum class MusicFamily { classic, barnyard, christmas };

// What a family of pieces sounds like before the melody is written: key, meter, speed, scale and the
// rhythms its tunes are made of. Durations are in beats.
struct MusicStyle {
    MusicFamily family = MusicFamily::classic;
    int tonic = 60;
    int beatsPerBar = 4;
    double bpm = 72.0;
    // Classic tunes keep to the five notes of the major pentatonic scale.
    bool pentatonic = false;
    double targetSeconds = 120.0;
    std::vector<std::vector<double>> barRhythms;
    // The rhythms of a phrase's last bar: they end on a long note.
    std::vector<std::vector<double>> cadenceRhythms;
};

// Picks the key and the speed of one piece of a family; the rest is the family's own.
MusicStyle ChooseStyle(MusicFamily family, RandomSource& random);

}  // namespace jw::audiogen
