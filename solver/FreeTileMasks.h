#pragma once

#include <vector>

#include "board/GridPosition.h"
#include "solver/TileBits.h"

namespace jw {

class BoardModel;

// The game's free-tile rule for one layout, read once into sets of tiles so that a search can test a tile in
// a few word operations. The sets come from asking the board model's own rule about small boards, not from
// geometry of the solver's own: a tile is free when none of its covers is left and not both of its sides
// still hold a tile. Tile i lies at positions[i]; at most TileBits::CAPACITY tiles.
class FreeTileMasks {
  public:
    explicit FreeTileMasks(const std::vector<GridPosition>& positions);

    int TileCount() const { return static_cast<int>(covers_.size()); }

    bool IsFree(int tile, const TileBits& remaining) const {
        return !covers_[tile].Intersects(remaining) &&
               !(sideA_[tile].Intersects(remaining) && sideB_[tile].Intersects(remaining));
    }
    // A tile is blocked while one of its covers is left, or a tile on each of its sides.
    const TileBits& Covers(int tile) const { return covers_[tile]; }
    const TileBits& SideA(int tile) const { return sideA_[tile]; }
    const TileBits& SideB(int tile) const { return sideB_[tile]; }
    // The tiles that must all have left before this one can: those on it, those on them, and so on.
    const TileBits& Above(int tile) const { return above_[tile]; }
    // The tiles whose freedom this one can take away; only they need a new look when it leaves.
    const TileBits& HeldBy(int tile) const { return heldBy_[tile]; }
    // How many tiles wait for this one to leave.
    int BelowCount(int tile) const { return belowCount_[tile]; }

  private:
    // mayBlock[t]: the tiles that may take away the freedom of tile t; `board` is empty before and after.
    void ReadCovers(BoardModel& board, const std::vector<std::vector<int>>& mayBlock);
    void ReadSides(BoardModel& board, const std::vector<std::vector<int>>& mayBlock);
    void DeriveOrders();

    std::vector<TileBits> covers_;
    // The tiles on either side of a tile in its layer, one set per side.
    std::vector<TileBits> sideA_;
    std::vector<TileBits> sideB_;
    std::vector<TileBits> above_;
    std::vector<TileBits> heldBy_;
    std::vector<int> belowCount_;
};

}  // namespace jw
