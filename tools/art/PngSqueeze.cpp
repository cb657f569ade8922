/*
 * Recompresses a PNG's image data in memory without interpreting a pixel. SqueezePng splits the
 * input into chunks, joins the IDAT payloads, inflates them and deflates the same bytes again,
 * then writes the chunks back with fresh lengths and checksums. The chunks are views into the
 * caller's buffer, which has to stay alive until the output is built. A failed split or inflate
 * yields nothing.
 */
#include "tools/art/PngSqueeze.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace jw::art {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

struct Chunk {
    std::string_view type;
    std::string_view data;
};

std::uint32_t ReadBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits; 00 00 01 2C gives 300.
    for (unsigned char byte : bytes.substr(0, 4)) value = value << 8 | byte;
    return value;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

std::optional<std::vector<Chunk>> SplitChunks(std::string_view png) {
    if (!png.starts_with(kSignature)) return std::nullopt;
    std::vector<Chunk> chunks;
    for (std::size_t at = kSignature.size(); at < png.size();) {
        // A chunk costs twelve bytes besides its data: length, type and CRC, four each. This test
        // comes first so that the subtraction in the next one cannot wrap around.
        if (png.size() - at < 12) return std::nullopt;
        const std::uint32_t length = ReadBigEndian(png.substr(at));
        if (length > png.size() - at - 12) return std::nullopt;
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + std::size_t(length);
    }
    if (chunks.empty() || chunks.back().type != "IEND") return std::nullopt;
    return chunks;
}

std::optional<std::string> Inflate(const std::string& deflated) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string inflated;
    char buffer[1 << 16];
    int status = Z_OK;
    // Z_OK means more output may follow, so the whole buffer is offered again each round.
    // Truncated or empty input ends with a status other than Z_STREAM_END and gives nothing.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return inflated;
}

std::string DeflateBest(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    deflated.resize(size);
    return deflated;
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // An offset, not a pointer, because the appends may move the string. The CRC covers type and
    // data but not the length.
    const std::size_t typeAt = out.size();
    out.append(type);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

}  // namespace

std::optional<std::string> SqueezePng(std::string_view png) {
    const std::optional<std::vector<Chunk>> chunks = SplitChunks(png);
    if (!chunks) return std::nullopt;
    std::string deflated;
    // One zlib stream may be cut between IDAT chunks at any byte, so the pieces are joined before
    // inflating.
    for (const Chunk& chunk : *chunks)
        if (chunk.type == "IDAT") deflated.append(chunk.data);
    const std::optional<std::string> raw = Inflate(deflated);
    if (!raw) return std::nullopt;
    const std::string squeezed = DeflateBest(*raw);

    std::string out(kSignature);
    bool imageWritten = false;
    for (const Chunk& chunk : *chunks) {
        if (chunk.type != "IDAT") {
            AppendChunk(out, chunk.type, chunk.data);
        } else if (!imageWritten) {
            AppendChunk(out, "IDAT", squeezed);
            imageWritten = true;
        }
    }
    return out;
}

}  // namespace jw::art
