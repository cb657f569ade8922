#pragma once

#include "tools/art/Resource.h"
#include "tools/art/TileKinds.h"

namespace jw::art {

// The same 42 classes as farm pictures: "Tiles/Barnyard/<kind name>".
ResourceList BarnyardTileResources();

// One whole barnyard tile of 66 x 86 units at the origin, for pictures that show tiles (the help page).
void DrawBarnyardTile(cairo_t* cr, const TileKind& kind);

}  // namespace jw::art
