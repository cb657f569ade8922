#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace jw::art {

using StringTable = std::map<std::string, std::string>;

// The texts painted into the pictures of one language.
struct LanguageTexts {
    std::string code;  // the folder under "Localization/", such as "de" or "zh/simp"
    StringTable texts;
    const std::string& Get(const std::string& key) const;  // the key itself when missing, as the game does
};

using PaintedTexts = std::vector<LanguageTexts>;

// Reads a string file: lines of "key" = "text", with // and /* */ comments and \n for a line break.
StringTable ParseStringFile(const std::string& text);

// Every language folder under `localizationRoot` that holds a "Default" file, two levels deep for codes such
// as "zh/simp". Keys a language lacks come from `fallbackFile`; with no language folder at all, English is
// made from the fallback alone.
PaintedTexts LoadPaintedTexts(const std::filesystem::path& localizationRoot,
                              const std::filesystem::path& fallbackFile);

}  // namespace jw::art
