#pragma once

#include <string>

#include "tools/layout-designer/LayoutShape.h"
#include "tools/layout-designer/ShapeCatalogue.h"
#include "tools/layout-designer/Stacking.h"

namespace jw {

enum class Crop { None, Right, Bottom };
enum class Orientation { AsDrawn, Mirrored, UpsideDown, Turned };

// Everything that turns a base shape into one layout: size, brick rows, a hollow middle, cut rows, a cut
// edge, how it is raised and which way round it lies.
struct ShapeDesign {
    int familyIndex = 0;
    int width = 0;
    int height = 0;
    bool staggered = false;
    bool hollowed = false;
    // 0 for whole rows, else rows cut into pieces of at most rowCut - 1 tiles.
    int rowCut = 0;
    Crop crop = Crop::None;
    Stacking stacking = Stacking::Flat;
    int maxLayers = 1;
    Orientation orientation = Orientation::AsDrawn;

    const ShapeFamily& Family() const { return ShapeCatalogue()[familyIndex]; }
    LayoutShape Build() const;
};

}  // namespace jw
