#pragma once

#include <string>
#include <vector>

#include "board/GameModes.h"
#include "progress/LevelData.h"
#include "progress/ShortestClears.h"

namespace jw {

// One chapter's results: element i of each list holds level i + 1.
struct ChapterData {
    static constexpr int NUM_LEVELS = kLevelsPerChapter;

    int ChapterID = 0;
    std::vector<LevelData> ChapterLevels;    // normal play
    std::vector<LevelData> HorseshoeLevels;  // speed play

    // A chapter as a new record set has it: every normal level without a result, no speed-play list yet.
    static ChapterData New(int chapterId);

    // Runs after every read: both lists get at least NUM_LEVELS records (longer ones are kept), and the first
    // NUM_LEVELS of each get the stars of their times. A time shorter than anyone can clear that level in
    // cannot be a real clear, so it is no result at all.
    void CheckForNewLevels(int chapterNumber, const ShortestClears& shortestClears);

    void AppendJson(std::string& out) const;

    bool operator==(const ChapterData&) const = default;
};

}  // namespace jw
