#pragma once

#include "tools/art/Resource.h"

namespace jw::art {

// The high-contrast tile set, for low vision and small phones: each face is one large dark sign on white
// with a strong black edge, and the suits are told apart by shape, not by colour: a big number over a bar
// (bamboo), a ring (circle) or a square (character); the winds by a big letter, the dragons by a thick frame
// around a letter (red, green) or a solid block (white); flowers and seasons by a big flower and a big sun.
// "Tiles/HighContrast/<kind name>" are the flat tiles (67 x 85, the classic tiles' size),
// "Tiles/HighContrastModelled/<kind name>" the tops of the modelled tiles (56 x 78).
ResourceList HighContrastTileResources();

}  // namespace jw::art
