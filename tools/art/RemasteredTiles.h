#pragma once

#include "tools/art/Resource.h"

namespace jw::art {

// The 42 faces of the modelled tiles, "Tiles/Remastered/<kind name>": the whole picture is the top of the
// tile, ivory to its edges, since the game models the tile's rounded edge and sides itself.
ResourceList RemasteredTileResources();

// The cloths of the remastered table: "Backgrounds/Remastered/TableRed", "TableBlue", "TableGreen", and
// the bare wood the board stands on when no cloth is chosen, "Backgrounds/Remastered/TableWood".
ResourceList TableTopResources();

}  // namespace jw::art
