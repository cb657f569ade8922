#pragma once

#include <string>

#include "tools/layout-designer/Footprint.h"
#include "tools/layout-designer/LayoutShape.h"

namespace jw {

// How the layers above a footprint are raised.
enum class Stacking { Flat, Mound, Mesa, Walls, Pillars, Ridge, Steps, Cone, Terraces };

inline constexpr Stacking kAllStackings[] = {Stacking::Flat,  Stacking::Mound,   Stacking::Mesa,
                                             Stacking::Walls, Stacking::Pillars, Stacking::Ridge,
                                             Stacking::Steps, Stacking::Cone,    Stacking::Terraces};

const char* NameOf(Stacking stacking);

// Raises `footprint` to at most `maxLayers` layers. Straight stacks put each tile right above the one below;
// terraces put each upper tile on the middle of four below, half a tile in.
LayoutShape Raise(const Footprint& footprint, Stacking stacking, int maxLayers,
                  const std::string& description);

}  // namespace jw
