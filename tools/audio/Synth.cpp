/*
 * Generates mono signals sample by sample and finishes them as clips. The generators each return a
 * new signal of the requested length, which MixInto layers at chosen times. Levels may exceed full
 * scale while layers add up, because FinishClip scales the result at the end. Generators that take
 * a RandomSource advance it, so the order in which they are called affects the sound.
 */
#include "tools/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/Biquad.h"

namespace jw::audiogen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kAttackSeconds = 0.002;
constexpr double kEdgeFadeSeconds = 0.004;
constexpr double kTailFadeSeconds = 0.03;

// Decay to -60 dB over `decaySeconds`.
double DecayFactor(double seconds, double decaySeconds) {
    // 6.9078 is the natural logarithm of 1000, so at `decaySeconds` the factor is 0.001, which is
    // -60 dB.
    return std::exp(-6.9078 * seconds / decaySeconds);
}

// A short linear rise from zero; starting at full level would click.
double Attack(double seconds) {
    return std::min(1.0, seconds / kAttackSeconds);
}

}  // namespace

// Equal temperament around note 69 at 440 Hz: 81 gives 880 Hz, and fractions give pitches between
// the keys.
double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// Negative times count as zero, which also keeps the conversion to an unsigned size valid. Part of
// a frame is dropped.
size_t FramesFor(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kAudioSampleRate);
}

Signal Silence(double seconds) {
    return Signal(FramesFor(seconds), 0.0f);
}

// Lengthens `into` with silence when the part runs past its end, so a late layer is not cut off. A
// negative start is moved to 0.
void MixInto(Signal& into, const Signal& part, double atSeconds, double gain) {
    const size_t offset = FramesFor(atSeconds);
    if (into.size() < offset + part.size()) into.resize(offset + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[offset + i] += static_cast<float>(part[i] * gain);
}

Signal ModalStrike(double baseHz, std::span<const Partial> partials, double seconds) {
    Signal signal = Silence(seconds);
    for (const Partial& partial : partials) {
        const double hz = baseHz * partial.ratio;
        // Partials close to half the sample rate are left out, since those above it would fold
        // back as false lower tones.
        if (hz >= kAudioSampleRate * 0.45) continue;
        const double step = kTwoPi * hz / kAudioSampleRate;
        for (size_t i = 0; i < signal.size(); ++i) {
            const double time = static_cast<double>(i) / kAudioSampleRate;
            signal[i] += static_cast<float>(partial.gain * Attack(time) *
                                            DecayFactor(time, partial.decaySeconds) * std::sin(step * i));
        }
    }
    return signal;
}

Signal FmTone(const FmNote& note) {
    Signal signal = Silence(note.seconds);
    const double carrierStep = kTwoPi * note.carrierHz / kAudioSampleRate;
    const double modulatorStep = carrierStep * note.modulatorRatio;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double time = static_cast<double>(i) / kAudioSampleRate;
        // The lower limit on the attack prevents a division by zero and keeps even an instant note
        // from clicking.
        const double rise = std::min(1.0, time / std::max(note.attackSeconds, kAttackSeconds));
        const double envelope = rise * DecayFactor(time, note.decaySeconds);
        // The modulation follows the loudness, so the tone is richest at its peak and turns purer
        // as it dies away.
        const double index = note.peakIndex * envelope;
        signal[i] =
            static_cast<float>(envelope * std::sin(carrierStep * i + index * std::sin(modulatorStep * i)));
    }
    return signal;
}

Signal GlideTone(const GlideNote& note) {
    Signal signal = Silence(note.seconds);
    double phase = 0.0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double time = static_cast<double>(i) / kAudioSampleRate;
        const double wobble = note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * time);
        const double hz = note.hz.At(time) * (1.0 + wobble);
        // Adding up the phase step by step keeps the wave continuous while the pitch moves.
        // Wrapping at a full turn is inaudible because the harmonics are whole multiples.
        phase = std::fmod(phase + kTwoPi * hz / kAudioSampleRate, kTwoPi);
        double value = 0.0;
        for (int harmonic = 1; harmonic <= note.harmonics && hz * harmonic < kAudioSampleRate * 0.45;
             ++harmonic) {
            // A larger tilt makes a darker tone: at 1 the harmonics have strengths 1, 1/2, 1/3 and
            // so on.
            value += std::sin(phase * harmonic) / std::pow(harmonic, note.tilt);
        }
        signal[i] = static_cast<float>(value * note.loudness.At(time));
    }
    return signal;
}

Signal FilteredNoise(const NoiseShape& shape, RandomSource& random) {
    Signal signal = Silence(shape.seconds);
    Biquad filter;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double time = static_cast<double>(i) / kAudioSampleRate;
        // The centre frequency is updated once per 32 samples to save work. Sample 0 is included,
        // so the filter is set before its first use.
        if (i % 32 == 0) filter.SetBandPass(shape.centreHz.At(time), shape.q);
        const float white = random.Value() * 2.0f - 1.0f;
        signal[i] = static_cast<float>(filter.Process(white) * shape.loudness.At(time));
    }
    return signal;
}

// Karplus-Strong synthesis: a burst of noise one period long is read round and round, and each
// pass smooths and weakens it until it sounds like a string.
Signal PluckedString(double hz, double seconds, double brightness, RandomSource& random) {
    Signal signal = Silence(seconds);
    // The period is a whole number of samples, so high notes come out slightly sharp. At 44100
    // samples per second, 1000 Hz gets 44 samples, about 1002 Hz.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(kAudioSampleRate / hz));
    std::vector<float> line(period);
    for (float& value : line) value = random.Value() * 2.0f - 1.0f;
    // Runs from 0.5, an equal average with the previous sample, to 1, where only the factor 0.996
    // damps the string.
    const double keep = 0.5 + 0.5 * std::clamp(brightness, 0.0, 1.0);
    float previous = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i) {
        const size_t slot = i % period;
        const float current = line[slot];
        signal[i] = current;
        // A brighter string averages less with its neighbour, so its high partials last longer.
        line[slot] = static_cast<float>(0.996 * (keep * current + (1.0 - keep) * previous));
        previous = current;
    }
    return signal;
}

Signal SleighBells(int shakes, double seconds, RandomSource& random) {
    Signal signal = Silence(seconds);
    const double spacing = seconds / std::max(shakes, 1);
    for (int shake = 0; shake < shakes; ++shake) {
        for (int bell = 0; bell < 14; ++bell) {
            const double baseHz = 2600.0 + random.Value() * 3800.0;
            const Partial partials[] = {{1.0, 1.0, 0.18}, {1.47, 0.5, 0.12}, {2.09, 0.3, 0.08}};
            // Each bell starts up to about a third of the spacing late, so a shake rattles instead
            // of striking as one.
            const double at = shake * spacing + random.Value() * spacing * 0.35;
            MixInto(signal, ModalStrike(baseHz, partials, 0.25), at, 0.05 + random.Value() * 0.05);
        }
    }
    // The last bells can ring past the end and lengthen the signal; this cuts it back to the
    // requested length.
    signal.resize(FramesFor(seconds), 0.0f);
    return signal;
}

void FadeOut(Signal& signal, double seconds) {
    const size_t tail = std::min(FramesFor(seconds), signal.size());
    // Counts backwards from the end, so the very last sample is multiplied by 0. An empty signal
    // skips the loop.
    for (size_t i = 0; i < tail; ++i) signal[signal.size() - 1 - i] *= static_cast<float>(i) / tail;
}

// Folds the tail over the start and drops it: 10 s with an overlap of 2 s becomes an 8 s loop. The
// new first sample is the one that used to follow the new last sample, which makes the seam
// continuous. The overlap is held to half the signal so that the two parts never intersect.
void WrapIntoLoop(Signal& signal, double overlapSeconds) {
    const size_t overlap = std::min(FramesFor(overlapSeconds), signal.size() / 2);
    const size_t length = signal.size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        // Equal-power weights: the two parts are unrelated, so a straight cross-fade would dip in the middle.
        const double angle = 0.5 * std::numbers::pi * static_cast<double>(i) / overlap;
        signal[i] = static_cast<float>(signal[i] * std::sin(angle) + signal[length + i] * std::cos(angle));
    }
    signal.resize(length);
}

// The order matters: filtering changes the ends and the peak, and the fades can change the peak
// again, so the level is set last.
AudioBuffer FinishClip(Signal signal, float peak, float loudestRms, ClipEnds ends) {
    Biquad rumbleFilter;
    rumbleFilter.SetHighPass(30.0, 0.707);
    // A loop's filter starts warm from the loop's own end, so that the seam gets no step.
    if (ends == ClipEnds::looped) {
        const size_t warmUp = std::min(FramesFor(kTailFadeSeconds), signal.size());
        // The output is thrown away; only the filter's internal state is wanted.
        for (size_t i = signal.size() - warmUp; i < signal.size(); ++i) rumbleFilter.Process(signal[i]);
    }
    for (float& sample : signal) sample = rumbleFilter.Process(sample);
    if (ends == ClipEnds::faded) {
        const size_t edge = std::min(FramesFor(kEdgeFadeSeconds), signal.size());
        for (size_t i = 0; i < edge; ++i) signal[i] *= static_cast<float>(i) / edge;
        FadeOut(signal, kTailFadeSeconds);
    }
    AudioBuffer buffer;
    buffer.samples = std::move(signal);
    ScaleToPeak(buffer, peak);
    double squares = 0.0;
    for (float sample : buffer.samples) squares += static_cast<double>(sample) * sample;
    const double rms = buffer.samples.empty() ? 0.0 : std::sqrt(squares / buffer.samples.size());
    // Scaling changes RMS and peak by the same ratio, so this target peak brings the RMS down to
    // `loudestRms`.
    if (rms > loudestRms) ScaleToPeak(buffer, static_cast<float>(peak * loudestRms / rms));
    return buffer;
}

}  // namespace jw::audiogen
