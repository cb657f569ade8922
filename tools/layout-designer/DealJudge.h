#pragma once

#include <cstdint>
#include <vector>

#include "tools/layout-designer/LayoutDesigner.h"

namespace jw {

// Plays a shape as the game would: reads its file text with the game's reader, takes the first tiles of the
// standard tile set, deals them with the game's deal and asks the solver about every deal.
class DealJudge {
  public:
    static constexpr int DEALS = 50;
    // Boards the solver may look at per deal before the deal counts as lost.
    static constexpr uint64_t NODE_BUDGET = 20000;

    DealJudge();

    DealVerdict operator()(const LayoutShape& shape, uint64_t seed) const;

  private:
    std::vector<int> setNumbers_;
};

}  // namespace jw
