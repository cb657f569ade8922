/*
 * Draws small pictures of layouts into the cells of one large image. Draw measures the board,
 * centres it in its cell and paints the tiles from back to front, so that later blocks cover
 * earlier ones. Positions come in half tiles, which the constants here turn into pixels.
 */
#include "tools/layout-sheet/ContactSheet.h"

#include <algorithm>

namespace jw {

namespace {

// Pixels per half tile, so a whole tile is 8 wide and 10 high.
constexpr int kUnitWidth = 4;
constexpr int kUnitHeight = 5;
constexpr int kLayerShift = 2;
constexpr Colour kBackground{40, 70, 55};
constexpr Colour kCellBackground{55, 95, 75};
constexpr Colour kEdge{30, 30, 30};
constexpr Colour kLayerColours[] = {
    {200, 185, 150}, {220, 205, 165}, {235, 222, 185}, {245, 236, 205}, {255, 250, 230}};

}  // namespace

ContactSheet::ContactSheet(int columns, int rows)
    : image_(columns * CELL_WIDTH, rows * CELL_HEIGHT, kBackground) {}

void ContactSheet::Draw(int column, int row, const std::vector<SheetTile>& tiles) {
    const int cellLeft = column * CELL_WIDTH, cellTop = row * CELL_HEIGHT;
    image_.FillRectangle(cellLeft + 2, cellTop + 2, CELL_WIDTH - 4, CELL_HEIGHT - 4, kCellBackground);
    int maxRow = 0, maxColumn = 0;
    for (const SheetTile& tile : tiles) {
        maxRow = std::max(maxRow, tile.row);
        maxColumn = std::max(maxColumn, tile.column);
    }
    // The + 2 counts the full size of the last tile, which starts at maxColumn and covers two
    // units: a maxColumn of 22 gives 24 * 4 = 96 pixels.
    const int boardWidth = (maxColumn + 2) * kUnitWidth, boardHeight = (maxRow + 2) * kUnitHeight;
    // Higher layers move up and left, so the board starts 4 pixels further in. That is half of the
    // 8 pixels by which a tile at depth 4 moves, which keeps a board of five layers centred.
    const int left = cellLeft + (CELL_WIDTH - boardWidth) / 2 + kLayerShift * 2;
    const int top = cellTop + (CELL_HEIGHT - boardHeight) / 2 + kLayerShift * 2;
    std::vector<SheetTile> ordered = tiles;
    // Lower layers first; within a layer the rows nearer the top of the screen first, so nearer tiles
    // overlap them.
    std::sort(ordered.begin(), ordered.end(), [](const SheetTile& a, const SheetTile& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.row > b.row;
    });
    for (const SheetTile& tile : ordered) {
        const int x = left + tile.column * kUnitWidth - tile.depth * kLayerShift;
        // Image rows grow downwards while board rows grow upwards, hence maxRow - row: with a
        // maxRow of 12, row 0 lies 60 pixels below row 12.
        const int y = top + (maxRow - tile.row) * kUnitHeight - tile.depth * kLayerShift;
        // Depths above 4 share the lightest colour, as the table ends there.
        const Colour face = kLayerColours[std::min(tile.depth, 4)];
        // The dark block is drawn first and the face 1 pixel inside it, which leaves an outline
        // that separates tiles of the same colour.
        image_.FillRectangle(x, y, 2 * kUnitWidth, 2 * kUnitHeight, kEdge);
        image_.FillRectangle(x + 1, y + 1, 2 * kUnitWidth - 2, 2 * kUnitHeight - 2, face);
    }
}

}  // namespace jw
