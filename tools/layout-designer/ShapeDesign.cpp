/*
 * Turns one set of design choices into a finished layout. Build lays the family's outline on a
 * grid, hollows and cuts it as asked, has Raise stack the layers, and mirrors the result last.
 * Describe writes the choices as one line of text that travels with the shape into its layout
 * file.
 */
#include "tools/layout-designer/ShapeDesign.h"

namespace jw {

namespace {

// The window is given in the outline's own -1..1 square: cropping right ends it at 0.5, keeping
// three quarters of the width, and cropping below ends it at 0.4, keeping seven tenths of the
// height.
Footprint::Window WindowFor(Crop crop) {
    switch (crop) {
        case Crop::Right: return {-1, -1, 0.5, 1};
        case Crop::Bottom: return {-1, -1, 1, 0.4};
        default: return {};
    }
}

// Gives for example "heart, mound 4, 12x9, rows of 5". The family name must stay first and be
// followed by a comma, as reading a shipped level back depends on it.
std::string Describe(const ShapeDesign& design) {
    std::string text = design.Family().name + ", " + NameOf(design.stacking);
    if (design.stacking != Stacking::Flat) {
        text += " " + std::to_string(design.maxLayers);
    }
    text += ", " + std::to_string(design.width) + "x" + std::to_string(design.height);
    if (design.staggered) {
        text += ", staggered";
    }
    if (design.hollowed) {
        text += ", hollowed";
    }
    if (design.rowCut > 0) {
        // rowCut counts one more than the longest piece, so a rowCut of 6 is written as rows of 5.
        text += ", rows of " + std::to_string(design.rowCut - 1);
    }
    if (design.crop == Crop::Right) {
        text += ", cropped right";
    } else if (design.crop == Crop::Bottom) {
        text += ", cropped below";
    }
    return text;
}

}  // namespace

LayoutShape ShapeDesign::Build() const {
    Footprint footprint(width, height, staggered, Family().inside, WindowFor(crop));
    // Hollowing and cutting must come before Raise, which takes both the tile places and the stack
    // heights from the footprint.
    if (hollowed) {
        footprint.Hollow(2);
    }
    if (rowCut > 0) {
        footprint.CutRows(rowCut);
    }
    const LayoutShape shape = Raise(footprint, stacking, maxLayers, Describe(*this));
    // Mirroring the raised shape turns its heights as well: steps that rise to the right then rise
    // to the left. Both mirrors together make a half turn.
    switch (orientation) {
        case Orientation::Mirrored: return shape.MirroredLeftRight();
        case Orientation::UpsideDown: return shape.MirroredTopBottom();
        case Orientation::Turned: return shape.MirroredLeftRight().MirroredTopBottom();
        default: return shape;
    }
}

}  // namespace jw
