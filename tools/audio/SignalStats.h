#pragma once

#include "tools/audio/AudioBuffer.h"

namespace jw::audiogen {

// What the ear would notice first, in numbers: how long, how loud at most and on average, how bright.
struct SignalStats {
    double seconds = 0.0;
    double peak = 0.0;
    double rms = 0.0;
    // The centre of mass of the magnitude spectrum, in hertz.
    double centroidHz = 0.0;
};

SignalStats MeasureSignal(const AudioBuffer& buffer);

}  // namespace jw::audiogen
