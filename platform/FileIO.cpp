#include "platform/FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser the data folder is held in memory and stored in the browser's IndexedDB by the page
// (tools/web/data-folder.js); a replaced file asks for the folder to be stored again.
EM_JS(void, StoreDataFolderInBrowser, (), {
    if (Module['jadewellPersistFiles']) Module['jadewellPersistFiles']();
});

// The page's answer when the folder could not be stored. The browser then still holds the files stored
// before, whole, and the game goes on with its newer ones in memory; the next replaced file tries again.
extern "C" EMSCRIPTEN_KEEPALIVE void JadewellBrowserStorageFailed(int quotaFull) {
    jw::DebugLog(quotaFull
                     ? "The browser's storage for this game is full: the latest changes are not stored, "
                       "the files stored before are kept"
                     : "The data folder could not be stored in the browser; the files stored before are "
                       "kept");
}
#endif

namespace jw {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

namespace {

// What a temporary file's name adds to the name of the file it replaces; six characters follow.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryUniquePart = 6;

bool SyncWithFsync(int descriptor) {
    return ::fsync(descriptor) == 0;
}

SyncStep& CurrentSyncStep() {
    static SyncStep step = SyncWithFsync;
    return step;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void LogWriteFailure(const fs::path& path, std::string_view reason) {
    DebugLog("Could not write " + path.string() + ": " + std::string(reason));
}

// A new, empty file of its own beside `path`; -1 with errno set when none can be made.
int CreateTemporaryBeside(const fs::path& path, std::string& name) {
    name = path.string() + std::string(kTemporaryMark) + std::string(kTemporaryUniquePart, 'X');
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return -1;
    name = pattern.data();
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // mkstemp makes the file readable by its owner only; the game's files have always been 0644.
    ::fchmod(fd, 0644);
    return fd;
}

// After the rename, the folder's entry must reach the disk too, or a power loss can bring the old file back.
void SyncFolderOf(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && CurrentSyncStep()(fd);
    if (!synced) DebugLog("Could not sync the folder of " + path.string() + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

// Where files live only in memory, the replaced file must still reach storage that lasts.
void AfterFolderChanged() {
#ifdef __EMSCRIPTEN__
    StoreDataFolderInBrowser();
#endif
}

}  // namespace

void SetSyncStep(SyncStep step) {
    CurrentSyncStep() = step ? std::move(step) : SyncStep(SyncWithFsync);
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) {
        std::string error;
        if (!MakeFolder(path.parent_path(), error)) {
            LogWriteFailure(path, error);
            return false;
        }
    }
    std::string temporary;
    int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0) {
        LogWriteFailure(path, std::strerror(errno));
        return false;
    }
    // Without the sync before the rename, a power loss can leave the new name on bytes that never reached
    // the disk.
    bool ok = WriteAll(fd, bytes) && CurrentSyncStep()(fd);
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        SyncFolderOf(path);
        AfterFolderChanged();
        return true;
    }
    LogWriteFailure(path, std::strerror(ok ? errno : savedErrno));
    ::unlink(temporary.c_str());
    return false;
}

void KeepOlderCopies(const fs::path& path, int copies) {
    auto copy = [&](int age) {
        fs::path name = path;
        if (age > 0) name += "." + std::to_string(age);
        return name;
    };
    std::error_code ignored;
    fs::remove(copy(copies), ignored);
    for (int age = copies; age > 0; --age) fs::rename(copy(age - 1), copy(age), ignored);
}

bool SetFileAside(const fs::path& path, std::string_view suffix) {
    fs::path aside = path;
    aside += suffix;
    KeepOlderCopies(aside, 2);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) DebugLog("Could not set aside " + path.string() + ": " + error.message());
    AfterFolderChanged();
    return !error;
}

bool MakeFolder(const fs::path& folder, std::string& error) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (!failure && fs::is_directory(folder, failure)) return true;
    error = failure ? failure.message() : "it is not a folder";
    return false;
}

void RemoveLeftoverTemporaryFiles(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        const size_t mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || mark == 0) continue;
        if (name.size() - mark - kTemporaryMark.size() != kTemporaryUniquePart) continue;
        if (!entry.is_regular_file(ignored)) continue;
        DebugLog("Removing " + entry.path().string() + ", left by a save that did not finish");
        fs::remove(entry.path(), ignored);
    }
}

FolderLock::FolderLock(const fs::path& folder) {
    const fs::path file = folder / LOCK_FILE;
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        reason_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        state_ = busy ? State::heldByAnother : State::unavailable;
        reason_ = busy ? "process " + ReadWholeFile(file).value_or("?")
                       : file.string() + ": " + std::strerror(errno);
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    state_ = State::held;
    const std::string id = std::to_string(::getpid());
    if (::ftruncate(descriptor_, 0) != 0 || !WriteAll(descriptor_, id))
        DebugLog("Could not note this process in " + file.string() + ": " + std::strerror(errno));
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace jw
