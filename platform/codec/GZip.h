#pragma once

#include <string>
#include <string_view>

namespace jw {

// One GZip stream (RFC 1952) through zlib.
std::string CompressGZip(std::string_view bytes);
// Throws when the bytes are not one whole GZip stream: a damaged header, a bad checksum, a cut-off end, or
// bytes after the stream's end.
std::string DecompressGZip(std::string_view compressed);

}  // namespace jw
