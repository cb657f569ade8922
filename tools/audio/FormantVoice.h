#pragma once

#include <vector>

#include "platform/Random.h"
#include "tools/audio/Contour.h"
#include "tools/audio/Synth.h"

namespace jw::audiogen {

// The three lowest resonances of a mouth (or a beak, or a snout) in hertz.
struct Vowel {
    double f1;
    double f2;
    double f3;
};

// A throat and a mouth: a buzzing source at a moving pitch, shaped by moving formants. Animal calls and the
// farmer's shout are drawn as pitch, loudness and vowel paths over time.
struct VoiceShape {
    double seconds = 1.0;
    Contour pitchHz{200.0};
    Contour loudness{1.0};
    // Vowel targets at times; the formants glide between them.
    std::vector<std::pair<double, Vowel>> vowels;
    // Share of breath noise in the source, 0 to 1.
    double breathiness = 0.1;
    // Pitch wobble: rate in hertz and depth as a fraction of the pitch.
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;
    // Loudness wobble of a bleat, 0 to 1.
    double tremoloDepth = 0.0;
    // Random pitch roughness, as a fraction of the pitch.
    double jitter = 0.0;
    // Narrower formants sound more nasal and honking.
    double formantQ = 6.0;
};

Signal SpeakVoice(const VoiceShape& shape, RandomSource& random);

}  // namespace jw::audiogen
