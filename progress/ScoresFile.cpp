/*
 * Reads and writes the record set as a whole and sorts each read into loaded, missing, empty or
 * damaged. Decoding, parsing and the level check share one try block, so an exception from any of
 * them sets the file aside.
 */
#include "progress/ScoresFile.h"

#include <exception>
#include <string>
#include <system_error>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "progress/ScoresCodec.h"

namespace jw {

ScoresFile::ReadResult ScoresFile::Read(const ShortestClears& shortestClears) const {
    std::error_code ignored;
    // This form does not throw; an error during the look-up gives false and so counts as missing.
    if (!std::filesystem::exists(path_, ignored)) return {ReadOutcome::missing, std::nullopt};
    std::optional<std::string> text = ReadWholeFile(path_);
    if (!text) return SetAside("the file cannot be read");
    try {
        std::string json = ScoresCodec::UnZip(*text);
        if (json.empty()) {
            DebugLog("ERROR LOADING FILE: unzippedString is empty!");
            // Not set aside, as there is no text to keep.
            return {ReadOutcome::empty, std::nullopt};
        }
        JadewellGameData data = JadewellGameData::FromJson(json);
        data.CheckForNewLevels(shortestClears);
        return {ReadOutcome::loaded, std::move(data)};
    } catch (const std::exception& error) {
        return SetAside(error.what());
    }
}

ScoresFile::ReadResult ScoresFile::SetAside(std::string_view reason) const {
    DebugLog("ERROR LOADING FILE: " + path_.string() + ": " + std::string(reason));
    // The new name is logged only if the move succeeded; the outcome is damaged either way.
    if (SetFileAside(path_, DAMAGED_SUFFIX))
        DebugLog("The damaged scores file is kept as " + path_.string() + std::string(DAMAGED_SUFFIX));
    return {ReadOutcome::damaged, std::nullopt};
}

bool ScoresFile::Write(const JadewellGameData& data) const {
    return WriteFileAtomically(path_, ScoresCodec::Zip(data.ToJson()));
}

}  // namespace jw
