/*
 * Builds one chapter's results, repairs them after a read and writes them as JSON. A new chapter
 * gets only its normal list; the level check first fills both lists to full length and then rates
 * them, and that order matters because rating indexes every level up to NUM_LEVELS without a size
 * test.
 */
#include "progress/ChapterData.h"

#include <algorithm>
#include <string_view>

#include "platform/Log.h"
#include "platform/codec/JsonText.h"
#include "progress/ScoreRules.h"

namespace jw {

namespace {

void FillUpToAllLevels(std::vector<LevelData>& levels, int chapterNumber, std::string_view logLine) {
    if (levels.size() == ChapterData::NUM_LEVELS) return;
    DebugLogOnce(logLine);
    // Continues the numbering from the records present: a list of 300 gets level 301 first. A
    // longer list makes the loop end at once, so nothing is cut.
    for (int levelId = static_cast<int>(levels.size()) + 1; levelId <= ChapterData::NUM_LEVELS; ++levelId)
        levels.push_back(LevelData::Empty(levelId, chapterNumber));
}

void RateLevels(std::vector<LevelData>& levels, int chapterNumber, const ShortestClears& shortestClears,
                bool speedPlay) {
    for (int i = 0; i < ChapterData::NUM_LEVELS; ++i) {
        LevelData& level = levels[i];
        // The record at position i is level i + 1's, whatever LevelID it stores: readers find it there.
        if (!shortestClears.IsReachable(chapterNumber, i + 1, level.Time_Secs)) {
            level.Time_Secs = 0;
            level.Stars = 0;
        } else {
            // Stars are worked out again from the time, so whatever number was stored is
            // overwritten.
            level.Stars = StarsForTime(level.Time_Secs, speedPlay);
        }
    }
}

}  // namespace

ChapterData ChapterData::New(int chapterId) {
    ChapterData chapter;
    chapter.ChapterID = chapterId;
    chapter.ChapterLevels.reserve(NUM_LEVELS);
    for (int levelId = 1; levelId <= NUM_LEVELS; ++levelId)
        chapter.ChapterLevels.push_back(LevelData::Empty(levelId, chapterId));
    return chapter;
}

// The flag passed to the rating picks the star rule: false for the normal list, true for the
// speed-play one.
void ChapterData::CheckForNewLevels(int chapterNumber, const ShortestClears& shortestClears) {
    FillUpToAllLevels(ChapterLevels, chapterNumber, "Adding new levels to data");
    FillUpToAllLevels(HorseshoeLevels, chapterNumber, "Adding new horseshoe levels to data");
    RateLevels(ChapterLevels, chapterNumber, shortestClears, false);
    RateLevels(HorseshoeLevels, chapterNumber, shortestClears, true);
}

void ChapterData::AppendJson(std::string& out) const {
    auto appendLevel = [](std::string& text, const LevelData& level) { level.AppendJson(text); };
    out.push_back('{');
    AppendJsonMember(out, "ChapterID", ChapterID);
    // The separating comma is part of the literal here, so a member added later has to bring its
    // own.
    out += ",\"ChapterLevels\":";
    AppendJsonArray(out, ChapterLevels, appendLevel);
    out += ",\"HorseshoeLevels\":";
    AppendJsonArray(out, HorseshoeLevels, appendLevel);
    out.push_back('}');
}

}  // namespace jw
