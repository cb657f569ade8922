#pragma once

#include <vector>

#include "board/BoardModel.h"
#include "platform/Random.h"

namespace jw {

// What a deal did, for the view that places the tiles afterwards.
struct DealResult {
    // The board had 8 or fewer tiles and they now stand in two columns around the origin.
    bool centered = false;
    // Tiles that were on the board; a centred board's origin depends on it.
    int tileCount = 0;
    // Mixings made: 1, plus the further attempts of a board of more than 8 tiles (at most 51 in all).
    int mixings = 0;
};

// The deal: exchanges the faces of the tiles still on the board among the places they occupy, tries again
// (up to 50 more times) while a tile lies on its own class or no free pair exists, and lays a small board
// out in two columns so that every tile is free. It does not look for a solution. Removed tiles never move.
class TileDeal {
  public:
    explicit TileDeal(RandomSource& random) : random_(random) { activeTiles_.reserve(BoardModel::kCapacity); }

    static constexpr int kFurtherAttempts = 50;
    static constexpr int kCenteredTileLimit = 8;

    // The first mixing of a new board, over every placed tile.
    void randomlyRearrangeAllPuzzleTiles2d(BoardModel& board);
    // The deal; the free list of `board` is rebuilt.
    DealResult reshuffleTilePositions2d(BoardModel& board);
    // The two-column layout of every tile on the board, without mixing (a restored small board).
    void LayOutInTwoColumns(BoardModel& board);

  private:
    void FillActiveTiles(const BoardModel& board);
    void randomlyReshuffleAllPuzzleTiles2d(BoardModel& board);
    void reshuffleBadTopTiles2d(BoardModel& board);
    void reshuffleActiveTile2d(BoardModel& board, int tileToMove);
    void rearrangeToCenter2d(BoardModel& board);
    // n exchanges of two tiles of `tiles` drawn at random; `alwaysDistinct` redraws an equal pair even for
    // two tiles, which the first mixing does and the deal's mixing does only from three tiles on.
    void Mix(BoardModel& board, const std::vector<int>& tiles, bool alwaysDistinct);

    RandomSource& random_;
    std::vector<int> activeTiles_;
    std::vector<int> allTiles_;
    std::vector<GridPosition> centeredPlaces_;
};

}  // namespace jw
