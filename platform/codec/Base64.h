#pragma once

#include <string>
#include <string_view>

namespace jw {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string EncodeBase64(std::string_view bytes);
// Whitespace between the characters is skipped, as line-wrapped text has it; any other character outside the
// alphabet, padding that is not at the end, or a length that is not a multiple of four throws.
std::string DecodeBase64(std::string_view text);

}  // namespace jw
