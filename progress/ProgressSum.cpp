/*
 * Adds up stars and time points for one chapter, and over all chapters by summing the chapter
 * results.
 */
#include "progress/ProgressSum.h"

#include "progress/JadewellGameData.h"
#include "progress/ScoreRules.h"

namespace jw {

ProgressSum ChapterProgress(const JadewellGameData& scores, int chapterIndex, bool speedPlay) {
    // The level count is set before the index check, so a chapter absent from the store still
    // counts its levels in the total, with nothing earned.
    ProgressSum sum{0, 0, ChapterData::NUM_LEVELS};
    if (chapterIndex < 0 || chapterIndex >= static_cast<int>(scores.GameData.size())) return sum;
    const ChapterData& chapter = scores.GameData[chapterIndex];
    // With speed play on but no speed-play list, the normal results are summed instead.
    const bool useSpeedPlay = speedPlay && !chapter.HorseshoeLevels.empty();
    const std::vector<LevelData>& levels = useSpeedPlay ? chapter.HorseshoeLevels : chapter.ChapterLevels;
    for (size_t i = 0; i < levels.size() && i < static_cast<size_t>(ChapterData::NUM_LEVELS); ++i) {
        sum.stars += levels[i].Stars;
        // A time of 0 means no result, yet would rate the full 6000 points; a time of 250 gives
        // 6000 - 2500 = 3500.
        if (levels[i].Time_Secs > 0) sum.points += PointsForTime(levels[i].Time_Secs);
    }
    return sum;
}

ProgressSum TotalProgress(const JadewellGameData& scores, bool speedPlay) {
    ProgressSum total;
    for (int chapter = 0; chapter < JadewellGameData::NUM_CHAPTERS; ++chapter) {
        const ProgressSum sum = ChapterProgress(scores, chapter, speedPlay);
        total.stars += sum.stars;
        total.points += sum.points;
        total.levels += sum.levels;
    }
    return total;
}

}  // namespace jw
