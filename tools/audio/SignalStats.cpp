/*
 * Measures the length, peak, average level and brightness of a buffer. Level is taken over the
 * interleaved samples of all channels, while brightness comes from a mono mix that is cut into
 * frames, windowed and Fourier transformed. Magnitudes from all measured frames go into one pair
 * of sums, so loud frames weigh more than quiet ones.
 */
#include "tools/audio/SignalStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace jw::audiogen {

namespace {

constexpr size_t kFrameSize = 2048;
// Long pieces are sampled at evenly spaced frames so that measuring stays quick.
constexpr size_t kMostFrames = 256;

// An iterative radix-2 FFT that overwrites its input. The size must be a power of two, as
// kFrameSize is.
void TransformInPlace(std::vector<std::complex<double>>& values) {
    const size_t size = values.size();
    // Puts the values in bit-reversed order, with j counting as i does but from the top bit down.
    // In a size of 8, index 1 trades places with 4. Testing i < j swaps each pair once; without it
    // a second swap would undo the first.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    // Joins neighbouring transforms into ones twice as long until a single one spans the whole
    // array.
    for (size_t length = 2; length <= size; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < size; start += length) {
            std::complex<double> twiddle(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * twiddle;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

std::vector<double> MonoOf(const AudioBuffer& buffer) {
    std::vector<double> mono(buffer.Frames(), 0.0);
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        for (int channel = 0; channel < buffer.channels; ++channel) {
            mono[frame] += buffer.samples[frame * buffer.channels + channel];
        }
        mono[frame] /= buffer.channels;
    }
    return mono;
}

double SpectralCentroid(const std::vector<double>& mono, int sampleRate) {
    if (mono.size() < kFrameSize) return 0.0;
    const size_t frameCount = mono.size() / kFrameSize;
    // With 1000 whole frames the stride is 3, so 334 of them are measured.
    const size_t stride = std::max<size_t>(1, frameCount / kMostFrames);
    double weighted = 0.0;
    double total = 0.0;
    std::vector<std::complex<double>> spectrum(kFrameSize);
    for (size_t frame = 0; frame < frameCount; frame += stride) {
        for (size_t i = 0; i < kFrameSize; ++i) {
            // A Hann window brings both ends of the frame to zero, so that the cut edges do not
            // smear energy over the spectrum.
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFrameSize - 1));
            spectrum[i] = mono[frame * kFrameSize + i] * window;
        }
        TransformInPlace(spectrum);
        // Bin 0 is the constant offset, which has no pitch. The upper half mirrors the lower for
        // real input and would pull the centroid to the middle.
        for (size_t bin = 1; bin < kFrameSize / 2; ++bin) {
            const double magnitude = std::abs(spectrum[bin]);
            weighted += magnitude * bin * sampleRate / static_cast<double>(kFrameSize);
            total += magnitude;
        }
    }
    // Silence has no magnitude to divide by and reports 0.
    return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace

SignalStats MeasureSignal(const AudioBuffer& buffer) {
    SignalStats stats;
    stats.seconds = buffer.Seconds();
    stats.peak = PeakOf(buffer);
    double squares = 0.0;
    for (float sample : buffer.samples) squares += static_cast<double>(sample) * sample;
    if (!buffer.samples.empty()) stats.rms = std::sqrt(squares / buffer.samples.size());
    stats.centroidHz = SpectralCentroid(MonoOf(buffer), buffer.sampleRate);
    return stats;
}

}  // namespace jw::audiogen
