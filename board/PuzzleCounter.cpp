#include "board/PuzzleCounter.h"

#include "board/SettingsKeys.h"
#include "platform/SettingsStore.h"

namespace jw {

int AdvanceNextPuzzle(SettingsStore& settings) {
    int stored = settings.Get(setting::NextPuzzle);
    // Compared before adding, so that a stored value at the top of int cannot overflow.
    int next = stored >= kLastCountedPuzzle || stored + 1 < 0 ? 1 : stored + 1;
    settings.Set(setting::NextPuzzle, next);
    settings.Save();
    return next;
}

int ReadNextPuzzle(SettingsStore& settings) {
    const int stored = settings.Get(setting::NextPuzzle);
    if (stored >= 0 && stored <= kLastCountedPuzzle) return stored;
    settings.Set(setting::NextPuzzle, 1);
    settings.Save();
    return 1;
}

}  // namespace jw
