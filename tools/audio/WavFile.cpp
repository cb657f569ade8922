/*
 * Builds a WAVE file in memory, a 44-byte header followed by the samples as 16-bit integers, and
 * writes it in one go.
 */
#include "tools/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/FileIO.h"

namespace jw::audiogen {

namespace {

// Lowest byte first, whatever the machine's own order: 0x1234 with a width of 2 becomes 34 12.
void AppendLittleEndian(std::string& bytes, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const AudioBuffer& buffer, const std::filesystem::path& path) {
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(buffer.channels);
    const uint32_t rate = static_cast<uint32_t>(buffer.sampleRate);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    AppendLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, channels, 2);
    AppendLittleEndian(bytes, rate, 4);
    AppendLittleEndian(bytes, rate * channels * 2, 4);
    AppendLittleEndian(bytes, channels * 2, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataBytes, 4);
    for (float sample : buffer.samples) {
        // Clamping comes first, since a louder sample would not fit into 16 bits. 0.5 becomes
        // 16384 and -1 becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        AppendLittleEndian(bytes, static_cast<uint16_t>(value), 2);
    }
    // A folder that cannot be made shows up as the failed write just below, which says why.
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);
    return WriteFileAtomically(path, bytes);
}

}  // namespace jw::audiogen
