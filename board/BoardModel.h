#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/GridPosition.h"

namespace jw {

// The placed tiles of one board, in placing order, with their match numbers, their positions and whether they
// are still on the board. The geometry (who is a side neighbour of whom, who covers whom) is worked out once
// per layout, so the free test looks only at a tile's few neighbours and removing, restoring or exchanging
// tiles costs nothing: a solver can try and take back many moves.
class BoardModel {
  public:
    // Every per-board list of the game has this many slots.
    static constexpr int kCapacity = 500;

    // A new board: tile i lies at positions[i] with match number numbers[i]; all tiles are on the board.
    // Both spans have the same length, at most kCapacity.
    void Reset(std::span<const GridPosition> positions, std::span<const int> numbers);

    int TileCount() const { return static_cast<int>(numbers_.size()); }
    int OnBoardCount() const { return onBoardCount_; }
    int NumberOf(int tile) const { return numbers_[tile]; }
    const GridPosition& PositionOf(int tile) const { return slotPositions_[slotOfTile_[tile]]; }
    bool IsOnBoard(int tile) const { return onBoard_[tile] != 0; }
    // The place a tile occupies. Places exchange tiles but keep their grid position, except for the
    // two-column layout, which moves them; a view can keep a screen point per place.
    int SlotOf(int tile) const { return slotOfTile_[tile]; }

    // A removed tile keeps its position, so that taking the move back puts it where it was.
    void Remove(int tile);
    void Restore(int tile);
    // Two tiles exchange places; their faces stay with them.
    void SwapPositions(int first, int second);
    // Tile t takes place slotOf[t], a deal made on a copy of this board; slotOf is a permutation of the
    // places.
    void ArrangeSlots(std::span<const int> slotOf);
    // Gives tiles new places (the two-column layout of a small board); the geometry is worked out again.
    void MoveTiles(std::span<const int> tiles, std::span<const GridPosition> positions);

    // A tile is free when nothing lies on it one or two layers up (a half-tile overlap counts) and it does
    // not have side neighbours on both its left and its right in its own layer.
    bool isTileOpen2d(int tile) const;
    // The tile lies one layer above a tile of its own match class (within half a tile).
    bool isTileAboveItself2d(int tile) const;
    bool checkNoTileIsDirectlyAboveItself2d() const;
    // The tiles whose freedom this tile can take away: those it lies on and those it is a side neighbour
    // of, whether on the board or not. A solver rechecks only these when the tile leaves.
    std::vector<int> TilesHeldBy(int tile) const;

    // The free list: the tiles on the board that are free, in placing order, as last rebuilt.
    void setupOpenTilesArray2d();
    std::span<const int> OpenTiles() const { return openTiles_; }
    // Some free tile at another position has the same match number.
    bool tileHasOpenMatch2d(int tile) const;
    bool anyOpenTileHasAnOpenMatch2d() const;

  private:
    // Where one slot's neighbours sit in links_: left, right, covering and lower neighbours, one after
    // another.
    struct SlotLinks {
        uint32_t begin = 0;
        uint16_t left = 0;
        uint16_t right = 0;
        uint16_t cover = 0;
        uint16_t below = 0;
    };

    void BuildGeometry();
    bool SlotOccupied(int slot) const { return onBoard_[tileInSlot_[slot]] != 0; }
    bool AnyOccupied(uint32_t begin, uint16_t count) const;

    std::vector<int> numbers_;
    std::vector<uint8_t> onBoard_;
    std::vector<int> slotOfTile_;
    std::vector<int> tileInSlot_;
    std::vector<GridPosition> slotPositions_;
    std::vector<SlotLinks> slotLinks_;
    std::vector<uint16_t> links_;
    std::vector<int> openTiles_;
    int onBoardCount_ = 0;
};

}  // namespace jw
