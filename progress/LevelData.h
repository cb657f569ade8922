#pragma once

#include <nlohmann/json.hpp>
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
    bool operator==(const LevelData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelData& level);
// Members are read by name; a missing one keeps its default, one of the wrong type throws.
void from_json(const nlohmann::ordered_json& json, LevelData& level);

}  // namespace jw
