#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/PackedData.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoreRules.h"
#include "progress/ScoresCodec.h"

namespace {

// After the level check every chapter a reader may index is there, with every level, rated by its time.
bool HoldsEveryLevelRated(const jw::JadewellGameData& data) {
    if (data.GameData.size() < jw::JadewellGameData::NUM_CHAPTERS) return false;
    for (const jw::ChapterData& chapter : data.GameData) {
        if (chapter.ChapterLevels.size() < jw::ChapterData::NUM_LEVELS) return false;
        if (chapter.HorseshoeLevels.size() < jw::ChapterData::NUM_LEVELS) return false;
        for (int i = 0; i < jw::ChapterData::NUM_LEVELS; ++i) {
            const jw::LevelData& normal = chapter.ChapterLevels[i];
            const jw::LevelData& speed = chapter.HorseshoeLevels[i];
            if (normal.Time_Secs != 0 && normal.Stars != jw::StarsForTime(normal.Time_Secs, false))
                return false;
            if (speed.Time_Secs != 0 && speed.Stars != jw::StarsForTime(speed.Time_Secs, true)) return false;
        }
    }
    return true;
}

}  // namespace

// Any text read as the scores file: it either fails with an error the loader reports, or is JSON and gives a
// record set that holds every level and survives being written and read again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    jw::Log::Get().SetEcho(false);
    jw::Log::Get().Clear();
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    jw::JadewellGameData data;
    try {
        std::string json = jw::ScoresCodec::UnZip(text);
        if (json.empty()) return 0;
        data = jw::JadewellGameData::FromJson(json);
        // The records' own reader takes nothing that a general JSON parser refuses.
        if (!nlohmann::json::accept(json)) __builtin_trap();
    } catch (const std::exception&) {
        return 0;
    }
    const jw::PackedData noLayouts;
    data.CheckForNewLevels(jw::ShortestClears(noLayouts));
    if (!HoldsEveryLevelRated(data)) __builtin_trap();
    std::string written = jw::ScoresCodec::Zip(data.ToJson());
    if (jw::JadewellGameData::FromJson(jw::ScoresCodec::UnZip(written)) != data) __builtin_trap();
    return 0;
}
