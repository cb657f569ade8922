/*
 * Computes where tiles stand, without keeping state: screen and style give the spacings, the
 * layout's extents give the origin, and both together give each tile's point.
 * ApplyWideScreenFactors has to come before SetStyleSpacing, which multiplies the factors into the
 * flat spacings.
 */
#include "board/BoardPlacement.h"

namespace jw {

namespace {
constexpr float kWideColumnFactor = 1.3f;
}

bool IsWideScreen(int screenWidth, int screenHeight) {
    // The height test prevents a division by zero. Exactly 1.5 does not count as wide: 1500 by
    // 1000 is not, 1920 by 1080 is.
    return screenHeight > 0 && static_cast<double>(screenWidth) / screenHeight > 1.5;
}

void ApplyWideScreenFactors(BoardSpacing& spacing, int screenWidth, int screenHeight) {
    if (!IsWideScreen(screenWidth, screenHeight)) return;
    spacing.extraColSpacing = kWideColumnFactor;
    spacing.extraRowSpacing = 1;
}

BoardPoint TileScaleFor(int screenWidth, int screenHeight) {
    return {IsWideScreen(screenWidth, screenHeight) ? kWideColumnFactor : 1.0f, 1, 1};
}

void SetStyleSpacing(BoardSpacing& spacing, Styles style) {
    switch (style) {
        case Styles::classic:
            // Spacing is per grid step, half a tile; on a wide screen this gives 67 × 1.3 = 87.1.
            spacing.colSpacing = 67 * spacing.extraColSpacing;
            spacing.rowSpacing = 85 * spacing.extraRowSpacing;
            spacing.depthSpacing = 20;
            spacing.rowDepthSpacing = 20;
            spacing.colDepthSpacing = 17;
            break;
        case Styles::barnyard:
            spacing.colSpacing = 66 * spacing.extraColSpacing;
            spacing.rowSpacing = 86 * spacing.extraRowSpacing;
            spacing.depthSpacing = 20;
            spacing.rowDepthSpacing = 17;
            spacing.colDepthSpacing = 16;
            break;
        case Styles::remastered:
            spacing.colSpacing = 0.635f;
            spacing.rowSpacing = 0.86f;
            spacing.depthSpacing = 0.56f;
            break;
    }
}

BoardPoint BoardOrigin(Styles style, const BoardSpacing& spacing, const LayoutExtents& extents) {
    float columns = static_cast<float>(extents.maxTileColumn - extents.minTileColumn);
    float rows = static_cast<float>(extents.maxTileRow - extents.minTileRow);
    if (style == Styles::remastered) {
        return {-spacing.colSpacing * columns * 0.5f, 0,
                -spacing.rowSpacing * rows * 0.5f - 0.25f * spacing.rowSpacing};
    }
    // Classic at factor 1, spanning 10 columns and 4 rows: x = -335 + 33.5 = -301.5, y = -170 -
    // 21.25 = -191.25.
    return {-0.5f * spacing.colSpacing * columns + 0.5f * spacing.colSpacing,
            -0.5f * spacing.rowSpacing * rows - 0.25f * spacing.rowSpacing, 0};
}

BoardPoint ContentSize(const BoardSpacing& spacing, const LayoutExtents& extents) {
    // A span of 10 columns at 67 gives 13 × 67 = 871.
    return {(extents.maxTileColumn - extents.minTileColumn + 3) * spacing.colSpacing,
            (extents.maxTileRow - extents.minTileRow + 4) * spacing.rowSpacing, 0};
}

BoardPoint TilePlace(Styles style, const BoardSpacing& spacing, const BoardPoint& origin,
                     const GridPosition& position) {
    float r = static_cast<float>(position.row);
    float c = static_cast<float>(position.column);
    float d = static_cast<float>(position.depth);
    if (style == Styles::remastered) {
        return {origin.x + spacing.colSpacing * c, origin.y + spacing.depthSpacing * d,
                origin.z + spacing.rowSpacing * r};
    }
    // In the classic style a tile on layer 2 stands 34 further left and 40 higher than one on
    // layer 0.
    return {origin.x + spacing.colSpacing * c - spacing.colDepthSpacing * d,
            origin.y + spacing.rowSpacing * r + spacing.rowDepthSpacing * d, 0};
}

int CenteredMaxTileRow(int tileCount) {
    // The integer division rounds down: 4 tiles give -3, 5 tiles give 3 - 7 = -4.
    return 3 - (3 * tileCount) / 2;
}

BoardPoint CenteredOrigin(Styles style, const BoardSpacing& spacing, int tileCount) {
    float half = spacing.rowSpacing * static_cast<float>(CenteredMaxTileRow(tileCount)) * 0.5f;
    if (style == Styles::remastered) return {-1.5f * spacing.colSpacing, 0, half};
    return {-1.5f * spacing.colSpacing, half, 0};
}

int sortValue(const GridPosition& position) {
    // A layer weighs 1000, more than row and column differences within a board of ordinary size.
    // Row 4, column 6 gives 50097 on layer 0 and 49097 on layer 1, so the lower tile is drawn
    // first.
    return position.row - position.column - 1000 * position.depth + 50099;
}

}  // namespace jw
