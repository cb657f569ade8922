#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace jw {

// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces a file whole: the bytes go to a temporary file of its own beside it (so two writers never share
// one), which is synced and then renamed over the old one, and the folder is synced after the rename. A
// crash, a power loss or a full disk therefore never leaves a half-written file. On failure the old file
// stays, the reason is logged, and false is returned.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Makes what was written through an open descriptor (a file, or a folder after a rename) durable: fsync.
// Tests put their own step in to watch the order of a replace; an empty function puts fsync back.
using SyncStep = std::function<bool(int descriptor)>;
void SetSyncStep(SyncStep step);

// Moves `path` to `path`.1, and each older copy one number on, up to `path`.`copies`; the oldest beyond
// those goes. Missing copies are skipped.
void KeepOlderCopies(const std::filesystem::path& path, int copies);

// Moves a damaged file aside to `path` + `suffix` so that it can be looked at later. Earlier copies move on
// to `suffix`.1 and `suffix`.2; the oldest beyond those goes.
bool SetFileAside(const std::filesystem::path& path, std::string_view suffix);

// Makes a folder and its parents; false, with the system's reason in `error`, when that fails.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);

// Removes the temporary files that a writer killed mid-save left in `folder`. Only safe while no other
// process writes there (with the data folder's lock held).
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

// Holds a folder for this process, so that a second copy of the game cannot write the same files. The lock
// goes with the process however it ends, a crash or a kill included.
class FolderLock {
  public:
    enum class State { held, heldByAnother, unavailable };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is not held: the other process's id, or the system's reason.
    const std::string& reason() const { return reason_; }

    static inline const std::string LOCK_FILE = "jadewell.lock";

  private:
    int descriptor_ = -1;
    State state_ = State::unavailable;
    std::string reason_;
};

}  // namespace jw
