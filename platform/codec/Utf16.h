#pragma once

#include <string>
#include <string_view>

namespace jw {

// UTF-16 little-endian bytes without a byte-order mark, from and to UTF-8 text.
std::string Utf8ToUtf16Le(std::string_view utf8);
// Throws on an odd number of bytes or a surrogate without its partner.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace jw
