/*
 * Synthesises a voice sample by sample: a smoothed sawtooth mixed with noise passes through three
 * parallel band-pass filters, and their weighted sum is scaled by loudness and tremolo. Pitch and
 * loudness are read for each sample, while vowels and jitter are updated once per control
 * interval. The filters keep their state through those updates, so the formants glide without
 * restarting.
 */
#include "tools/audio/FormantVoice.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/audio/Biquad.h"

namespace jw::audiogen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr size_t kControlInterval = 32;
constexpr std::array<double, 3> kFormantGains = {1.0, 0.55, 0.3};

// Expects the vowels in order of time. It holds the first and last vowel outside their times and
// blends all three formants linearly between neighbours.
Vowel VowelAt(const std::vector<std::pair<double, Vowel>>& vowels, double seconds) {
    if (vowels.empty()) return {600.0, 1200.0, 2500.0};
    if (seconds <= vowels.front().first) return vowels.front().second;
    for (size_t i = 1; i < vowels.size(); ++i) {
        if (seconds < vowels[i].first) {
            const auto& [startTime, start] = vowels[i - 1];
            const auto& [endTime, end] = vowels[i];
            // The floor avoids a division by zero.
            const double fraction = (seconds - startTime) / std::max(endTime - startTime, 1e-6);
            auto blend = [fraction](double from, double to) { return from + (to - from) * fraction; };
            return {blend(start.f1, end.f1), blend(start.f2, end.f2), blend(start.f3, end.f3)};
        }
    }
    return vowels.back().second;
}

// A sawtooth with its jump smoothed over one sample each side, so high pitches do not alias into hiss.
double SmoothedSaw(double phase, double step) {
    double value = 2.0 * phase - 1.0;
    // Near the wrap a curved correction pulls the value to zero from both sides: at phase 0 the
    // plain -1 becomes 0, and close to phase 1 the plain 1 does too.
    if (phase < step) {
        const double t = phase / step;
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        value -= t * t + t + t + 1.0;
    }
    return value;
}

}  // namespace

Signal SpeakVoice(const VoiceShape& shape, RandomSource& random) {
    Signal signal = Silence(shape.seconds);
    std::array<Biquad, 3> formants;
    double phase = 0.0;
    double jitterOffset = 0.0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double time = static_cast<double>(i) / kAudioSampleRate;
        if (i % kControlInterval == 0) {
            const Vowel vowel = VowelAt(shape.vowels, time);
            formants[0].SetBandPass(vowel.f1, shape.formantQ * 0.6);
            formants[1].SetBandPass(vowel.f2, shape.formantQ);
            formants[2].SetBandPass(vowel.f3, shape.formantQ * 1.2);
            // Held until the next update, so it roughens the pitch in small steps instead of
            // adding noise to each sample.
            jitterOffset = (random.Value() * 2.0 - 1.0) * shape.jitter;
        }
        const double wobble = std::sin(kTwoPi * shape.vibratoHz * time);
        const double hz = shape.pitchHz.At(time) * (1.0 + shape.vibratoDepth * wobble + jitterOffset);
        const double step = hz / kAudioSampleRate;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        const double buzz = -SmoothedSaw(phase, step);
        const double breath = random.Value() * 2.0 - 1.0;
        const double source = buzz * (1.0 - shape.breathiness) + breath * shape.breathiness * 2.0;
        double voiced = 0.0;
        for (size_t f = 0; f < formants.size(); ++f) {
            voiced += kFormantGains[f] * formants[f].Process(static_cast<float>(source));
        }
        // Shares the vibrato's sine, so vibratoHz sets this rate too. The gain moves between 1 -
        // tremoloDepth and 1; with vibratoHz at 0 and a depth of 0.4 it stays at 0.8.
        const double tremolo = 1.0 - shape.tremoloDepth * (0.5 + 0.5 * wobble);
        signal[i] = static_cast<float>(voiced * shape.loudness.At(time) * tremolo);
    }
    return signal;
}

}  // namespace jw::audiogen
