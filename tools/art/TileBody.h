#pragma once

#include "tools/art/Painter.h"

#include <functional>

namespace jw::art {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double CenterX() const { return x + w / 2; }
    double CenterY() const { return y + h / 2; }
    // A point given in fractions of the box.
    double X(double fraction) const { return x + w * fraction; }
    double Y(double fraction) const { return y + h * fraction; }
};

// How a flat tile is built: an ivory (or painted) face on a body whose thickness shows to the lower right,
// the side the board's higher layers leave uncovered when they shift up and to the left.
struct TileLook {
    Color face;
    Color faceShade;  // the face's lower edge, for a slight curve
    Color layer;      // the thin band under the face
    Color body;       // the back of the tile
    Color bodyShade;
    Color outline;
    double thicknessX = 0;
    double thicknessY = 0;
    double radius = 0;
};

using FacePainter = std::function<void(cairo_t*, const Box& face)>;

// Draws the whole tile in a `width` x `height` picture and hands the face box to `paintFace`.
void DrawTile(cairo_t* cr, double width, double height, const TileLook& look, const FacePainter& paintFace);

}  // namespace jw::art
