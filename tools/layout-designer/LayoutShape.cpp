/*
 * Keeps a set of tiles in one standard form, so that equal shapes can be recognised and written
 * out the same way. The constructor moves the tiles to the origin, sorts them and removes repeats,
 * and the other methods rely on that. Mirrored copies pass through the same constructor, which
 * restores the form.
 */
#include "tools/layout-designer/LayoutShape.h"

#include <algorithm>
#include <tuple>

namespace jw {

LayoutShape::LayoutShape(std::vector<ShapeTile> tiles, std::string description)
    : tiles_(std::move(tiles)), description_(std::move(description)) {
    // The search for the minimums starts from the first tile, so an empty shape has to leave here.
    if (tiles_.empty()) {
        return;
    }
    int minRow = tiles_[0].row, minColumn = tiles_[0].column, minDepth = tiles_[0].depth;
    for (const ShapeTile& tile : tiles_) {
        minRow = std::min(minRow, tile.row);
        minColumn = std::min(minColumn, tile.column);
        minDepth = std::min(minDepth, tile.depth);
    }
    // Moves the smallest row, column and depth to 0: tiles in rows 2 and 4 end up in rows 0 and 2.
    for (ShapeTile& tile : tiles_) {
        tile = {tile.row - minRow, tile.column - minColumn, tile.depth - minDepth};
    }
    // Layer by layer, so the file reads bottom up like the generator's files.
    std::sort(tiles_.begin(), tiles_.end(), [](const ShapeTile& a, const ShapeTile& b) {
        return std::tie(a.depth, a.row, a.column) < std::tie(b.depth, b.row, b.column);
    });
    // Only equal neighbours are removed, so this must come after the sort.
    tiles_.erase(std::unique(tiles_.begin(), tiles_.end()), tiles_.end());
}

// Depths count from 0, hence the added 1; an empty shape has 0 layers.
int LayoutShape::Layers() const {
    int layers = 0;
    for (const ShapeTile& tile : tiles_) {
        layers = std::max(layers, tile.depth + 1);
    }
    return layers;
}

int LayoutShape::MaxRow() const {
    int maxRow = 0;
    for (const ShapeTile& tile : tiles_) {
        maxRow = std::max(maxRow, tile.row);
    }
    return maxRow;
}

int LayoutShape::MaxColumn() const {
    int maxColumn = 0;
    for (const ShapeTile& tile : tiles_) {
        maxColumn = std::max(maxColumn, tile.column);
    }
    return maxColumn;
}

// Negated columns are moved back to 0 by the constructor: 0, 2 and 5 become 0, -2 and -5, then 5,
// 3 and 0.
LayoutShape LayoutShape::MirroredLeftRight() const {
    std::vector<ShapeTile> mirrored = tiles_;
    for (ShapeTile& tile : mirrored) {
        tile.column = -tile.column;
    }
    return LayoutShape(std::move(mirrored), description_ + ", mirrored");
}

LayoutShape LayoutShape::MirroredTopBottom() const {
    std::vector<ShapeTile> mirrored = tiles_;
    for (ShapeTile& tile : mirrored) {
        tile.row = -tile.row;
    }
    return LayoutShape(std::move(mirrored), description_ + ", upside down");
}

// Three bytes per tile in sorted order, without the description, so the same tiles give the same
// key whatever they are called. Coordinates must fit in one byte. The key is for comparing, not
// for printing, as it can contain zero bytes.
std::string LayoutShape::Key() const {
    std::string key;
    key.reserve(tiles_.size() * 3);
    for (const ShapeTile& tile : tiles_) {
        key += static_cast<char>(tile.row);
        key += static_cast<char>(tile.column);
        key += static_cast<char>(tile.depth);
    }
    return key;
}

std::string LayoutShape::FileText() const {
    std::string text = "# row col lev\r\n# " + description_ + "\r\n\r\n";
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const ShapeTile& tile = tiles_[i];
        text += std::to_string(tile.row) + " " + std::to_string(tile.column) + " " +
                std::to_string(tile.depth) + "\r\n";
        // A blank line closes each layer. The test for the last tile comes first, so the next tile
        // is read only if there is one.
        if (i + 1 == tiles_.size() || tiles_[i + 1].depth != tile.depth) {
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace jw
