/*
 * Raises a flat footprint into layers of tiles. BottomLayer turns the filled cells into tiles on
 * the half-tile grid; for straight stacks, Raise then asks StackHeight how many tiles stand on
 * each cell. Terraces take their own path through Terraced, because their upper tiles sit between
 * the lower ones and not on them.
 */
#include "tools/layout-designer/Stacking.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace jw {

namespace {

// Distance to the nearer end of the filled run in this row, counted from 1. In a run from x = 2 to
// 8, x = 4 has 2 cells to its left and 4 to its right, which gives 3. The loops end only because
// Filled is false beyond the grid.
int RowEdgeDistance(const Footprint& footprint, int x, int y) {
    int left = 0, right = 0;
    while (footprint.Filled(x - left - 1, y)) {
        ++left;
    }
    while (footprint.Filled(x + right + 1, y)) {
        ++right;
    }
    return 1 + std::min(left, right);
}

// Expects a filled cell and a maxLayers of at least 1, as clamp needs its lower bound not to
// exceed the upper.
int StackHeight(const Footprint& footprint, Stacking stacking, int maxLayers, int x, int y) {
    const int depth = footprint.DepthInside(x, y);
    switch (stacking) {
        case Stacking::Mound: return std::min(maxLayers, depth);
        case Stacking::Mesa: return depth == 1 ? 1 : maxLayers;
        // Highest at the rim and falling inwards: with 4 layers, depth 1 gives 4, depth 2 gives 3,
        // and depth 4 or more gives 1.
        case Stacking::Walls: return std::clamp(maxLayers + 1 - depth, 1, maxLayers);
        case Stacking::Pillars: return x % 3 == 1 && y % 3 == 1 ? maxLayers : 1;
        case Stacking::Ridge: return std::min(maxLayers, RowEdgeDistance(footprint, x, y));
        // Multiplying before dividing matters, as x / Width alone would be 0 in whole numbers.
        // With width 12 and 3 layers, x = 0..3 gives 1, 4..7 gives 2 and 8..11 gives 3.
        case Stacking::Steps: return 1 + x * maxLayers / footprint.Width();
        case Stacking::Cone: {
            // The + 0.5 measures from the middle of the cell, so in a grid 9 wide x = 4 lies
            // exactly at 0.
            const double across = (x + 0.5) / footprint.Width() * 2 - 1;
            const double down = (y + 0.5) / footprint.Height() * 2 - 1;
            // With 4 layers, a distance of 0.5 drops 2 and leaves 2. Near the corners the distance
            // exceeds 1, so the clamp below keeps one tile there.
            const int drop = static_cast<int>(std::hypot(across, down) * maxLayers);
            return std::clamp(maxLayers - drop, 1, maxLayers);
        }
        default: return 1;
    }
}

std::vector<ShapeTile> BottomLayer(const Footprint& footprint) {
    std::vector<ShapeTile> tiles;
    for (int y = 0; y < footprint.Height(); ++y) {
        for (int x = 0; x < footprint.Width(); ++x) {
            if (footprint.Filled(x, y)) {
                // A tile is two units wide, so a shift of 1 moves odd rows by half a tile: cell
                // (3, 1) lands on row 2, column 7.
                const int shift = footprint.Staggered() && y % 2 == 1 ? 1 : 0;
                tiles.push_back({2 * y, 2 * x + shift, 0});
            }
        }
    }
    return tiles;
}

// Works upwards layer by layer, each built only from the one below. A block of 4 by 3 tiles
// carries 3 by 2, then 2 by 1, and then nothing, as one row has no square of four. In staggered
// footprints neighbouring rows never line up in such squares, so only the bottom layer remains.
std::vector<ShapeTile> Terraced(const Footprint& footprint, int maxLayers) {
    std::vector<ShapeTile> tiles = BottomLayer(footprint);
    std::set<std::pair<int, int>> layer;
    for (const ShapeTile& tile : tiles) {
        layer.insert({tile.row, tile.column});
    }
    for (int depth = 1; depth < maxLayers && !layer.empty(); ++depth) {
        std::set<std::pair<int, int>> above;
        for (const auto& [row, column] : layer) {
            if (layer.contains({row, column + 2}) && layer.contains({row + 2, column}) &&
                layer.contains({row + 2, column + 2})) {
                above.insert({row + 1, column + 1});
            }
        }
        for (const auto& [row, column] : above) {
            tiles.push_back({row, column, depth});
        }
        // The new layer becomes the base of the next round; an empty one ends the loop before
        // maxLayers is reached.
        layer = std::move(above);
    }
    return tiles;
}

}  // namespace

const char* NameOf(Stacking stacking) {
    switch (stacking) {
        case Stacking::Flat: return "flat";
        case Stacking::Mound: return "mound";
        case Stacking::Mesa: return "mesa";
        case Stacking::Walls: return "walls";
        case Stacking::Pillars: return "pillars";
        case Stacking::Ridge: return "ridge";
        case Stacking::Steps: return "steps";
        case Stacking::Cone: return "cone";
        case Stacking::Terraces: return "terraces";
    }
    // Reached only for a value outside the enumeration; leaving default out of the switch lets
    // compilers warn when a new stacking has no name.
    return "flat";
}

LayoutShape Raise(const Footprint& footprint, Stacking stacking, int maxLayers,
                  const std::string& description) {
    if (stacking == Stacking::Terraces) {
        return LayoutShape(Terraced(footprint, maxLayers), description);
    }
    std::vector<ShapeTile> tiles;
    for (const ShapeTile& base : BottomLayer(footprint)) {
        // Halving in whole numbers undoes BottomLayer, stagger included: column 7 gives back x =
        // 3.
        const int x = base.column / 2, y = base.row / 2;
        const int height = stacking == Stacking::Flat ? 1 : StackHeight(footprint, stacking, maxLayers, x, y);
        for (int depth = 0; depth < height; ++depth) {
            tiles.push_back({base.row, base.column, depth});
        }
    }
    return LayoutShape(std::move(tiles), description);
}

}  // namespace jw
