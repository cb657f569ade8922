#pragma once

#include <cstdint>
#include <vector>

#include "tools/layout-designer/LayoutDesigner.h"

namespace jw {

// Plays a shape as the game would: reads its file text with the game's reader, takes the first tiles of the
// standard tile set, deals them with the game's deal and has the exact solver decide every deal.
class DealJudge {
  public:
    static constexpr int DEALS = 50;
    // A smaller table of lost boards than the solver's own: a design run makes a solver per shape.
    static constexpr int LOG2_TABLE_ENTRIES = 18;

    DealVerdict operator()(const LayoutShape& shape, uint64_t seed) const;
};

}  // namespace jw
