/*
 * Builds small PNG files in memory, passes them to art::SqueezePng and takes the result apart
 * again to compare it with the input. Chunk, BigEndian and Deflate write the format by hand, and
 * Parse reads it back, so the tests control each byte and need no picture files. One test checks
 * that a valid picture keeps its chunks and pixels in less space; the other checks that damaged
 * input yields no result.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/PngSqueeze.h"

namespace jw {
namespace {

// The length is given explicitly to match the eight bytes that open a PNG file.
const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// PNG stores its numbers with the highest byte first: 256 becomes 00 00 01 00.
std::string BigEndian(std::uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift & 0xff));
    return bytes;
}

// The length field counts the data alone, while the checksum covers the type and the data. An
// empty chunk such as IEND therefore takes 12 bytes: length, type and checksum.
std::string Chunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian(static_cast<std::uint32_t>(data.size())) + typed +
           BigEndian(static_cast<std::uint32_t>(crc));
}

std::string Deflate(const std::string& raw, int level) {
    // The buffer starts at zlib's worst-case size. compress2 then lowers size to what it wrote,
    // and the resize drops the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), level);
    out.resize(size);
    return out;
}

// Rows of a picture as a PNG holds them: a filter byte, then pixels with some repetition to compress.
std::string PictureRows() {
    std::string rows;
    for (int y = 0; y < 64; ++y) {
        rows.push_back('\0');
        // Each row is 257 bytes, the filter byte 0 meaning that pixels are stored unfiltered. Runs
        // of eight equal pixels give the compressor something to find, while the y term shifts the
        // values from row to row.
        for (int x = 0; x < 256; ++x) rows.push_back(static_cast<char>((x / 8 + y * y) % 251));
    }
    return rows;
}

struct Parsed {
    std::vector<std::string> types;
    std::string image;  // the IDAT chunks' data, joined
    bool crcsHold = true;
};

Parsed Parse(const std::string& png) {
    Parsed parsed;
    // Twelve bytes is the smallest possible chunk, so the loop stops when less than that remains.
    // The signature is skipped unchecked; callers test it themselves.
    for (std::size_t at = kSignature.size(); at + 12 <= png.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        parsed.types.push_back(type);
        if (type == "IDAT") parsed.image += data;
        // Rebuilds the chunk from its parts and compares the last four bytes, which follow 8 bytes
        // of length and type and the data. One mismatch keeps the flag false for the rest of the
        // file.
        parsed.crcsHold =
            parsed.crcsHold && png.substr(at + 8 + length, 4) == Chunk(type, data).substr(8 + length);
        at += 12 + length;
    }
    return parsed;
}

TEST(PngSqueeze, KeepsTheChunksAndThePixelsInOneSmallerImageChunk) {
    const std::string rows = PictureRows();
    // Compressed at the fastest level on purpose, which leaves SqueezePng room to make the file
    // smaller.
    const std::string fast = Deflate(rows, 1);
    // Width 256, height 64, eight bits per pixel and greyscale, which matches the rows of
    // PictureRows. The explicit 5 is needed because the string contains zero bytes.
    const std::string header =
        Chunk("IHDR", BigEndian(256) + BigEndian(64) + std::string("\x08\x00\x00\x00\x00", 5));
    // The image data split over two chunks, as encoders may write it.
    const std::string png = kSignature + header + Chunk("tEXt", "Software\0jadewell-art") +
                            Chunk("IDAT", fast.substr(0, 100)) + Chunk("IDAT", fast.substr(100)) +
                            Chunk("IEND", "");

    const std::optional<std::string> squeezed = art::SqueezePng(png);
    ASSERT_TRUE(squeezed);
    EXPECT_TRUE(squeezed->starts_with(kSignature));
    const Parsed parsed = Parse(*squeezed);
    EXPECT_EQ(parsed.types, (std::vector<std::string>{"IHDR", "tEXt", "IDAT", "IEND"}));
    EXPECT_TRUE(parsed.crcsHold);
    EXPECT_EQ(squeezed->substr(kSignature.size(), header.size()), header);
    uLongf size = rows.size();
    std::string unpacked(size, '\0');
    // The output buffer has exactly the size of the original rows, so image data that unpacks to
    // more fails here, and data that unpacks to less fails the comparison below.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                         reinterpret_cast<const Bytef*>(parsed.image.data()),
                         static_cast<uLong>(parsed.image.size())),
              Z_OK);
    EXPECT_EQ(unpacked.substr(0, size), rows);
    EXPECT_LT(squeezed->size(), png.size());
}

TEST(PngSqueeze, RefusesWhatIsNotAWholePng) {
    const std::string image = Chunk("IDAT", Deflate(PictureRows(), 1));
    const std::string whole = kSignature + image + Chunk("IEND", "");
    // The undamaged file must be accepted first, or the refusals below would prove nothing. It has
    // no IHDR chunk, so the test also relies on SqueezePng not requiring one.
    ASSERT_TRUE(art::SqueezePng(whole));
    // Chunk computes a matching checksum even for the shortened and the meaningless image data.
    // Those two cases can therefore be refused only by noticing that the data doesn't unpack.
    const std::string cases[] = {
        whole.substr(1),                    // no signature
        whole.substr(0, whole.size() - 3),  // cut in its last chunk
        kSignature + image,                 // no end chunk
        kSignature + Chunk("IDAT", Deflate(PictureRows(), 1).substr(0, 50)) +
            Chunk("IEND", ""),  // image cut short
        kSignature + Chunk("IDAT", "not deflated") + Chunk("IEND", ""),
    };
    for (const std::string& broken : cases) EXPECT_FALSE(art::SqueezePng(broken)) << broken.size();
}

}  // namespace
}  // namespace jw
