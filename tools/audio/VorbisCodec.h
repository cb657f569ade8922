#pragma once

#include <filesystem>
#include <optional>

#include "tools/audio/AudioBuffer.h"

namespace jw::audiogen {

// Encodes a buffer as Ogg Vorbis (variable bit rate, `quality` from -0.1 to 1) and writes it atomically.
// The stream serial number is fixed so that the same sound always gives the same bytes.
bool WriteOggVorbis(const AudioBuffer& buffer, const std::filesystem::path& path, float quality);

// Decodes a whole Ogg Vorbis file; nothing when it is missing or not Vorbis.
std::optional<AudioBuffer> ReadOggVorbis(const std::filesystem::path& path);

}  // namespace jw::audiogen
