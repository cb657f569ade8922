#pragma once

namespace jw {

// A tile's place: row and column count half tiles (a tile covers two of each), depth counts layers from 0.
struct GridPosition {
    int row = 0;
    int column = 0;
    int depth = 0;
    friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

}  // namespace jw
