#pragma once

#include "tools/art/Painter.h"

namespace jw::art {

// Small nature drawings shared by the tiles, the backgrounds and the particle sprites. Sizes are radii or
// lengths in drawing units; angles in radians, 0 pointing right.
void DrawBlossom(cairo_t* cr, double cx, double cy, double radius, Color petals, Color heart,
                 double turn = 0);
void DrawLeaf(cairo_t* cr, double x, double y, double length, double width, double angle, Color fill);
void DrawPetalRing(cairo_t* cr, double cx, double cy, double length, double width, int count, Color fill,
                   double turn = 0);
void DrawMapleLeaf(cairo_t* cr, double cx, double cy, double size, double angle, Color fill);
void DrawSnowflake(cairo_t* cr, double cx, double cy, double radius, Color color, double lineWidth);
void DrawSun(cairo_t* cr, double cx, double cy, double radius, Color core, Color rays);
void DrawBambooStalk(cairo_t* cr, double x, double top, double bottom, double width, Color fill);
void DrawPine(cairo_t* cr, double cx, double baseY, double height, Color fill, Color snow);
void DrawCloud(cairo_t* cr, double cx, double cy, double size, Color fill);

}  // namespace jw::art
