#include "platform/FileIO.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace jw {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

namespace {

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

}  // namespace

void SetSyncStep(SyncStep step) {
    CurrentSyncStep() = step ? std::move(step) : SyncStep(SyncWithFsync);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        DebugLog("Could not write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // Without the sync before the rename, a power loss can leave the new name on bytes that never reached
    // the disk.
    bool ok = WriteAll(fd, bytes) && CurrentSyncStep()(fd);
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    DebugLog("Could not write " + path.string() + ": " + std::strerror(ok ? errno : savedErrno));
    std::filesystem::remove(temporary, ignored);
    return false;
}

bool SetFileAside(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path aside = path;
    aside += std::string(suffix);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) DebugLog("Could not set aside " + path.string() + ": " + error.message());
    return !error;
}

}  // namespace jw
