#pragma once

#include "board/GameLook.h"
#include "board/GridPosition.h"
#include "board/PuzzleLayoutReader.h"

namespace jw {

// A point of the board: flat styles use x, y in the board rectangle's units (pixels at scale 1, y growing
// upward); the remastered style uses world units with y up and z along the rows.
struct BoardPoint {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// Spacings of a style and the wide-screen factors of the flat ones.
struct BoardSpacing {
    float colSpacing = 0.635f;
    float rowSpacing = 0.86f;
    float depthSpacing = 0.56f;
    float rowDepthSpacing = 20;
    float colDepthSpacing = 20;
    float extraColSpacing = 1;
    float extraRowSpacing = 1;
};

// A screen wider than 3:2 spreads the flat columns by 1.3 (and widens the flat tiles as much).
bool IsWideScreen(int screenWidth, int screenHeight);
void ApplyWideScreenFactors(BoardSpacing& spacing, int screenWidth, int screenHeight);
// The local scale a flat tile gives itself at start: (1.3, 1, 1) on a wide screen.
BoardPoint TileScaleFor(int screenWidth, int screenHeight);

// The spacings a new board of `style` uses; the remastered style keeps the layer shifts it had.
void SetStyleSpacing(BoardSpacing& spacing, Styles style);

// `localStartPosition`: the place of grid point (0, 0, 0), which centres the layout's extents.
BoardPoint BoardOrigin(Styles style, const BoardSpacing& spacing, const LayoutExtents& extents);
// Width and height of the flat board rectangle (`content`).
BoardPoint ContentSize(const BoardSpacing& spacing, const LayoutExtents& extents);

// Where a tile at `position` stands: a flat tile's anchored position, shifted left and up per layer, or a
// modelled tile's local position.
BoardPoint TilePlace(Styles style, const BoardSpacing& spacing, const BoardPoint& origin,
                     const GridPosition& position);

// The origin of the two-column layout of a small board of `tileCount` tiles; `maxTileRow` is the value the
// controller keeps for it (3 − ⌊1.5 × tileCount⌋).
int CenteredMaxTileRow(int tileCount);
BoardPoint CenteredOrigin(Styles style, const BoardSpacing& spacing, int tileCount);

// Drawing key of a flat tile: tiles with larger keys are drawn first, so nearer and higher tiles overlap
// them.
int sortValue(const GridPosition& position);

}  // namespace jw
