/*
 * Paints one tile from back to front: first the body, then the shaded face with its rim, then
 * whatever the caller's painter adds. DrawTile computes the face box once and passes it to all
 * three steps, so they line up. The order matters, because the face has to cover the upper left
 * part of the body.
 */
#include "tools/art/TileBody.h"

namespace jw::art {

namespace {

void DrawBody(cairo_t* cr, const Box& face, const TileLook& look) {
    // The body is the face's outline swept towards the lower right; the back colour shows on its far half.
    const int steps = 24;
    // Runs from the far end to the near one, so nearer copies cover farther ones and only a thin
    // sliver of each stays visible.
    for (int i = steps; i >= 0; --i) {
        const double t = double(i) / steps;
        // With 24 steps, i = 10 gives t = 0.417 and the layer colour; i = 11 gives 0.458 and
        // starts the body blend, whose fraction reaches 1 at i = 24.
        const Color band = t > 0.45 ? Mix(look.body, look.bodyShade, (t - 0.45) / 0.55) : look.layer;
        RoundedRect(cr, face.x + look.thicknessX * t, face.y + look.thicknessY * t, face.w, face.h,
                    look.radius);
        SetColor(cr, band);
        cairo_fill(cr);
    }
    RoundedRect(cr, face.x + look.thicknessX, face.y + look.thicknessY, face.w, face.h, look.radius);
    SetColor(cr, look.outline);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void DrawFace(cairo_t* cr, const Box& face, const TileLook& look) {
    cairo_pattern_t* shade =
        cairo_pattern_create_linear(face.x, face.y, face.x + face.w * 0.4, face.y + face.h);
    cairo_pattern_add_color_stop_rgba(shade, 0, look.face.r, look.face.g, look.face.b, 1);
    cairo_pattern_add_color_stop_rgba(shade, 0.7, look.face.r, look.face.g, look.face.b, 1);
    cairo_pattern_add_color_stop_rgba(shade, 1, look.faceShade.r, look.faceShade.g, look.faceShade.b, 1);
    RoundedRect(cr, face.x, face.y, face.w, face.h, look.radius);
    cairo_set_source(cr, shade);
    // Keeps the path, so the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern; this drops ours.
    cairo_pattern_destroy(shade);
    SetColor(cr, look.outline);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // A light rim along the upper left edge lifts the face off the body.
    RoundedRect(cr, face.x + 1.2, face.y + 1.2, face.w - 2.4, face.h - 2.4, look.radius - 1);
    SetColor(cr, Lighter(look.face, 0.6));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

}  // namespace

void DrawTile(cairo_t* cr, double width, double height, const TileLook& look, const FacePainter& paintFace) {
    // The margins leave room for the outlines: width 100 with thickness 8 gives a face 90.8 wide,
    // and the body ends at 0.6 + 90.8 + 8 = 99.4.
    const Box face{0.6, 0.6, width - look.thicknessX - 1.2, height - look.thicknessY - 1.2};
    DrawBody(cr, face, look);
    DrawFace(cr, face, look);
    // The save and restore pair confines the clip, and any state the painter changes, to this
    // call.
    cairo_save(cr);
    RoundedRect(cr, face.x, face.y, face.w, face.h, look.radius);
    cairo_clip(cr);
    paintFace(cr, face);
    cairo_restore(cr);
}

}  // namespace jw::art
