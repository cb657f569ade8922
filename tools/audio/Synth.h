#pragma once

#include <span>
#include <vector>

#include "platform/Random.h"
#include "tools/audio/AudioBuffer.h"
#include "tools/audio/Contour.h"

namespace jw::audiogen {

// A mono signal at kAudioSampleRate while a sound is being built.
using Signal = std::vector<float>;

// Equal temperament with A4 = 440 Hz at MIDI note 69.
double NoteHz(double midiNote);

// Lengths of silence or sound in frames of kAudioSampleRate.
size_t FramesFor(double seconds);

Signal Silence(double seconds);
// Adds `part` into `into` from `atSeconds` on, growing `into` when the part runs past its end.
void MixInto(Signal& into, const Signal& part, double atSeconds, double gain = 1.0);

// One mode of a struck body: a frequency as a ratio of the strike's base, its level and its decay time
// (the time to fall by 60 dB).
struct Partial {
    double ratio;
    double gain;
    double decaySeconds;
};

// Wood, metal and glass: the sum of exponentially dying modes, started by a very short attack.
Signal ModalStrike(double baseHz, std::span<const Partial> partials, double seconds);

// A two-operator FM tone whose brightness dies with its loudness: bells, chimes and brassy stabs.
struct FmNote {
    double carrierHz;
    double modulatorRatio;
    double peakIndex;
    double attackSeconds;
    double decaySeconds;
    double seconds;
};
Signal FmTone(const FmNote& note);

// A tone of harmonics (levels falling as 1/n^tilt) that follows a pitch and a loudness contour.
struct GlideNote {
    Contour hz;
    Contour loudness;
    double seconds;
    int harmonics = 8;
    double tilt = 1.5;
    double vibratoHz = 0.0;
    // As a fraction of the pitch.
    double vibratoDepth = 0.0;
};
Signal GlideTone(const GlideNote& note);

// Band-passed noise whose centre and loudness follow contours: breath, wind, sniffs, snorts, engines.
struct NoiseShape {
    Contour loudness;
    Contour centreHz;
    double q;
    double seconds;
};
Signal FilteredNoise(const NoiseShape& shape, RandomSource& random);

// A plucked string (Karplus-Strong); `brightness` from 0 (dull) to 1 (bright).
Signal PluckedString(double hz, double seconds, double brightness, RandomSource& random);

// Sleigh bells: many tiny high bells shaken `shakes` times over `seconds`.
Signal SleighBells(int shakes, double seconds, RandomSource& random);

// Fades the last `seconds` of a signal to nothing, for notes that are cut rather than left to die.
void FadeOut(Signal& signal, double seconds);

// Makes a signal loop without a seam: its last `overlapSeconds` are cross-faded into its start and cut off.
void WrapIntoLoop(Signal& signal, double overlapSeconds);

// A clip either starts and stops (its ends fade in a few milliseconds, against clicks) or loops (its ends
// stay untouched, so the seam stays continuous).
enum class ClipEnds { faded, looped };

// The last touches that every clip gets: no DC, clean ends, peak at `peak`, and no louder on average than
// `loudestRms`, so that a held buzz does not drown the short chimes.
AudioBuffer FinishClip(Signal signal, float peak, float loudestRms, ClipEnds ends);

}  // namespace jw::audiogen
