/*
 * Turns JSON into the stored text through UTF-16, GZip and Base64, and undoes these steps in
 * reverse.
 */
#include "progress/ScoresCodec.h"

#include "platform/codec/Base64.h"
#include "platform/codec/GZip.h"
#include "platform/codec/Utf16.h"

namespace jw {

std::string ScoresCodec::Zip(std::string_view json) {
    return EncodeBase64(CompressGZip(Utf8ToUtf16Le(json)));
}

std::string ScoresCodec::UnZip(std::string_view text) {
    if (text.find("GameData") != std::string_view::npos) return std::string(text);
    std::string compressed = DecodeBase64(text);
    // Returning before decompression lets the reader tell an empty file from a damaged one.
    if (compressed.empty()) return "";
    return Utf16LeToUtf8(DecompressGZip(compressed));
}

}  // namespace jw
