#include "progress/LevelData.h"

#include "progress/RecordJson.h"

namespace jw {

void to_json(nlohmann::ordered_json& json, const LevelData& level) {
    json = nlohmann::ordered_json{{"LevelID", level.LevelID},
                                  {"ChapterID", level.ChapterID},
                                  {"Time_Secs", level.Time_Secs},
                                  {"Time_Time", level.Time_Time},
                                  {"Stars", level.Stars}};
}

void from_json(const nlohmann::ordered_json& json, LevelData& level) {
    ReadMember(json, "LevelID", level.LevelID);
    ReadMember(json, "ChapterID", level.ChapterID);
    ReadMember(json, "Time_Secs", level.Time_Secs);
    ReadMember(json, "Time_Time", level.Time_Time);
    ReadMember(json, "Stars", level.Stars);
}

}  // namespace jw
