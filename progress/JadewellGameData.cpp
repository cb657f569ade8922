/*
 * Holds the results of all chapters, repairs them, finds single levels and converts the whole set
 * to and from JSON. Chapters and levels are numbered from 1 and found by position, so element 0 is
 * number 1; the level check keeps that true by appending what is lacking at the end.
 */
#include "progress/JadewellGameData.h"

#include "platform/Log.h"
#include "platform/codec/JsonText.h"
#include "progress/ScoresJsonReader.h"

namespace jw {

JadewellGameData::JadewellGameData() {
    GameData.reserve(NUM_CHAPTERS);
    for (int chapterId = 1; chapterId <= NUM_CHAPTERS; ++chapterId)
        GameData.push_back(ChapterData::New(chapterId));
}

void JadewellGameData::CheckForNewLevels(const ShortestClears& shortestClears) {
    // Every reader indexes all six chapters, so a file that lost some must not leave them missing.
    if (GameData.size() < NUM_CHAPTERS) {
        DebugLog("Adding new chapters to data");
        for (int chapterId = static_cast<int>(GameData.size()) + 1; chapterId <= NUM_CHAPTERS; ++chapterId)
            GameData.push_back(ChapterData::New(chapterId));
    }
    // Goes by the actual size, so chapters beyond NUM_CHAPTERS are checked as well, each under its
    // position rather than its stored ChapterID.
    for (size_t i = 0; i < GameData.size(); ++i)
        GameData[i].CheckForNewLevels(static_cast<int>(i) + 1, shortestClears);
}

// Null for a number out of range. The pointer leads into the list itself, so it holds only until
// that list grows or is replaced.
LevelData* JadewellGameData::FindLevel(int chapterId, int levelId, bool speedPlay) {
    if (chapterId < 1 || chapterId > static_cast<int>(GameData.size())) return nullptr;
    std::vector<LevelData>& levels =
        speedPlay ? GameData[chapterId - 1].HorseshoeLevels : GameData[chapterId - 1].ChapterLevels;
    if (levelId < 1 || levelId > static_cast<int>(levels.size())) return nullptr;
    return &levels[levelId - 1];
}

std::string JadewellGameData::ToJson() const {
    // About 75 bytes a level.
    std::string out;
    // The final 2 stands for the normal and speed-play lists: 80 * 6 * 315 * 2 = 302400 bytes.
    out.reserve(80 * NUM_CHAPTERS * ChapterData::NUM_LEVELS * 2);
    out += "{\"GameData\":";
    AppendJsonArray(out, GameData,
                    [](std::string& text, const ChapterData& chapter) { chapter.AppendJson(text); });
    out.push_back('}');
    return out;
}

JadewellGameData JadewellGameData::FromJson(std::string_view json) {
    return ScoresJsonReader::Read(json);
}

}  // namespace jw
