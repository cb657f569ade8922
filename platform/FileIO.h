#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace jw {

// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces a file whole: the bytes go to a temporary file beside it, which is flushed and then renamed over
// the old one, so a crash or a full disk never leaves a half-written file. On failure the old file stays,
// the reason is logged, and false is returned.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Makes what was written through an open descriptor durable (fsync). Tests put their own step in to watch
// the order of a replace; an empty function puts fsync back.
using SyncStep = std::function<bool(int descriptor)>;
void SetSyncStep(SyncStep step);

// Moves a damaged file aside (to `path` + `suffix`, replacing an older one) so that it can be looked at
// later.
bool SetFileAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace jw
