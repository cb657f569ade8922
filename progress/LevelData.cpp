/*
 * Appends one record as a JSON object to the end of the caller's string, with the commas placed by
 * hand, so text already in it stays in front.
 */
#include "progress/LevelData.h"

#include "platform/codec/JsonText.h"

namespace jw {

void LevelData::AppendJson(std::string& out) const {
    out.push_back('{');
    AppendJsonMember(out, "LevelID", LevelID);
    out.push_back(',');
    AppendJsonMember(out, "ChapterID", ChapterID);
    out.push_back(',');
    AppendJsonMember(out, "Time_Secs", Time_Secs);
    out.push_back(',');
    AppendJsonMember(out, "Time_Time", Time_Time);
    out.push_back(',');
    AppendJsonMember(out, "Stars", Stars);
    out.push_back('}');
}

}  // namespace jw
