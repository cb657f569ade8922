/*
 * Holds an RGB picture in memory and encodes it as PNG, with zlib doing the compression and
 * checksums. FillRectangle is the only way to change pixels, and the constructor uses it for the
 * background. Encode packs the rows and wraps them in chunks; Save writes the result to disk.
 */
#include "tools/layout-sheet/PngImage.h"

#include <zlib.h>

#include <algorithm>

#include "platform/FileIO.h"

namespace jw {

namespace {

// PNG stores numbers with the highest byte first, whatever the machine does: 1000 becomes 00 00 03
// E8.
void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The length counts the data alone, while the checksum covers the four type letters and the data,
// which is why both are joined first.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    AppendBigEndian(out,
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

}  // namespace

PngImage::PngImage(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 3) {
    FillRectangle(0, 0, width, height, background);
}

void PngImage::FillRectangle(int left, int top, int width, int height, Colour colour) {
    // Clipping both ends lets callers pass rectangles that stick out: left = -3 with width 10
    // fills x = 0 to 6. One that lies wholly outside leaves the loops empty.
    const int right = std::min(width_, left + width), bottom = std::min(height_, top + height);
    for (int y = std::max(0, top); y < bottom; ++y) {
        for (int x = std::max(0, left); x < right; ++x) {
            // Three bytes per pixel, row after row: in a picture 10 wide, x = 2, y = 1 starts at
            // byte 36. The cast keeps the product out of int range limits.
            uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
        }
    }
}

std::string PngImage::Encode() const {
    std::string rows;
    rows.reserve(pixels_.size() + height_);
    for (int y = 0; y < height_; ++y) {
        rows += '\0';  // no filter
        rows.append(reinterpret_cast<const char*>(&pixels_[static_cast<size_t>(y) * width_ * 3]), width_ * 3);
    }
    // The size goes in as the room in the buffer, enough for the worst case, and comes back as the
    // bytes really used, so the buffer must be cut to it before it becomes a chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(width_));
    AppendBigEndian(header, static_cast<uint32_t>(height_));
    // Built from a list of characters because a string literal appended here would end at its
    // first zero byte.
    header += std::string{8, 2, 0, 0, 0};  // 8 bits per channel, RGB, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    // The format demands this order: the header chunk first and the end chunk last.
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", "");
    return png;
}

bool PngImage::Save(const std::filesystem::path& path) const {
    return WriteFileAtomically(path, Encode());
}

}  // namespace jw
