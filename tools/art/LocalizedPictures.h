#pragma once

#include "tools/art/PaintedTexts.h"
#include "tools/art/Resource.h"

namespace jw::art {

// The pictures with painted words, once per language: "Localization/<code>/<name>" for the quit, finish,
// pause-menu, reset, help and saved-game pictures of both looks.
ResourceList LocalizedResources(const PaintedTexts& texts);

}  // namespace jw::art
