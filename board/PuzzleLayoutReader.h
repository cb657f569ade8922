#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "board/GridPosition.h"

namespace jw {

// Smallest and largest coordinates of a layout. Coordinates in a file are 0 to 999, hence the starting
// values.
struct LayoutExtents {
    int minTileRow = 1000;
    int minTileColumn = 1000;
    int minTileDepth = 1000;
    int maxTileRow = 0;
    int maxTileColumn = 0;
    int maxTileDepth = 0;

    void Include(const GridPosition& position);
    void ResetMaxima() { maxTileRow = maxTileColumn = maxTileDepth = 0; }
};

// One layout line: "row column depth", further fields ignored. Blank lines and "#" comments give nothing; a
// malformed line (a field that is not an integer of at most 2^29 in size, fewer than three fields) gives
// nothing and is logged as "Format Exception: " with the line as it came.
std::optional<GridPosition> ParsePuzzleLine(std::string_view puzzleLine);

// One line of a practice layout, "tile=row|column|depth|face": a tile at a place with the tile number of
// the face that must lie there. Blank lines, "#" comments, lines without "=" or starting with it, and keys
// other than "tile" give nothing; a line with fewer than four fields or a field that is not an integer is
// logged as "Format Exception: " with the line as it came.
struct PracticeTile {
    GridPosition position;
    int tutorialNumber = 0;
};
std::optional<PracticeTile> ParsePracticeLine(std::string_view puzzleLine);

// The one reader of layout files, used by the game and the layout tools alike. The first pass finds the
// extents, the second hands out the positions shifted so that the smallest row, column and depth become 0.
class PuzzleLayoutReader {
  public:
    // A new board: the maxima and the tile count start again, the minima do not (they start at 1000 once per
    // reader, as the board controller's do, which the tutorial's successive boards rely on).
    void BeginBuild(size_t tileCapacity);
    void preProcessPuzzleLine2d(std::string_view puzzleLine);
    // The shifted position of the next tile, or nothing when the line places no tile or the set is full.
    std::optional<GridPosition> processPuzzleLine2d(std::string_view puzzleLine);

    // Both passes over a whole file: the positions in placing order, at most `tileCapacity` of them.
    std::vector<GridPosition> ReadLayout(std::string_view text, size_t tileCapacity);

    const LayoutExtents& Extents() const { return extents_; }
    size_t puzzletiles() const { return puzzletiles_; }

  private:
    LayoutExtents extents_;
    size_t tileCapacity_ = 0;
    size_t puzzletiles_ = 0;
};

// Calls `visit` with every line of `text`, split at each line feed.
template <typename Visit>
void ForEachPuzzleLine(std::string_view text, Visit&& visit) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace jw
