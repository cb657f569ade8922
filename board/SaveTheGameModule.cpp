/*
 * Keeps the list of removed pairs in memory and rewrites the whole saved-game file from it,
 * together with the tiles and the running game's clock, hints and puzzle. Each write during play
 * first merges in the pairs the file lists, provided the file belongs to this game, and then
 * replaces the file. StartNewGame or ResumeSavedGame settles that ownership and should come before
 * the first write of a game. The functions for the resume dialog work on the file alone, whatever
 * the mode.
 */
#include "board/SaveTheGameModule.h"

#include <algorithm>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

namespace {

// Compares places only, not names, and Tile1 only with Tile1: the same pair with its tiles swapped
// does not match. With `eitherTile`, one shared place is enough.
bool AlreadyHeld(const std::vector<DTPair>& held, const DTPair& filePair, bool eitherTile) {
    return std::any_of(held.begin(), held.end(), [&](const DTPair& known) {
        bool first = SamePosition(known.Tile1, filePair.Tile1);
        bool second = SamePosition(known.Tile2, filePair.Tile2);
        return eitherTile ? first || second : first && second;
    });
}

void LogFilePath(const std::filesystem::path& path) {
    DebugLogOnce("GAME DATA FILE PATH: ==============> " + path.string());
}

}  // namespace

SaveTheGameModule::SaveTheGameModule(std::filesystem::path filename, RunningGameSource runningGame)
    : filename_(std::move(filename)), runningGame_(std::move(runningGame)) {}

bool SaveTheGameModule::Saving() const {
    const RunningGame running = runningGame_();
    return running.puzzle.mode == GameModes::normal && !running.speedPlay;
}

void SaveTheGameModule::StartNewGame() {
    deletedTiles_.clear();
    fileHoldsThisGame_ = false;
}

void SaveTheGameModule::ResumeSavedGame(std::vector<DTPair> deletedPairs) {
    deletedTiles_ = std::move(deletedPairs);
    fileHoldsThisGame_ = true;
}

void SaveTheGameModule::SaveTheGame(const std::optional<DTPair>& removed,
                                    const std::vector<DTile>& allPuzzleTiles) {
    if (!Saving()) return;
    // The new pair goes in before the merge. If a deal has emptied the memory and the file lists A
    // and B, removing C writes C, A, B.
    if (removed) deletedTiles_.push_back(*removed);
    MergeFilePairs(SameWhen::bothTilesMatch);
    WriteRecord(allPuzzleTiles);
}

void SaveTheGameModule::RemoveLastPair(const DTPair& pair, const std::vector<DTile>& allPuzzleTiles) {
    if (!Saving() || deletedTiles_.empty()) return;
    // The merge must come before the erase: the file still lists the pair being taken back, and
    // merging afterwards would add it again.
    MergeFilePairs(SameWhen::eitherTileMatches);
    auto taken = std::find_if(deletedTiles_.begin(), deletedTiles_.end(),
                              [&pair](const DTPair& known) { return SamePositions(known, pair); });
    if (taken != deletedTiles_.end()) deletedTiles_.erase(taken);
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
    std::optional<SavedPuzzleGameData> record = ParseSavedGame(*text);
    if (!record) SetUnreadableFileAside();
    return record;
}

void SaveTheGameModule::SetUnreadableFileAside() const {
    DebugLog("The saved game " + filename_.string() + " cannot be resumed; it is kept as " + SAVED_GAME_FILE +
             ".bad");
    // The file is emptied only once its content has been set aside, so a failed move does not lose
    // it.
    if (SetFileAside(filename_, ".bad")) WriteFileAtomically(filename_, "");
}

bool SaveTheGameModule::CheckIfSavedGameFileExist() const {
    auto text = ReadWholeFile(filename_);
    // A file with text counts only if it parses, and this check may itself set an unreadable file
    // aside.
    if (text) return !text->empty() && GetSavedData();
    WriteFileAtomically(filename_, "");
    LogFilePath(filename_);
    return false;
}

void SaveTheGameModule::ForgetSavedGame() const {
    if (EmptyExistingFile()) LogFilePath(filename_);
}

void SaveTheGameModule::MergeFilePairs(SameWhen rule) {
    if (!fileHoldsThisGame_) return;
    auto saved = GetSavedData();
    if (!saved) return;
    // Pairs added earlier in this loop count as held too, so a pair listed twice in the file is
    // taken once.
    for (const DTPair& filePair : saved->DeletedPairs)
        if (!AlreadyHeld(deletedTiles_, filePair, rule == SameWhen::eitherTileMatches))
            deletedTiles_.push_back(filePair);
}

void SaveTheGameModule::WriteRecord(const std::vector<DTile>& allPuzzleTiles) {
    RunningGame running = runningGame_();
    SavedPuzzleGameData record{running.puzzle.chapter, running.puzzle.level, running.timeSeconds,
                               running.hints,          allPuzzleTiles,       deletedTiles_};
    // Ownership changes only when the write succeeds; after a failed one, another game's record in
    // the file still stays out of later merges.
    if (WriteFileAtomically(filename_, SerializeSavedGame(record))) fileHoldsThisGame_ = true;
}

bool SaveTheGameModule::EmptyExistingFile() const {
    std::error_code ignored;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    if (!std::filesystem::exists(filename_, ignored)) return false;
    WriteFileAtomically(filename_, "");
    return true;
}

}  // namespace jw
