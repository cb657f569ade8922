#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jw {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD so that broken text still shows something.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t codepoint);
size_t Utf8Length(std::string_view text);
// Removes the last character, never leaving half of one behind.
void DropLastCharacter(std::string& text);
// The first `count` characters.
std::string_view Utf8Prefix(std::string_view text, size_t count);

}  // namespace jw
