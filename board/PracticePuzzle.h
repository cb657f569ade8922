#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/GridPosition.h"

namespace jw {

// The number a practice layout names a face by: the tile number, except that every flower (41 to 44) and
// every season (46 to 49) has its own; -1 for a name of no face.
int OnboardingCalculateTileFromName(std::string_view goName);

// A practice puzzle read from its layout: the tiles of the set that lie on it, with their places shifted so
// that the smallest row, column and depth are 0.
struct PracticePuzzle {
    std::vector<GridPosition> positions;
    std::vector<std::string> names;
};
// Each "tile" line takes the first tile of `tileSet` with its face that no earlier line took; a line whose
// face has no tile left is logged ("ERROR BUSCANDO TILES: -1") and places nothing.
PracticePuzzle ReadPracticePuzzle(std::string_view layoutText, std::span<const std::string> tileSet);

}  // namespace jw
