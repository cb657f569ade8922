#pragma once

namespace jw {

// Layouts use 0 to 999; far beyond that, shifting and comparing coordinates would overflow.
constexpr int kGridCoordinateLimit = 1 << 29;

// A tile's place: row and column count half tiles (a tile covers two of each), depth counts layers from 0.
struct GridPosition {
    int row = 0;
    int column = 0;
    int depth = 0;
    friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

}  // namespace jw
