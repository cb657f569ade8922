#include "board/SaveTheGameModule.h"

#include <algorithm>

#include "board/GamePlay.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

namespace {

bool AlreadyHeld(const std::vector<DTPair>& held, const DTPair& filePair, bool eitherTile) {
    return std::any_of(held.begin(), held.end(), [&](const DTPair& known) {
        bool first = SamePosition(known.Tile1, filePair.Tile1);
        bool second = SamePosition(known.Tile2, filePair.Tile2);
        return eitherTile ? first || second : first && second;
    });
}

void LogFilePath(const std::filesystem::path& path) {
    DebugLog("GAME DATA FILE PATH: ==============> " + path.string());
}

}  // namespace

SaveTheGameModule::SaveTheGameModule(std::filesystem::path filename, RunningGameSource runningGame)
    : filename_(std::move(filename)), runningGame_(std::move(runningGame)) {}

bool SaveTheGameModule::Saving() const {
    return GamePlay::gameMode == GameModes::normal && !runningGame_().speedPlay;
}

void SaveTheGameModule::SaveTheGame(const std::optional<DTPair>& removed,
                                    const std::vector<DTile>& allPuzzleTiles) {
    if (!Saving()) return;
    if (removed) DeletedTiles.push_back(*removed);
    MergeFilePairs(SameWhen::bothTilesMatch);
    WriteRecord(allPuzzleTiles);
}

void SaveTheGameModule::RemoveLastPair(const DTPair& pair, const std::vector<DTile>& allPuzzleTiles) {
    if (!Saving() || DeletedTiles.empty()) return;
    MergeFilePairs(SameWhen::eitherTileMatches);
    auto taken = std::find_if(DeletedTiles.begin(), DeletedTiles.end(),
                              [&pair](const DTPair& known) { return SamePositions(known, pair); });
    if (taken != DeletedTiles.end()) DeletedTiles.erase(taken);
    WriteRecord(allPuzzleTiles);
}

void SaveTheGameModule::UpdateData(const std::vector<DTile>& allPuzzleTiles) {
    if (!Saving()) return;
    MergeFilePairs(SameWhen::eitherTileMatches);
    WriteRecord(allPuzzleTiles);
}

void SaveTheGameModule::DeleteFile() {
    if (Saving()) EmptyExistingFile();
}

std::optional<SavedPuzzleGameData> SaveTheGameModule::GetSavedData() const {
    auto text = ReadWholeFile(filename_);
    if (!text || text->empty()) return std::nullopt;
    return ParseSavedGame(*text);
}

bool SaveTheGameModule::CheckIfSavedGameFileExist() const {
    auto text = ReadWholeFile(filename_);
    if (text) return !text->empty();
    WriteFileAtomically(filename_, "");
    LogFilePath(filename_);
    return false;
}

void SaveTheGameModule::ForgetSavedGame() const {
    if (EmptyExistingFile()) LogFilePath(filename_);
}

void SaveTheGameModule::MergeFilePairs(SameWhen rule) {
    auto saved = GetSavedData();
    if (!saved) return;
    for (const DTPair& filePair : saved->DeletedPairs)
        if (!AlreadyHeld(DeletedTiles, filePair, rule == SameWhen::eitherTileMatches))
            DeletedTiles.push_back(filePair);
}

void SaveTheGameModule::WriteRecord(const std::vector<DTile>& allPuzzleTiles) {
    RunningGame running = runningGame_();
    SavedPuzzleGameData record{GamePlay::chapterSelected,
                               GamePlay::puzzleToPlay,
                               running.timeSeconds,
                               running.hints,
                               allPuzzleTiles,
                               DeletedTiles};
    WriteFileAtomically(filename_, SerializeSavedGame(record));
}

bool SaveTheGameModule::EmptyExistingFile() const {
    std::error_code ignored;
    if (!std::filesystem::exists(filename_, ignored)) return false;
    WriteFileAtomically(filename_, "");
    return true;
}

}  // namespace jw
