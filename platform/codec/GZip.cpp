/*
 * Packs and unpacks whole in-memory texts with zlib, each call owning a stream of its own from
 * init to end. Compression sizes its output up front and finishes in one step, while decompression
 * cannot know the size and grows its output chunk by chunk. Both end the stream before they test
 * the result, so a failed run releases zlib's state too.
 */
#include "platform/codec/GZip.h"

#include <zlib.h>
#include <stdexcept>

namespace jw {

namespace {

// zlib's window bits plus 16: a GZip header and trailer instead of the zlib ones.
constexpr int kGZipWindowBits = 15 + 16;
constexpr int kDefaultMemoryLevel = 8;
// A fast level: the records repeat so much that the file stays small, and a write happens on every new best.
constexpr int kCompressionLevel = 3;
constexpr size_t kChunkSize = 64 * 1024;

// zlib declares its input pointer non-const by default but only reads through it, so the cast does
// not lead to a write.
Bytef* InputOf(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

}  // namespace

std::string CompressGZip(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kGZipWindowBits, kDefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("GZip compression could not start");
    // The bound depends on the level and window set by the init call, so it is asked for
    // afterwards. It covers the worst case, which lets a single Z_FINISH call complete the stream.
    std::string compressed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = InputOf(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    int result = deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("GZip compression failed");
    return compressed;
}

std::string DecompressGZip(std::string_view compressed) {
    z_stream stream{};
    if (inflateInit2(&stream, kGZipWindowBits) != Z_OK)
        throw std::runtime_error("GZip decompression could not start");
    stream.next_in = InputOf(compressed);
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string bytes;
    int result = Z_OK;
    // Input that stops early ends the loop as well: with nothing left to read, inflate returns
    // Z_BUF_ERROR instead of Z_OK.
    while (result == Z_OK) {
        size_t written = bytes.size();
        bytes.resize(written + kChunkSize);
        stream.next_out = reinterpret_cast<Bytef*>(bytes.data() + written);
        stream.avail_out = static_cast<uInt>(kChunkSize);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the unused part of the chunk, so the next pass appends directly after the real
        // data. An output of 70000 bytes takes one full chunk of 65536 and then 4464 bytes of a
        // second.
        bytes.resize(written + kChunkSize - stream.avail_out);
    }
    bool wholeStream = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!wholeStream) throw std::runtime_error("the text is not one whole GZip stream");
    return bytes;
}

}  // namespace jw
