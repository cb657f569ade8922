#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jw::art {

// The same PNG with its image data deflated again at zlib's best compression, in one IDAT chunk: the same
// pixels in a smaller file (cairo writes at zlib's default level). Every other chunk is kept, in order.
// Nothing when `png` is not a well-formed PNG.
std::optional<std::string> SqueezePng(std::string_view png);

}  // namespace jw::art
