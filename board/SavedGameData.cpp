/*
 * Converts a saved game to JSON text and back, and compares the tiles and pairs it holds. Writing
 * appends the text by hand in a fixed field order and uses the JSON library only to quote tile
 * names. Reading parses the text without exceptions and passes the fields through a RecordReader,
 * which checks type and range and remembers the first failure. One bad value therefore rejects the
 * whole record, while an absent field keeps its default. The key spellings on both sides must stay
 * the same, or a saved field would be silently skipped on reading.
 */
#include "board/SavedGameData.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "board/GameModes.h"
#include "board/GridPosition.h"
#include "platform/Log.h"

namespace jw {

namespace {

using Json = nlohmann::json;

// The key is written without escaping, so it must not contain quotes, backslashes or control
// characters.
void AppendKey(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

void AppendInt(std::string& out, std::string_view key, int value) {
    AppendKey(out, key);
    out += std::to_string(value);
}

void AppendTile(std::string& out, const DTile& tile) {
    out += '{';
    AppendInt(out, "Row", tile.Row);
    out += ',';
    AppendInt(out, "Colum", tile.Colum);
    out += ',';
    AppendInt(out, "Depth", tile.Depth);
    out += ',';
    AppendKey(out, "Name");
    // A name that is not valid UTF-8 is written with replacement characters rather than failing the save.
    out += Json(tile.Name).dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '}';
}

void AppendPair(std::string& out, const DTPair& pair) {
    out += '{';
    AppendKey(out, "Tile1");
    AppendTile(out, pair.Tile1);
    out += ',';
    AppendKey(out, "Tile2");
    AppendTile(out, pair.Tile2);
    out += '}';
}

// The comma goes before each item except the first, so an empty list becomes [] and no comma
// trails, which JSON does not allow.
template <typename Item, typename AppendItem>
void AppendList(std::string& out, std::string_view key, const std::vector<Item>& items,
                AppendItem appendItem) {
    AppendKey(out, key);
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        appendItem(out, items[i]);
    }
    out += ']';
}

// Reads the fields of a parsed record; the first value of the wrong form ends the reading with its reason.
class RecordReader {
  public:
    // An error text doubles as the failure flag, so a reason passed to Fail must not be empty.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // A value outside [least, most] is refused: the game does arithmetic on every one of them.
    void ReadInt(const Json& object, const char* key, int& field, int least, int most) {
        auto found = object.find(key);
        // A missing key is no error and leaves the field as it was. After a failure the readers do
        // nothing, which lets callers chain reads without checking each one.
        if (found == object.end() || Failed()) return;
        // The range is tested on the JSON number before it is narrowed to int, so a huge value
        // cannot wrap into the allowed range. A number written as 3.0 is refused, since the
        // library holds it as floating point.
        if (found->is_number_integer() && InRange(*found, least, most)) {
            field = found->get<int>();
            return;
        }
        Fail(std::string("\"") + key + "\" is not a whole number from " + std::to_string(least) + " to " +
             std::to_string(most));
    }

    void ReadString(const Json& object, const char* key, std::string& field) {
        auto found = object.find(key);
        if (found == object.end() || Failed()) return;
        if (found->is_string()) {
            field = found->get<std::string>();
            return;
        }
        Fail(std::string("\"") + key + "\" is not a text");
    }

    void ReadTile(const Json& object, const char* key, DTile& tile) {
        auto found = object.find(key);
        if (found == object.end() || Failed()) return;
        if (!RequireObject(*found, key)) return;
        ReadTileFields(*found, tile);
    }

    void ReadTileFields(const Json& object, DTile& tile) {
        ReadInt(object, "Row", tile.Row, 0, kGridCoordinateLimit);
        ReadInt(object, "Colum", tile.Colum, 0, kGridCoordinateLimit);
        ReadInt(object, "Depth", tile.Depth, 0, kGridCoordinateLimit);
        ReadString(object, "Name", tile.Name);
    }

    template <typename Item, typename ReadItem>
    void ReadList(const Json& object, const char* key, std::vector<Item>& items, ReadItem readItem) {
        auto found = object.find(key);
        if (found == object.end() || Failed()) return;
        if (!found->is_array()) {
            Fail(std::string("\"") + key + "\" is not a list");
            return;
        }
        items.reserve(found->size());
        for (const Json& element : *found) {
            if (!RequireObject(element, key)) return;
            // The item is appended with its defaults and filled in place. On a failure the
            // half-read item stays in the list, which is harmless only because ParseSavedGame then
            // drops the record.
            readItem(element, items.emplace_back());
            if (Failed()) return;
        }
    }

    bool RequireObject(const Json& value, const char* key) {
        if (value.is_object()) return true;
        Fail(std::string("\"") + key + "\" holds something that is not a record");
        return false;
    }

  private:
    static bool InRange(const Json& number, int least, int most) {
        // The library keeps non-negative integers as unsigned, and one above the int64_t range
        // would turn negative in the conversion below, so the upper bound is tested first. The
        // cast needs `most` to be 0 or more. A value of -1 skips this test and is refused by
        // `least`.
        if (number.is_number_unsigned() && number.get<uint64_t>() > static_cast<uint64_t>(most)) return false;
        auto value = number.get<int64_t>();
        return value >= least && value <= most;
    }

    void Fail(std::string reason) {
        // Later failures do not replace the first reason, so the log names the value that stopped
        // the reading.
        if (!Failed()) error_ = std::move(reason);
    }

    std::string error_;
};

// Always returns a record, possibly a partial one; the caller must ask the reader whether it
// failed before using it.
SavedPuzzleGameData ReadRecord(const Json& object, RecordReader& reader) {
    SavedPuzzleGameData record;
    // 0 is the record's default; a game resumed with it plays on but stores no result.
    reader.ReadInt(object, "ChapterID", record.ChapterID, 0, kChapterCount);
    reader.ReadInt(object, "LevelID", record.LevelID, 0, kLevelsPerChapter);
    reader.ReadInt(object, "TimeSeconds", record.TimeSeconds, 0, kLongestPlaySeconds);
    reader.ReadInt(object, "Hints", record.Hints, 0, SavedPuzzleGameData::kMostHints);
    reader.ReadList(object, "AllPuzzleTiles", record.AllPuzzleTiles,
                    [&reader](const Json& element, DTile& tile) { reader.ReadTileFields(element, tile); });
    reader.ReadList(object, "DeletedPairs", record.DeletedPairs,
                    [&reader](const Json& element, DTPair& pair) {
                        reader.ReadTile(element, "Tile1", pair.Tile1);
                        reader.ReadTile(element, "Tile2", pair.Tile2);
                    });
    return record;
}

void LogUnreadable(std::string_view reason) {
    DebugLog("SAVED GAME NOT READABLE: " + std::string(reason));
}

bool EqualIgnoringCase(std::string_view first, std::string_view second) {
    // Passing both ends makes texts of different lengths unequal. The casts are needed because
    // tolower is undefined for negative char values, which bytes outside ASCII can have.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string SerializeSavedGame(const SavedPuzzleGameData& record) {
    std::string out;
    // Only an estimate that saves reallocations; longer text still fits. A pair counts as two
    // tiles: 144 tiles and 10 pairs reserve 64 + 56 * 164 = 9248 characters.
    out.reserve(64 + 56 * (record.AllPuzzleTiles.size() + 2 * record.DeletedPairs.size()));
    out += '{';
    AppendInt(out, "ChapterID", record.ChapterID);
    out += ',';
    AppendInt(out, "LevelID", record.LevelID);
    out += ',';
    AppendInt(out, "TimeSeconds", record.TimeSeconds);
    out += ',';
    AppendInt(out, "Hints", record.Hints);
    out += ',';
    AppendList(out, "AllPuzzleTiles", record.AllPuzzleTiles, AppendTile);
    out += ',';
    AppendList(out, "DeletedPairs", record.DeletedPairs, AppendPair);
    out += '}';
    return out;
}

std::optional<SavedPuzzleGameData> ParseSavedGame(std::string_view text) {
    // With exceptions switched off, malformed text, including an empty one, comes back as a
    // discarded value.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        LogUnreadable("the text is not JSON");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        LogUnreadable("the text is not a record");
        return std::nullopt;
    }
    RecordReader reader;
    SavedPuzzleGameData record = ReadRecord(parsed, reader);
    if (reader.Failed()) {
        LogUnreadable(reader.Error());
        return std::nullopt;
    }
    return record;
}

bool SamePosition(const DTile& first, const DTile& second) {
    return first.Row == second.Row && first.Colum == second.Colum && first.Depth == second.Depth;
}

// The order within the pair matters: the same two places with Tile1 and Tile2 exchanged are not
// equal.
bool SamePositions(const DTPair& first, const DTPair& second) {
    return SamePosition(first.Tile1, second.Tile1) && SamePosition(first.Tile2, second.Tile2);
}

// The place alone does not decide: a tile with another name at the same place is not the removed
// one.
bool IsRemovedTile(const DTile& placed, const DTile& removed) {
    return SamePosition(placed, removed) && EqualIgnoringCase(placed.Name, removed.Name);
}

// Reverses the record's list, so pairs stored as A, B, C come back as C, B, A, with the last one
// listed first.
std::vector<DTPair> UndoHistoryOf(const SavedPuzzleGameData& record) {
    return {record.DeletedPairs.rbegin(), record.DeletedPairs.rend()};
}

}  // namespace jw
