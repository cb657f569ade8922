#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardPlacement.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/PuzzleLayoutReader.h"
#include "board/Road.h"
#include "board/TileDeal.h"
#include "board/TournamentWeek.h"

namespace jw {

class MahjongBoard;
class PackedData;

// What the controller does on creation and before the first frame, decided without the engine.
struct StartupPlan {
    bool isOnboardingScene = false;
    // Speed play reduces the tile set before any tile derives its kind.
    bool runSetupTrialsScene = false;
    // Outside the tutorial the flat styles size their scroll view.
    bool sizeScrollView = false;
    // Only normal games without speed play are saved, so only they know the saved-game file.
    bool useSavedGameFile = false;
    // Restore the saved game instead of building a new board (and clear the road's request for it).
    bool restoreSavedGame = false;
    // Build a board from the layout file; the tutorial builds its own boards.
    bool createPuzzleFromFile = false;
};
StartupPlan PlanStartup(std::string_view sceneName, Styles style, bool bHorseshoeMahjong,
                        const PuzzleChoice& puzzle);

// The placed board, for the view: where grid point (0, 0, 0) is, how large the flat board rectangle is.
struct PlacedPuzzle {
    BoardPoint localStartPosition;
    BoardPoint contentSize;
    DealResult deal;
};

// `createPuzzleFromFile2d` without the drawing: reads the layout in two passes, sets the style's spacings and
// the origin, puts the first tiles of the set on the layout's places and deals them. Keeps the extents
// between boards as the controller does.
class PuzzleBuilder {
  public:
    explicit PuzzleBuilder(BoardSpacing spacing) : spacing_(spacing) {}

    PlacedPuzzle Build(std::string_view layoutText, Styles style, std::span<const std::string> tileSet,
                       MahjongBoard& board);
    // Reads the layout of `puzzle` (a level, or a puzzle of the tournament list of `week`) from the packed
    // data and builds it; nothing is placed when the tournament list does not name the puzzle.
    std::optional<PlacedPuzzle> createPuzzleFromFile2d(const PackedData& packedData,
                                                       const PuzzleChoice& puzzle, Styles style,
                                                       std::span<const std::string> tileSet,
                                                       MahjongBoard& board, const TournamentWeek& week);

    // A saved board: the tiles named `names` at the saved `positions` (already shifted to 0), with the
    // extents, origin and rectangle of a new board, but no deal.
    PlacedPuzzle PlaceSaved(std::span<const GridPosition> positions, std::span<const std::string> names,
                            Styles style, MahjongBoard& board);
    // A practice puzzle of the tutorial at its places (already shifted to 0), as a new board is placed but
    // never dealt nor laid out in two columns.
    PlacedPuzzle PlacePractice(std::span<const GridPosition> positions, std::span<const std::string> names,
                               Styles style, bool randomize, MahjongBoard& board);
    // After every deal: the two-column layout gives the tiles on the board new places around its own
    // origin; removed tiles keep the places they were drawn at.
    void AfterDeal(Styles style, const DealResult& deal, const MahjongBoard& board);
    // Where a tile is drawn: its flat anchored position or its modelled local position.
    BoardPoint PlaceOf(int tile, const MahjongBoard& board) const;

    const BoardSpacing& Spacing() const { return spacing_; }
    const LayoutExtents& Extents() const { return reader_.Extents(); }

  private:
    // The style's spacings and the extents of `positions`.
    void BeginPlacing(Styles style, std::span<const GridPosition> positions);
    // The board's origin and size from the reader's extents, and a screen point for every place.
    PlacedPuzzle PlaceSlots(Styles style, std::span<const GridPosition> positions);

    BoardSpacing spacing_;
    PuzzleLayoutReader reader_;
    // A screen point per place of the board model.
    std::vector<BoardPoint> slotPlaces_;
};

}  // namespace jw
