#include "tools/solver/FreeTileMasks.h"

#include <stdexcept>

#include "board/BoardModel.h"

namespace jw {

namespace {

BoardModel EmptyModelOf(const std::vector<GridPosition>& positions) {
    BoardModel board;
    board.Reset(positions, std::vector<int>(positions.size(), 0));
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        board.Remove(tile);
    }
    return board;
}

// Asks the rule about a board that holds only `tile` and `others`; `board` is empty before and after.
bool BlockedAmong(BoardModel& board, int tile, std::initializer_list<int> others) {
    board.Restore(tile);
    for (int other : others) {
        board.Restore(other);
    }
    const bool blocked = !board.isTileOpen2d(tile);
    board.Remove(tile);
    for (int other : others) {
        board.Remove(other);
    }
    return blocked;
}

}  // namespace

FreeTileMasks::FreeTileMasks(const std::vector<GridPosition>& positions) {
    if (positions.size() > static_cast<size_t>(TileBits::CAPACITY)) {
        throw std::invalid_argument("the solver takes at most 192 tiles");
    }
    ReadCovers(positions);
    ReadSides(positions);
    DeriveOrders();
}

void FreeTileMasks::ReadCovers(const std::vector<GridPosition>& positions) {
    // With only two tiles on the board a side never blocks, so a tile that is not free then is covered by
    // the other one.
    BoardModel board = EmptyModelOf(positions);
    const int count = board.TileCount();
    covers_.assign(count, {});
    for (int tile = 0; tile < count; ++tile) {
        for (int other = 0; other < count; ++other) {
            if (other != tile && BlockedAmong(board, tile, {other})) {
                covers_[tile].Set(other);
            }
        }
    }
}

void FreeTileMasks::ReadSides(const std::vector<GridPosition>& positions) {
    BoardModel board = EmptyModelOf(positions);
    const int count = board.TileCount();
    sideA_.assign(count, {});
    sideB_.assign(count, {});
    for (int tile = 0; tile < count; ++tile) {
        // Every tile that does not cover it on the board: if the tile is still free, its sides never block.
        std::vector<int> others;
        for (int other = 0; other < count; ++other) {
            const bool onBoard = other == tile || !covers_[tile].Test(other);
            onBoard ? board.Restore(other) : board.Remove(other);
            if (other != tile && onBoard) {
                others.push_back(other);
            }
        }
        if (board.isTileOpen2d(tile)) {
            continue;
        }
        // Take away every tile the block does not need: one tile on each side is left.
        std::vector<int> needed;
        for (int other : others) {
            board.Remove(other);
            if (board.isTileOpen2d(tile)) {
                board.Restore(other);
                needed.push_back(other);
            }
        }
        if (needed.size() != 2) {
            throw std::logic_error(
                "the free-tile rule blocks a tile in a way other than by covers and sides");
        }
        board.Remove(tile);
        for (int other : needed) {
            board.Remove(other);
        }
        for (int other : others) {
            if (BlockedAmong(board, tile, {other, needed[1]})) {
                sideA_[tile].Set(other);
            }
            if (BlockedAmong(board, tile, {other, needed[0]})) {
                sideB_[tile].Set(other);
            }
        }
    }
}

void FreeTileMasks::DeriveOrders() {
    const int count = TileCount();
    above_ = covers_;
    for (bool grew = true; grew;) {
        grew = false;
        for (int tile = 0; tile < count; ++tile) {
            TileBits reach = above_[tile];
            above_[tile].ForEach([&](int cover) { reach = reach | above_[cover]; });
            if (!(reach == above_[tile])) {
                above_[tile] = reach;
                grew = true;
            }
        }
    }
    heldBy_.assign(count, {});
    belowCount_.assign(count, 0);
    for (int tile = 0; tile < count; ++tile) {
        (covers_[tile] | sideA_[tile] | sideB_[tile]).ForEach([&](int holder) { heldBy_[holder].Set(tile); });
        above_[tile].ForEach([&](int upper) { ++belowCount_[upper]; });
    }
}

}  // namespace jw
