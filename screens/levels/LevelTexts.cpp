/*
 * Turns a level's stored seconds into the text shown for it, as a time or as points, and looks up
 * the result that a level screen shows.
 */
#include "screens/levels/LevelTexts.h"

#include "progress/JadewellGameData.h"
#include "progress/ScoreRules.h"

namespace jw {

// Whole hours drop out of the minutes: 65 s reads "1:05", but 3600 s reads "0:00".
std::string LevelTimeText(int seconds) {
    if (seconds <= 0) return "";
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The check comes before the choice of display, so PointsForTime is not asked about a time of zero
// or less.
std::string LevelScoreText(const LevelData& level, bool showingTimes) {
    if (level.Time_Secs <= 0) return "";
    return showingTimes ? LevelTimeText(level.Time_Secs) : std::to_string(PointsForTime(level.Time_Secs));
}

const LevelData* ShownLevel(JadewellGameData& scores, int chapter, int level, bool speedPlay) {
    return scores.FindLevel(chapter, level, speedPlay);
}

}  // namespace jw
