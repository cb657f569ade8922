#pragma once

#include <cstddef>
#include <vector>

namespace jw::audiogen {

constexpr int kAudioSampleRate = 44100;

// A block of sound: interleaved float samples, full scale at +-1.
struct AudioBuffer {
    int sampleRate = kAudioSampleRate;
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// The largest absolute sample.
float PeakOf(const AudioBuffer& buffer);

// Scales the whole buffer so that its largest sample is `peak`; a silent buffer stays silent.
void ScaleToPeak(AudioBuffer& buffer, float peak);

}  // namespace jw::audiogen
