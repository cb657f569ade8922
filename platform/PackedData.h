#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

// The data packed with the game: a stack of folders, the first holding a file wins. Tests and the headless
// driver lay their own folders over the shipped ones (`--pack-dir`).
class PackedData {
  public:
    void AddRootFront(const std::filesystem::path& root);
    void AddRootBack(const std::filesystem::path& root);
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // `relativePath` with its extension, such as "PuzzleLayouts/1-1.txt".
    std::optional<std::filesystem::path> Find(std::string_view relativePath) const;
    std::optional<std::string> ReadText(std::string_view relativePath) const;
    std::optional<std::string> ReadBytes(std::string_view relativePath) const {
        return ReadText(relativePath);
    }
    bool Exists(std::string_view relativePath) const { return Find(relativePath).has_value(); }

    // A resource named by its path without extension, such as "Audio/click 1" or "Localization/en/Default".
    // An exact file of that name counts too.
    std::optional<std::filesystem::path> FindResource(std::string_view pathWithoutExtension) const;
    std::optional<std::string> ReadResource(std::string_view pathWithoutExtension) const;

  private:
    std::vector<std::filesystem::path> roots_;
};

// The persistent, per-user data folder (saved game, scores, settings, log).
class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root = DefaultPath());
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PathOf(std::string_view fileName) const { return root_ / std::string(fileName); }
    // The platform's default: $XDG_DATA_HOME/jadewell, else ~/.local/share/jadewell.
    static std::filesystem::path DefaultPath();

  private:
    std::filesystem::path root_;
};

}  // namespace jw
