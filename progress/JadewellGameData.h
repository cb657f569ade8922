#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/GameModes.h"
#include "progress/ChapterData.h"

namespace jw {

// The whole results store: element i holds chapter i + 1. Constructing one gives a new record set.
struct JadewellGameData {
    static constexpr int NUM_CHAPTERS = kChapterCount;

    JadewellGameData();

    std::vector<ChapterData> GameData;

    // The level check run after every read; it changes the records in memory only. The floors come from the
    // layouts of the levels the records belong to.
    void CheckForNewLevels(const ShortestClears& shortestClears);

    // The record of a level, or nullptr when the list does not hold it.
    LevelData* FindLevel(int chapterId, int levelId, bool speedPlay);

    // Compact JSON with the members in declared order.
    std::string ToJson() const;
    // Members are read by name: one that is absent keeps its default, an unknown one is skipped, one of the
    // wrong type throws, as does text that is not JSON.
    static JadewellGameData FromJson(std::string_view json);

    bool operator==(const JadewellGameData&) const = default;
};

}  // namespace jw
