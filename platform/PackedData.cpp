/*
 * Resolves names of packed files against an ordered list of folders, and sets up the per-user data
 * folder. Both read methods go through a finder first, so the rules on folder order and refused
 * paths live in Find and FindResource. No lookup is cached: each one asks the file system again
 * and sees files that were added since.
 */
#include "platform/PackedData.h"

#include <cstdlib>

#include "platform/FileIO.h"

namespace jw {

namespace fs = std::filesystem;

void PackedData::AddRootFront(const fs::path& root) {
    roots_.insert(roots_.begin(), root);
}

void PackedData::AddRootBack(const fs::path& root) {
    roots_.push_back(root);
}

std::optional<fs::path> PackedData::Find(std::string_view relativePath) const {
    fs::path relative{std::string(relativePath)};
    // Packed paths never climb out of their folder.
    if (relative.is_absolute()) return std::nullopt;
    // Even "a/../b", which would stay inside the root, is refused.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ignored;
    for (const auto& root : roots_) {
        fs::path candidate = root / relative;
        // An error, such as a missing root, counts as not found and the search goes on.
        if (fs::is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> PackedData::ReadText(std::string_view relativePath) const {
    auto path = Find(relativePath);
    if (!path) return std::nullopt;
    return ReadWholeFile(*path);
}

std::optional<fs::path> PackedData::FindResource(std::string_view pathWithoutExtension) const {
    // An exact name in the last root beats a name with an extension in the first.
    if (auto exact = Find(pathWithoutExtension)) return exact;
    fs::path relative{std::string(pathWithoutExtension)};
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ignored;
    const std::string stem = relative.filename().string();
    for (const auto& root : roots_) {
        fs::path folder = (root / relative).parent_path();
        if (!fs::is_directory(folder, ignored)) continue;
        // Deterministic choice when several extensions exist: the first in name order.
        std::optional<fs::path> best;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            if (!entry.is_regular_file(ignored)) continue;
            const fs::path& candidate = entry.path();
            // stem() drops just the last extension: "1-1.meta.txt" has the stem "1-1.meta" and
            // does not answer to "1-1".
            if (candidate.stem().string() != stem || !candidate.has_extension()) continue;
            if (!best || candidate < *best) best = candidate;
        }
        // Root order outranks name order: once a folder has a match, later roots are not searched.
        if (best) return best;
    }
    return std::nullopt;
}

std::optional<std::string> PackedData::ReadResource(std::string_view pathWithoutExtension) const {
    auto path = FindResource(pathWithoutExtension);
    if (!path) return std::nullopt;
    return ReadWholeFile(*path);
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ignored;
    fs::create_directories(root_, ignored);
}

fs::path DataFolder::DefaultPath() {
    // A variable set to an empty text counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "jadewell";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/jadewell";
    return fs::temp_directory_path() / "jadewell";
}

}  // namespace jw
