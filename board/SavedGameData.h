#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

// One placed tile as the saved game remembers it: its grid place (after the shift to 0) and its object name.
struct DTile {
    int Row = 0;
    int Colum = 0;
    int Depth = 0;
    std::string Name = "";
    friend bool operator==(const DTile&, const DTile&) = default;
};

// One removed pair: the tile selected first and the one touched second, where they lay when removed.
struct DTPair {
    DTile Tile1;
    DTile Tile2;
    friend bool operator==(const DTPair&, const DTPair&) = default;
};

// The whole saved game: which puzzle, how long it has been played, the hints used, every placed tile (shown
// or removed) in placing order and the pairs removed so far.
struct SavedPuzzleGameData {
    // Far more than a game can use: each press of the hint button counts one.
    static constexpr int kMostHints = 1000000;

    int ChapterID = 0;
    int LevelID = 0;
    int TimeSeconds = 0;
    int Hints = 0;
    std::vector<DTile> AllPuzzleTiles;
    std::vector<DTPair> DeletedPairs;
    friend bool operator==(const SavedPuzzleGameData&, const SavedPuzzleGameData&) = default;
};

// Compact JSON with the keys in declared order, as the saved-game file holds it.
std::string SerializeSavedGame(const SavedPuzzleGameData& record);

// A record from the file's text. Missing keys keep their defaults and unknown keys are ignored; text that is
// not a record (bad JSON, a value of the wrong type, a number outside the game's range: chapter 0 to 6,
// level 0 to 315, a time the clock can show, hints and grid places from 0) is no saved game, and the reason
// is logged.
std::optional<SavedPuzzleGameData> ParseSavedGame(std::string_view text);

// Pairs are told apart by where their tiles lay, never by name: a name may have been changed by speed play.
bool SamePosition(const DTile& first, const DTile& second);
bool SamePositions(const DTPair& first, const DTPair& second);

// A placed tile that a saved pair took away: same place, and the same name without regard to letter case.
bool IsRemovedTile(const DTile& placed, const DTile& removed);

// The removed pairs as the undo history of a restored game holds them: the file's last pair is the most
// recent, at the front, so undo takes pairs back from the end of the file towards its start.
std::vector<DTPair> UndoHistoryOf(const SavedPuzzleGameData& record);

}  // namespace jw
