#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/SavedGameData.h"
#include "platform/Log.h"

// Any text read as the saved-game file: no crash, and a record it gives is written and read back unchanged,
// with an undo history as long as its list of removed pairs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jw::Log::Get().SetEcho(false);
    jw::Log::Get().Clear();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = jw::ParseSavedGame(text);
    if (!record) return 0;
    if (jw::ParseSavedGame(jw::SerializeSavedGame(*record)) != record) __builtin_trap();
    if (jw::UndoHistoryOf(*record).size() != record->DeletedPairs.size()) __builtin_trap();
    for (const jw::DTPair& pair : record->DeletedPairs)
        if (!jw::IsRemovedTile(pair.Tile1, pair.Tile1)) __builtin_trap();
    return 0;
}
