#pragma once

#include <string>
#include <string_view>

namespace jw {

// The upper case of UTF-8 text as the device's culture writes it ("tr-TR" and "az" capitalise i as İ).
// Letters without a single-letter capital, such as ß, stay as they are.
std::string UppercaseForCulture(std::string_view text, std::string_view cultureName);

}  // namespace jw
