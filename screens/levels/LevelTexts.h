#pragma once

#include <string>

namespace jw {

struct JadewellGameData;
struct LevelData;

// Levels are listed 21 to a page on 15 pages: level L is on page (L - 1) div 21 + 1.
constexpr int kLevelsPerPage = 21;
constexpr int kLevelPages = 15;
constexpr int PageOfLevel(int level) {
    return (level - 1) / kLevelsPerPage + 1;
}

// A level button's time: minutes of the hour, ":" and two-digit seconds (3725 s reads 2:05); empty for no
// time.
std::string LevelTimeText(int seconds);
// What a level text shows of a result: its time or its points, nothing for a level never cleared.
std::string LevelScoreText(const LevelData& level, bool showingTimes);

// The results list a level screen shows: speed play's when it is on, else normal play's.
const LevelData* ShownLevel(JadewellGameData& scores, int chapter, int level, bool speedPlay);

}  // namespace jw
