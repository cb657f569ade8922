#pragma once

#include "tools/art/Resource.h"
#include "tools/art/TileBody.h"
#include "tools/art/TileKinds.h"

namespace jw::art {

// The 42 faces in the traditional style, on ivory tiles: "Tiles/Classic/<kind name>".
ResourceList ClassicTileResources();

// One whole classic tile of 67 x 85 units at the origin, for pictures that show tiles (the help page).
void DrawClassicTile(cairo_t* cr, const TileKind& kind);

// The art of one classic face (pips, characters, the corner index) in `face`, without the tile under it.
void DrawClassicFace(cairo_t* cr, const Box& face, const TileKind& kind);

}  // namespace jw::art
