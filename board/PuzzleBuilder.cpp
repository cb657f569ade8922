/*
 * Plans what a game screen does at startup and turns a layout, a saved game or a practice puzzle
 * into tiles on the board, with a screen point for each place. The ways of building share one
 * order: set the style's spacing, collect the extents in the layout reader, compute the points
 * from them, then hand the tiles to the board. A deal reported as centered then overwrites the
 * points of the tiles still on the board. The points stay in the builder, so PlaceOf answers for
 * the board placed last.
 */
#include "board/PuzzleBuilder.h"

#include "board/MahjongBoard.h"
#include "board/PuzzleFileChoice.h"

namespace jw {

StartupPlan PlanStartup(std::string_view sceneName, Styles style, bool bHorseshoeMahjong,
                        const PuzzleChoice& puzzle) {
    StartupPlan plan;
    plan.isOnboardingScene = sceneName == "OnboardingScene";
    plan.runSetupTrialsScene = bHorseshoeMahjong;
    plan.sizeScrollView = !plan.isOnboardingScene && style != Styles::remastered;
    plan.useSavedGameFile = puzzle.mode == GameModes::normal && !bHorseshoeMahjong;
    // The tutorial leaves both flags false. Elsewhere exactly one is set: a tournament puzzle with
    // openSavedGame set still builds from its layout file, because restoring also needs normal
    // mode.
    if (!plan.isOnboardingScene) {
        plan.restoreSavedGame = puzzle.mode == GameModes::normal && puzzle.openSavedGame;
        plan.createPuzzleFromFile = !plan.restoreSavedGame;
    }
    return plan;
}

// Needs the reader's extents to cover `positions` already, since origin and size come from them.
// Entry i of slotPlaces_ belongs to positions[i], the index that the model's SlotOf is later used
// with.
PlacedPuzzle PuzzleBuilder::PlaceSlots(Styles style, std::span<const GridPosition> positions) {
    PlacedPuzzle puzzle;
    puzzle.localStartPosition = BoardOrigin(style, spacing_, reader_.Extents());
    puzzle.contentSize = ContentSize(spacing_, reader_.Extents());
    slotPlaces_.clear();
    for (const GridPosition& position : positions) {
        slotPlaces_.push_back(TilePlace(style, spacing_, puzzle.localStartPosition, position));
    }
    return puzzle;
}

PlacedPuzzle PuzzleBuilder::Build(std::string_view layoutText, Styles style,
                                  std::span<const std::string> tileSet, MahjongBoard& board) {
    SetStyleSpacing(spacing_, style);
    // The size of the set is the reader's capacity, so there are never more positions than tiles
    // and first() below stays inside the span. With 144 tiles and a layout of 100 places, the
    // first 100 tiles are used.
    std::vector<GridPosition> positions = reader_.ReadLayout(layoutText, tileSet.size());
    PlacedPuzzle puzzle = PlaceSlots(style, positions);
    puzzle.deal = board.Build(positions, tileSet.first(positions.size()));
    AfterDeal(style, puzzle.deal, board);
    return puzzle;
}

PlacedPuzzle PuzzleBuilder::PlacePractice(std::span<const GridPosition> positions,
                                          std::span<const std::string> names, Styles style, bool randomize,
                                          MahjongBoard& board) {
    BeginPlacing(style, positions);
    PlacedPuzzle puzzle = PlaceSlots(style, positions);
    board.PlacePractice(positions, names, randomize);
    puzzle.deal.tileCount = board.Model().OnBoardCount();
    return puzzle;
}

void PuzzleBuilder::BeginPlacing(Styles style, std::span<const GridPosition> positions) {
    SetStyleSpacing(spacing_, style);
    // The places go through the layout reader's first pass, as lines of a layout would.
    reader_.BeginBuild(positions.size());
    for (const GridPosition& position : positions) {
        reader_.preProcessPuzzleLine2d(std::to_string(position.row) + " " + std::to_string(position.column) +
                                       " " + std::to_string(position.depth));
    }
}

PlacedPuzzle PuzzleBuilder::PlaceSaved(std::span<const GridPosition> positions,
                                       std::span<const std::string> names, Styles style,
                                       MahjongBoard& board) {
    BeginPlacing(style, positions);
    PlacedPuzzle puzzle = PlaceSlots(style, positions);
    board.Place(positions, names);
    // AfterDeal reads both the centered flag and the tile count, so they are filled in before it
    // runs.
    puzzle.deal.centered = board.SettleRestoredTiles();
    puzzle.deal.tileCount = board.Model().OnBoardCount();
    AfterDeal(style, puzzle.deal, board);
    return puzzle;
}

std::optional<PlacedPuzzle> PuzzleBuilder::createPuzzleFromFile2d(const PackedData& packedData,
                                                                  const PuzzleChoice& puzzle, Styles style,
                                                                  std::span<const std::string> tileSet,
                                                                  MahjongBoard& board,
                                                                  const TournamentWeek& week) {
    std::optional<std::string> path =
        ChooseLayoutPath(puzzle.mode, puzzle.chapter, puzzle.level, week.CURRENT_WEEKLY_TITLEDATA_TOURNAMENT);
    // Leaving here keeps the spacing, extents and points of the previous board untouched.
    if (!path) return std::nullopt;
    return Build(ReadLayoutText(packedData, *path), style, tileSet, board);
}

void PuzzleBuilder::AfterDeal(Styles style, const DealResult& deal, const MahjongBoard& board) {
    if (!deal.centered) return;
    const BoardPoint origin = CenteredOrigin(style, spacing_, deal.tileCount);
    const BoardModel& model = board.Model();
    for (int tile = 0; tile < model.TileCount(); ++tile) {
        // Only tiles on the board count towards the origin and move; their entries must already
        // exist from PlaceSlots.
        if (model.IsOnBoard(tile)) {
            slotPlaces_[model.SlotOf(tile)] = TilePlace(style, spacing_, origin, model.PositionOf(tile));
        }
    }
}

// Valid only after a board has been placed: the slot is used as an index without a range check.
BoardPoint PuzzleBuilder::PlaceOf(int tile, const MahjongBoard& board) const {
    return slotPlaces_[board.Model().SlotOf(tile)];
}

}  // namespace jw
