#pragma once

#include <vector>

#include "tools/solver/FreeTileMasks.h"
#include "tools/solver/TileBits.h"

namespace jw {

// A part of the standing tiles that a failed run of the looser game left, grown from one free standing
// tile: a free tile brings in the standing tiles it may pair with (`partners`), a blocked one a standing tile
// that blocks it, unless the part holds one already (one on each side when only its sides block it). Each
// tile of the part is then blocked by others of the part, or free with partners only among them.
TileBits HeldTogetherFrom(const FreeTileMasks& masks, const std::vector<TileBits>& partners, int seed,
                          const TileBits& standing);

}  // namespace jw
