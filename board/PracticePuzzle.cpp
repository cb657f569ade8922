/*
 * Matches the lines of a practice layout to tiles of a given set by face number. The layout is
 * read in full first, because the smallest row, column and depth must be known before a place can
 * be shifted. Each line then searches the set from its start, turning tile names into numbers with
 * the same function callers can use.
 */
#include "board/PracticePuzzle.h"

#include <algorithm>

#include "board/PuzzleLayoutReader.h"
#include "board/TileKind.h"
#include "platform/Log.h"

namespace jw {

namespace {

struct NamedFace {
    std::string_view kind;
    int number;
};

// The flowers and seasons told apart; every other face keeps its tile number.
constexpr NamedFace kPracticeFaces[] = {
    {"flower_bambou", 41}, {"flower_chrysanthemum", 42}, {"flower_orchid", 43}, {"flower_plum", 44},
    {"season_autumn", 46}, {"season_spring", 47},        {"season_summer", 48}, {"season_winter", 49}};

}  // namespace

int OnboardingCalculateTileFromName(std::string_view goName) {
    const std::string_view kind = KindOfName(goName);
    // Looked up before the general numbering, so that a listed kind gets its own number:
    // flower_orchid returns 43 here and never reaches the lookup below.
    for (const NamedFace& face : kPracticeFaces)
        if (kind == face.kind) return face.number;
    if (std::find(kTileKinds.begin(), kTileKinds.end(), kind) == kTileKinds.end()) return -1;
    return TileNumberOfKind(kind);
}

PracticePuzzle ReadPracticePuzzle(std::string_view layoutText, std::span<const std::string> tileSet) {
    std::vector<PracticeTile> lines;
    ForEachPuzzleLine(layoutText, [&](std::string_view line) {
        if (auto tile = ParsePracticeLine(line)) lines.push_back(*tile);
    });
    LayoutExtents extents;
    for (const PracticeTile& line : lines) extents.Include(line.position);
    PracticePuzzle puzzle;
    std::vector<bool> taken(tileSet.size(), false);
    for (const PracticeTile& line : lines) {
        size_t found = 0;
        // Two lines numbered 41, with matching tiles at 5 and 9, take 5 and then 9, since 5 is
        // marked as taken.
        while (found < tileSet.size() &&
               (taken[found] || OnboardingCalculateTileFromName(tileSet[found]) != line.tutorialNumber))
            ++found;
        if (found == tileSet.size()) {
            DebugLog("ERROR BUSCANDO TILES: -1");
            continue;
        }
        taken[found] = true;
        // Names and positions grow together, so the same index in both means one tile.
        puzzle.names.push_back(tileSet[found]);
        puzzle.positions.push_back({line.position.row - extents.minTileRow,
                                    line.position.column - extents.minTileColumn,
                                    line.position.depth - extents.minTileDepth});
    }
    DebugLog("Tiles in puzzle: " + std::to_string(puzzle.names.size()));
    return puzzle;
}

}  // namespace jw
