#include "solver/FreeTileMasks.h"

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
    BoardModel board = EmptyModelOf(positions);
    // The board model names the tiles whose freedom a tile can take away; only those are asked about.
    std::vector<std::vector<int>> mayBlock(board.TileCount());
    for (int other = 0; other < board.TileCount(); ++other) {
        for (int held : board.TilesHeldBy(other)) {
            mayBlock[held].push_back(other);
        }
    }
    ReadCovers(board, mayBlock);
    ReadSides(board, mayBlock);
    DeriveOrders();
}

void FreeTileMasks::ReadCovers(BoardModel& board, const std::vector<std::vector<int>>& mayBlock) {
    // With only two tiles on the board a side never blocks, so a tile that is not free then is covered by
    // the other one.
    covers_.assign(board.TileCount(), {});
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        for (int other : mayBlock[tile]) {
            if (BlockedAmong(board, tile, {other})) {
                covers_[tile].Set(other);
            }
        }
    }
}

void FreeTileMasks::ReadSides(BoardModel& board, const std::vector<std::vector<int>>& mayBlock) {
    sideA_.assign(board.TileCount(), {});
    sideB_.assign(board.TileCount(), {});
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        // Every tile that may block it but does not cover it: if the tile is still free, its sides never
        // block.
        std::vector<int> others;
        for (int other : mayBlock[tile]) {
            if (!covers_[tile].Test(other)) {
                others.push_back(other);
                board.Restore(other);
            }
        }
        board.Restore(tile);
        std::vector<int> needed;
        if (!board.isTileOpen2d(tile)) {
            // Take away every tile the block does not need: one tile on each side is left.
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
        }
        board.Remove(tile);
        for (int other : others) {
            board.Remove(other);
        }
        for (int other : needed.empty() ? std::vector<int>{} : others) {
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
