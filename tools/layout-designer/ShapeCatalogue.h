#pragma once

#include <string>
#include <vector>

#include "tools/layout-designer/Footprint.h"

namespace jw {

// A named base shape: an outline over the square from (-1, -1) to (1, 1) and the width-to-height ratio, in
// tiles, at which it looks right.
struct ShapeFamily {
    std::string name;
    std::string group;
    double aspect = 1.0;
    Footprint::Inside inside;
    // Smaller than this, in tiles, the outline no longer reads as its name.
    int minWidth = 4;
    int minHeight = 3;
};

// The base shapes the chapters are built from.
const std::vector<ShapeFamily>& ShapeCatalogue();

}  // namespace jw
