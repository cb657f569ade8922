#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/PackedData.h"
#include "progress/JadewellGameData.h"
#include "progress/ShortestClears.h"

namespace jw {

// "convert.dat" in the data folder: the best result of every level, read whole and replaced whole.
class ScoresFile {
  public:
    static constexpr std::string_view SAVE_FILE = "convert.dat";
    // A file that cannot be read or decoded is moved to this name, so that the next write, which replaces
    // the file whole, does not destroy the only copy of the player's results.
    static constexpr std::string_view DAMAGED_SUFFIX = ".bad";

    enum class ReadOutcome { loaded, missing, empty, damaged };
    struct ReadResult {
        ReadOutcome outcome = ReadOutcome::missing;
        std::optional<JadewellGameData> data;  // level-checked, when loaded
    };

    explicit ScoresFile(const DataFolder& folder) : path_(folder.PathOf(SAVE_FILE)) {}

    const std::filesystem::path& Path() const { return path_; }
    // An empty or damaged file is logged here; a missing one is left for the caller to say. The records read
    // go through the level check with those floors.
    ReadResult Read(const ShortestClears& shortestClears) const;
    // Encoded, whatever form the file had; a failed write is logged and leaves the old file in place.
    bool Write(const JadewellGameData& data) const;

  private:
    ReadResult SetAside(std::string_view reason) const;

    std::filesystem::path path_;
};

}  // namespace jw
