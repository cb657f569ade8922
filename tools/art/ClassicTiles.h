#pragma once

#include "tools/art/Resource.h"

namespace jw::art {

// The 42 faces in the traditional style, on ivory tiles: "Tiles/Classic/<kind name>".
ResourceList ClassicTileResources();

}  // namespace jw::art
