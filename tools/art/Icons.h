#pragma once

#include "tools/art/Painter.h"

#include <string>
#include <vector>

namespace jw::art {

// The names of the button symbols; "_off" variants of the toggles are drawn with a bar across.
const std::vector<std::string>& GlyphNames();

// Draws one symbol in `color` within the 100 x 100 square at the origin.
void DrawGlyph(cairo_t* cr, const std::string& name, Color color);

}  // namespace jw::art
