#pragma once

#include "tools/art/Resource.h"
#include "tools/art/TileBody.h"
#include "tools/art/TileKinds.h"

namespace jw::art {

// The same 42 classes as farm pictures: "Tiles/Barnyard/<kind name>".
ResourceList BarnyardTileResources();

// The face of one kind, for pictures that show tiles (the help page).
void DrawBarnyardFace(cairo_t* cr, const Box& face, const TileKind& kind);
TileLook BarnyardLook();

}  // namespace jw::art
