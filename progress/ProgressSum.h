#pragma once

#include <cstdint>

namespace jw {

struct JadewellGameData;

// Stars and points summed over some levels' results, out of `levels` levels.
struct ProgressSum {
    int64_t stars = 0;
    int64_t points = 0;
    int levels = 0;
};
// One chapter's sum (index 0 to 5): speed play's results when speed play is on and the chapter has them.
ProgressSum ChapterProgress(const JadewellGameData& scores, int chapterIndex, bool speedPlay);
ProgressSum TotalProgress(const JadewellGameData& scores, bool speedPlay);

}  // namespace jw
