#pragma once

#include <filesystem>
#include <optional>

#include "tools/audio/AudioBuffer.h"
#include "tools/audio/Score.h"

namespace jw::audiogen {

// Plays a score through FluidSynth with a General MIDI soundfont into a stereo buffer, with the synth's
// reverb and `tailSeconds` after the last beat for it to ring out. Nothing when the soundfont cannot be
// loaded.
std::optional<AudioBuffer> RenderScore(const Score& score, const std::filesystem::path& soundFont,
                                       double tailSeconds);

}  // namespace jw::audiogen
