/*
 * Takes the newest removed pair off the history, or nothing when none is left.
 */
#include "board/UndoHistory.h"

namespace jw {

std::optional<PairMatch> UndoHistory::TakeMostRecent() {
    if (pairs_.empty()) return std::nullopt;
    PairMatch pair = pairs_.back();
    pairs_.pop_back();
    return pair;
}

}  // namespace jw
