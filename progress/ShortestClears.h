#pragma once

#include "platform/PackedData.h"

namespace jw {

// The level check's floor: a stored time below what a person can reach on a level cannot be a real clear,
// so it is no result. The floor grows with the tiles of the level's layout (ShortestClearSeconds); the same
// floor holds in speed play, whose fewer faces make pairs easier to spot but not quicker to tap.
class ShortestClears {
  public:
    // The layouts are read from this packed data, so a layout laid over the shipped one counts.
    explicit ShortestClears(const PackedData& packedData) : packedData_(&packedData) {}

    // Whether `seconds` (whole seconds, as stored) can be a clear of that level of that chapter; 0 or less
    // never is.
    bool IsReachable(int chapterId, int levelId, int seconds) const;

  private:
    int TileCount(int chapterId, int levelId) const;

    const PackedData* packedData_;
};

}  // namespace jw
