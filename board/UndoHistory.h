#pragma once

#include <optional>
#include <vector>

#include "board/PairMatch.h"

namespace jw {

// `UndoMatches`: the pairs removed since the last deal, the most recent at index 0.
class UndoHistory {
  public:
    UndoHistory() { pairs_.reserve(kCapacity); }
    static constexpr int kCapacity = 500;

    void SaveMatchedPairs(int tile1, int tile2) { pairs_.push_back({tile1, tile2}); }
    bool Empty() const { return pairs_.empty(); }
    int Count() const { return static_cast<int>(pairs_.size()); }
    // Index 0 is the most recent pair.
    const PairMatch& At(int index) const { return pairs_[pairs_.size() - 1 - index]; }
    std::optional<PairMatch> TakeMostRecent();
    void Clear() { pairs_.clear(); }

  private:
    // Kept oldest first, so that the newest pair is added and taken at the end.
    std::vector<PairMatch> pairs_;
};

}  // namespace jw
