/*
 * Shuffles a board by exchanging the places of its tiles, so the occupied places stay the same
 * unless a small board is first laid out anew. The deal lists the tiles still on the board, and
 * its helpers work on that shared list until it is cleared at the end. The free tiles are worked
 * out again after a mixing, before the result is judged.
 */
#include "board/TileDeal.h"

#include <numeric>

namespace jw {

void TileDeal::Mix(BoardModel& board, const std::vector<int>& tiles, bool alwaysDistinct) {
    const int n = static_cast<int>(tiles.size());
    // A single tile could never give two different draws, so the limit keeps the loop below from
    // running forever. In the deal, two tiles may draw equal and so end up either way round; two
    // forced exchanges would cancel out.
    const bool redraw = alwaysDistinct ? n >= 2 : n >= 3;
    for (int exchange = 0; exchange < n; ++exchange) {
        int b = random_.Range(0, n);
        int a = random_.Range(0, n);
        while (redraw && a == b) {
            b = random_.Range(0, n);
            a = random_.Range(0, n);
        }
        board.SwapPositions(tiles[b], tiles[a]);
    }
}

void TileDeal::randomlyRearrangeAllPuzzleTiles2d(BoardModel& board) {
    if (board.TileCount() < 2) return;
    allTiles_.resize(board.TileCount());
    std::iota(allTiles_.begin(), allTiles_.end(), 0);
    Mix(board, allTiles_, true);
}

void TileDeal::FillActiveTiles(const BoardModel& board) {
    activeTiles_.clear();
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        if (board.IsOnBoard(tile)) activeTiles_.push_back(tile);
    }
}

void TileDeal::randomlyReshuffleAllPuzzleTiles2d(BoardModel& board) {
    Mix(board, activeTiles_, false);
}

// `tileToMove` is a position in the active list, not a tile's own index.
void TileDeal::reshuffleActiveTile2d(BoardModel& board, int tileToMove) {
    const int n = static_cast<int>(activeTiles_.size());
    if (n < 2) return;
    int other = random_.Range(0, n);
    while (other == tileToMove) other = random_.Range(0, n);
    board.SwapPositions(activeTiles_[tileToMove], activeTiles_[other]);
}

// Makes one pass: an exchange can put a tile onto its own class at a place already passed, so the
// caller tests the board again.
void TileDeal::reshuffleBadTopTiles2d(BoardModel& board) {
    for (int k = 0; k < static_cast<int>(activeTiles_.size()); ++k) {
        if (board.isTileAboveItself2d(activeTiles_[k])) reshuffleActiveTile2d(board, k);
    }
}

void TileDeal::rearrangeToCenter2d(BoardModel& board) {
    centeredPlaces_.clear();
    // Rows of two, 3 apart: entry 5 goes to {6, 3, 0}.
    for (int i = 0; i < static_cast<int>(activeTiles_.size()); ++i) {
        centeredPlaces_.push_back({3 * (i / 2), i % 2 == 0 ? 0 : 3, 0});
    }
    board.MoveTiles(activeTiles_, centeredPlaces_);
}

void TileDeal::LayOutInTwoColumns(BoardModel& board) {
    FillActiveTiles(board);
    rearrangeToCenter2d(board);
    activeTiles_.clear();
}

DealResult TileDeal::reshuffleTilePositions2d(BoardModel& board) {
    DealResult result;
    FillActiveTiles(board);
    const int activeCount = static_cast<int>(activeTiles_.size());
    result.tileCount = activeCount;
    if (activeCount <= kCenteredTileLimit) {
        rearrangeToCenter2d(board);
        result.centered = true;
    }
    randomlyReshuffleAllPuzzleTiles2d(board);
    ++result.mixings;
    board.setupOpenTilesArray2d();
    if (activeCount > kCenteredTileLimit) {
        for (int attempt = 0; attempt < kFurtherAttempts; ++attempt) {
            // When the attempts run out, the last mixing stands whether or not it meets both
            // conditions.
            if (board.checkNoTileIsDirectlyAboveItself2d() && board.anyOpenTileHasAnOpenMatch2d()) break;
            randomlyReshuffleAllPuzzleTiles2d(board);
            ++result.mixings;
            if (!board.checkNoTileIsDirectlyAboveItself2d()) reshuffleBadTopTiles2d(board);
            board.setupOpenTilesArray2d();
        }
    }
    activeTiles_.clear();
    return result;
}

}  // namespace jw
