/*
 * Measures the peak of a float buffer and scales the buffer in place with a single gain, which
 * keeps the balance between channels.
 */
#include "tools/audio/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace jw::audiogen {

float PeakOf(const AudioBuffer& buffer) {
    float peak = 0.0f;
    for (float sample : buffer.samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

void ScaleToPeak(AudioBuffer& buffer, float peak) {
    const float current = PeakOf(buffer);
    // Empty or all-zero samples give a peak of 0, which must not become a divisor.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& sample : buffer.samples) sample *= gain;
}

}  // namespace jw::audiogen
