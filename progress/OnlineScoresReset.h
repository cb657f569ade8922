#pragma once

namespace jw {

// The back-end half of a score reset: the player's total and six chapter statistics back to zero.
class OnlineScoresReset {
  public:
    virtual ~OnlineScoresReset() = default;
    virtual void ResetScoresMahjongAndChapter() = 0;
};

}  // namespace jw
