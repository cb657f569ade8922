#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Road.h"
#include "board/SavedGameData.h"

namespace jw {

// Keeps the saved-game file in step with a game in normal play: a record after every deal, removed pair and
// undo, and an empty file once the game is over. Tournament and speed-play games never touch the file.
class SaveTheGameModule {
  public:
    static inline const std::string SAVED_GAME_FILE = "savedgame.dat";

    // What a record takes from the running game besides the tiles: its clock and hints, and the puzzle it
    // plays (its chapter and level are recorded; only normal play is saved).
    struct RunningGame {
        bool speedPlay = false;
        int timeSeconds = 0;
        int hints = 0;
        PuzzleChoice puzzle;
    };
    using RunningGameSource = std::function<RunningGame()>;

    SaveTheGameModule(std::filesystem::path filename, RunningGameSource runningGame);

    const std::filesystem::path& filename() const { return filename_; }

    // The removed pairs of the running game known in memory. A deal empties them while the file still lists
    // the pairs removed before it, so every write of the same game merges the file's pairs back in.
    const std::vector<DTPair>& DeletedTiles() const { return deletedTiles_; }
    // A deal or the cleared board: the pairs in memory are forgotten, the file keeps its own.
    void ClearDeletedTiles() { deletedTiles_.clear(); }

    // A new game: its record starts without pairs. The file may still hold another game's record, whose
    // pairs are not merged in; from this game's first write on the file is its own.
    void StartNewGame();
    // A restored game: the file's pairs are this game's, and these are the ones known in memory.
    void ResumeSavedGame(std::vector<DTPair> deletedPairs);

    // A pair was removed (none when the tiles were not both given); the file's older pairs follow it.
    void SaveTheGame(const std::optional<DTPair>& removed, const std::vector<DTile>& allPuzzleTiles);
    // A pair was taken back.
    void RemoveLastPair(const DTPair& pair, const std::vector<DTile>& allPuzzleTiles);
    // The tiles were dealt again.
    void UpdateData(const std::vector<DTile>& allPuzzleTiles);
    // The game is over: the file is emptied, never removed, since an empty file means no saved game.
    void DeleteFile();
    // None when the file is missing, empty or unreadable. An unreadable file is set aside (as ".bad") and
    // replaced by an empty one, so it is neither offered again nor merged.
    std::optional<SavedPuzzleGameData> GetSavedData() const;

    // For the resume dialog, whatever the mode: a missing file is created empty (and its path logged); the
    // answer is whether the file holds a readable record.
    bool CheckIfSavedGameFileExist() const;
    // The player declined to resume: an existing file is emptied.
    void ForgetSavedGame() const;

  private:
    enum class SameWhen { bothTilesMatch, eitherTileMatches };

    bool Saving() const;
    void MergeFilePairs(SameWhen rule);
    void WriteRecord(const std::vector<DTile>& allPuzzleTiles);
    // Whether there was a file to empty.
    bool EmptyExistingFile() const;
    void SetUnreadableFileAside() const;

    std::filesystem::path filename_;
    RunningGameSource runningGame_;
    // Each module starts with none, so a new game screen never inherits the pairs of an earlier one.
    std::vector<DTPair> deletedTiles_;
    // Whether the file's pairs belong to the running game.
    bool fileHoldsThisGame_ = true;
};

}  // namespace jw
