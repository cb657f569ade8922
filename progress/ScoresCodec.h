#pragma once

#include <string>
#include <string_view>

namespace jw {

// The text form of the scores file: JSON as UTF-16 little-endian bytes, in one GZip stream, as Base64.
struct ScoresCodec {
    static std::string Zip(std::string_view json);
    // Text holding "GameData" anywhere is taken as plain JSON, so a hand-written or older file still loads.
    // Empty text decodes to empty text; text that is not Base64, GZip or UTF-16 throws.
    static std::string UnZip(std::string_view text);
};

}  // namespace jw
