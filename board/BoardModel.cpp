/*
 * Keeps the state of a board and answers which tiles are open, covered or matched. Geometry
 * belongs to slots and not to tiles: neighbour links are worked out once per set of positions,
 * while two inverse tables say which tile sits in which slot. Removing, restoring or swapping
 * tiles therefore leaves the links valid, and only moved positions rebuild them. The list of open
 * tiles is a snapshot, so setupOpenTilesArray2d must run after a change before the match queries
 * are asked.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace jw {

namespace {

// Rows and columns count half tiles, so a difference of 1 still overlaps: rows 4 and 5 do, rows 4
// and 6 do not.
bool WithinHalfTile(int a, int b) {
    return std::abs(a - b) <= 1;
}

// A tile is two columns wide, so a tile at column 4 has its left neighbours at exactly column 2.
// Two can stand there, half a tile up and half a tile down.
bool IsLeftNeighbour(const GridPosition& tile, const GridPosition& other) {
    return other.depth == tile.depth && WithinHalfTile(other.row, tile.row) &&
           other.column == tile.column - 2;
}

bool IsRightNeighbour(const GridPosition& tile, const GridPosition& other) {
    return other.depth == tile.depth && WithinHalfTile(other.row, tile.row) &&
           other.column == tile.column + 2;
}

bool Overlaps(const GridPosition& tile, const GridPosition& other) {
    return WithinHalfTile(other.row, tile.row) && WithinHalfTile(other.column, tile.column);
}

// Tiles three or more layers up are not considered: the layouts never leave such a gap over a tile.
bool Covers(const GridPosition& tile, const GridPosition& other) {
    return (other.depth == tile.depth + 1 || other.depth == tile.depth + 2) && Overlaps(tile, other);
}

// Looks one layer down only, whereas Covers looks two layers up, so the two relations are not
// mirror images.
bool LiesJustBelow(const GridPosition& tile, const GridPosition& other) {
    return other.depth == tile.depth - 1 && Overlaps(tile, other);
}

}  // namespace

// Tile i starts in slot i. Both spans must have the same length, because the slot tables are sized
// by the positions and the tile tables by the numbers.
void BoardModel::Reset(std::span<const GridPosition> positions, std::span<const int> numbers) {
    numbers_.assign(numbers.begin(), numbers.end());
    onBoard_.assign(numbers_.size(), 1);
    onBoardCount_ = TileCount();
    slotPositions_.assign(positions.begin(), positions.end());
    slotOfTile_.resize(numbers_.size());
    std::iota(slotOfTile_.begin(), slotOfTile_.end(), 0);
    tileInSlot_ = slotOfTile_;
    openTiles_.clear();
    openTiles_.reserve(kCapacity);
    BuildGeometry();
}

// Compares each slot with every other and stores the related ones in one shared array, each slot
// owning a contiguous run of it.
void BoardModel::BuildGeometry() {
    const int slots = static_cast<int>(slotPositions_.size());
    slotLinks_.assign(slots, SlotLinks{});
    links_.clear();
    auto collect = [&](int slot, bool (*related)(const GridPosition&, const GridPosition&)) {
        uint16_t count = 0;
        for (int other = 0; other < slots; ++other) {
            if (other != slot && related(slotPositions_[slot], slotPositions_[other])) {
                links_.push_back(static_cast<uint16_t>(other));
                ++count;
            }
        }
        return count;
    };
    // The order left, right, cover, below is relied on by the queries, which add up counts to find
    // a group. With begin 10 and counts 1, 2 and 1, the covers start at 13 and the tiles below at
    // 14.
    for (int slot = 0; slot < slots; ++slot) {
        SlotLinks& links = slotLinks_[slot];
        links.begin = static_cast<uint32_t>(links_.size());
        links.left = collect(slot, IsLeftNeighbour);
        links.right = collect(slot, IsRightNeighbour);
        links.cover = collect(slot, Covers);
        links.below = collect(slot, LiesJustBelow);
    }
}

void BoardModel::Remove(int tile) {
    // Removing a tile twice must not lower the count twice.
    if (onBoard_[tile] == 0) return;
    onBoard_[tile] = 0;
    --onBoardCount_;
}

void BoardModel::Restore(int tile) {
    if (onBoard_[tile] != 0) return;
    onBoard_[tile] = 1;
    ++onBoardCount_;
}

void BoardModel::SwapPositions(int first, int second) {
    std::swap(slotOfTile_[first], slotOfTile_[second]);
    // The slots are already exchanged here, so the inverse table is rewritten from the new values.
    // If tiles 3 and 8 sat in slots 3 and 8, slot 8 now holds tile 3.
    tileInSlot_[slotOfTile_[first]] = first;
    tileInSlot_[slotOfTile_[second]] = second;
}

// The slots given must be a rearrangement of those the same tiles hold now; a slot named twice
// would leave the two tables disagreeing.
void BoardModel::ArrangeSlots(std::span<const int> slotOf) {
    for (int tile = 0; tile < TileCount() && tile < static_cast<int>(slotOf.size()); ++tile) {
        slotOfTile_[tile] = slotOf[tile];
        tileInSlot_[slotOf[tile]] = tile;
    }
}

// Changes the positions of the slots the tiles sit in, so the links must be rebuilt. Surplus
// entries of the longer span are ignored.
void BoardModel::MoveTiles(std::span<const int> tiles, std::span<const GridPosition> positions) {
    for (size_t i = 0; i < tiles.size() && i < positions.size(); ++i) {
        slotPositions_[slotOfTile_[tiles[i]]] = positions[i];
    }
    BuildGeometry();
}

bool BoardModel::AnyOccupied(uint32_t begin, uint16_t count) const {
    for (uint32_t i = begin; i < begin + count; ++i) {
        if (SlotOccupied(links_[i])) return true;
    }
    return false;
}

// A tile is open when nothing covers it and at least one side is wholly free. Whether the tile
// itself is still on the board is not checked here; callers do that.
bool BoardModel::isTileOpen2d(int tile) const {
    const SlotLinks& links = slotLinks_[slotOfTile_[tile]];
    uint32_t coverBegin = links.begin + links.left + links.right;
    if (AnyOccupied(coverBegin, links.cover)) return false;
    return !(AnyOccupied(links.begin, links.left) && AnyOccupied(links.begin + links.left, links.right));
}

bool BoardModel::isTileAboveItself2d(int tile) const {
    const SlotLinks& links = slotLinks_[slotOfTile_[tile]];
    if (PositionOf(tile).depth == 0) return false;
    uint32_t belowBegin = links.begin + links.left + links.right + links.cover;
    for (uint32_t i = belowBegin; i < belowBegin + links.below; ++i) {
        int lower = tileInSlot_[links_[i]];
        if (onBoard_[lower] != 0 && numbers_[lower] == numbers_[tile]) return true;
    }
    return false;
}

bool BoardModel::checkNoTileIsDirectlyAboveItself2d() const {
    for (int tile = 0; tile < TileCount(); ++tile) {
        if (IsOnBoard(tile) && isTileAboveItself2d(tile)) return false;
    }
    return true;
}

// Links are stored with the held tile, so finding whom this tile holds means searching the side
// and cover links of every slot. Tiles already removed from the board are listed too.
std::vector<int> BoardModel::TilesHeldBy(int tile) const {
    const uint16_t slot = static_cast<uint16_t>(slotOfTile_[tile]);
    std::vector<int> held;
    for (size_t other = 0; other < slotLinks_.size(); ++other) {
        const SlotLinks& links = slotLinks_[other];
        const auto first = links_.begin() + links.begin;
        if (std::find(first, first + links.left + links.right + links.cover, slot) !=
            first + links.left + links.right + links.cover) {
            held.push_back(tileInSlot_[other]);
        }
    }
    return held;
}

void BoardModel::setupOpenTilesArray2d() {
    openTiles_.clear();
    for (int tile = 0; tile < TileCount(); ++tile) {
        if (IsOnBoard(tile) && isTileOpen2d(tile)) openTiles_.push_back(tile);
    }
}

bool BoardModel::tileHasOpenMatch2d(int tile) const {
    const GridPosition& position = PositionOf(tile);
    for (int open : openTiles_) {
        // An open tile is in the list itself, so the differing position keeps it from matching
        // itself.
        if (numbers_[open] == numbers_[tile] && PositionOf(open) != position) return true;
    }
    return false;
}

bool BoardModel::anyOpenTileHasAnOpenMatch2d() const {
    for (int open : openTiles_) {
        if (tileHasOpenMatch2d(open)) return true;
    }
    return false;
}

}  // namespace jw
