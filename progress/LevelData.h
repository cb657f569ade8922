#pragma once

#include <string>

namespace jw {

// One level's best result. The members keep this order in the scores file.
struct LevelData {
    int LevelID = 0;
    int ChapterID = 0;
    int Time_Secs = 0;  // 0: no result
    std::string Time_Time;
    int Stars = 0;

    static LevelData Empty(int levelId, int chapterId) { return LevelData{levelId, chapterId, 0, "", 0}; }
    // Compact JSON with the members in declared order.
    void AppendJson(std::string& out) const;

    bool operator==(const LevelData&) const = default;
};

}  // namespace jw
