#pragma once

namespace jw {

// One removed pair, by the tiles' places in the board's placing order: `Tile1` was selected first.
struct PairMatch {
    int Tile1 = -1;
    int Tile2 = -1;
    friend bool operator==(const PairMatch&, const PairMatch&) = default;
};

}  // namespace jw
