/*
 * Converts placed tiles into saved records and rebuilds a board from such records. Restoring first
 * matches the records to the tile set, then has the builder place them, and only then hides the
 * removed pairs and refills the undo history. That order matters because the later steps look
 * tiles up on the board by their saved places. Board tiles are addressed by index, while records
 * carry row, column, depth and name.
 */
#include "board/GameRestore.h"

#include <algorithm>
#include <map>
#include <optional>

#include "board/MahjongBoard.h"
#include "platform/Log.h"

namespace jw {

namespace {

GridPosition PositionOf(const DTile& tile) {
    return {tile.Row, tile.Colum, tile.Depth};
}

// The last placed tile at a saved place, removed or not.
std::optional<int> LastTileAt(const MahjongBoard& board, const DTile& saved) {
    // Searching from the end makes the last placed tile win when several share a place. The saved
    // name is not compared.
    for (int tile = board.TileCount() - 1; tile >= 0; --tile) {
        if (board.Model().PositionOf(tile) == PositionOf(saved)) return tile;
    }
    return std::nullopt;
}

// The scan does not stop at the first hit, so a record hides every tile that IsRemovedTile matches
// to it.
void HideRemovedTiles(MahjongBoard& board, const std::vector<DTPair>& pairs) {
    for (const DTPair& pair : pairs) {
        for (const DTile* removed : {&pair.Tile1, &pair.Tile2}) {
            for (int tile = 0; tile < board.TileCount(); ++tile) {
                if (IsRemovedTile(RecordOf(board, tile), *removed)) board.HideTile(tile);
            }
        }
    }
}

// `mostRecentFirst` is the saved game's undo order; recording goes from the oldest pair on.
void RebuildUndoHistory(MahjongBoard& board, const std::vector<DTPair>& mostRecentFirst) {
    // For a saved order of C, B, A the pairs are recorded as A, B, C.
    for (auto pairIt = mostRecentFirst.rbegin(); pairIt != mostRecentFirst.rend(); ++pairIt) {
        const DTPair& pair = *pairIt;
        std::optional<int> first = LastTileAt(board, pair.Tile1);
        std::optional<int> second = LastTileAt(board, pair.Tile2);
        // One missing tile is enough to skip the pair, since an undo brings back two tiles.
        if (first && second) board.RecordRestoredPair({*first, *second});
    }
}

}  // namespace

DTile RecordOf(const MahjongBoard& board, int tile) {
    const GridPosition& position = board.Model().PositionOf(tile);
    return {position.row, position.column, position.depth, board.NameOf(tile)};
}

std::vector<DTile> AllPuzzleTileRecords(const MahjongBoard& board) {
    std::vector<DTile> records;
    records.reserve(board.TileCount());
    for (int tile = 0; tile < board.TileCount(); ++tile) records.push_back(RecordOf(board, tile));
    return records;
}

DTPair RecordOf(const MahjongBoard& board, const PairMatch& pair) {
    return {RecordOf(board, pair.Tile1), RecordOf(board, pair.Tile2)};
}

RestoredGame SavedGamePuzzle(const SavedPuzzleGameData& record, Styles style,
                             std::span<const std::string> tileSet, MahjongBoard& board,
                             PuzzleBuilder& builder) {
    DebugLog("SAVED GAME PUZZLE - REMOVE TILES!");
    // A tile keeps the slot of its index in the set; a second record of one name moves that tile again.
    std::map<int, GridPosition> placeOfSetIndex;
    // Counts accepted records, not tiles: two records of one name count as 2 here but leave a
    // single place in the map.
    int placedRecords = 0;
    for (const DTile& saved : record.AllPuzzleTiles) {
        auto named = std::find(tileSet.begin(), tileSet.end(), saved.Name);
        if (named == tileSet.end()) continue;
        // The map sorts by set index, which gives the set order: records for indices 5 and 2 are
        // placed as 2, then 5.
        placeOfSetIndex[static_cast<int>(named - tileSet.begin())] = PositionOf(saved);
        ++placedRecords;
    }
    std::vector<GridPosition> positions;
    std::vector<std::string> names;
    for (const auto& [setIndex, position] : placeOfSetIndex) {
        positions.push_back(position);
        names.push_back(tileSet[setIndex]);
    }
    DebugLog("Tiles in puzzle: " + std::to_string(placedRecords));
    RestoredGame restored;
    restored.puzzle = builder.PlaceSaved(positions, names, style, board);
    // Removed tiles are placed like the others and hidden afterwards, so they keep an index that
    // the undo history can refer to.
    HideRemovedTiles(board, record.DeletedPairs);
    restored.HintsCounter = record.Hints;
    restored.TimeSeconds = record.TimeSeconds;
    restored.DeletedTiles = record.DeletedPairs;
    RebuildUndoHistory(board, UndoHistoryOf(record));
    // Asked of the board after the rebuild, because saved pairs may have been skipped.
    restored.undoUsable = !board.UndoMatches().Empty();
    return restored;
}

}  // namespace jw
