#pragma once

#include <filesystem>

#include "tools/audio/AudioBuffer.h"

namespace jw::audiogen {

// Writes 16-bit PCM WAVE, for checking a sound with other tools.
bool WriteWav(const AudioBuffer& buffer, const std::filesystem::path& path);

}  // namespace jw::audiogen
