#pragma once

#include <string_view>

namespace jw {

// Whether a paragraph of UTF-8 text reads from right to left: its first letter with a strong direction is
// Arabic, Hebrew or another right-to-left script. Text without such a letter (digits only) reads left to
// right.
bool ReadsRightToLeft(std::string_view utf8);

}  // namespace jw
