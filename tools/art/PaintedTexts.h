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

// Reads a string file the way the game reads it.
StringTable ParseStringFile(const std::string& text);

// Every language folder under `localizationRoot` that holds a "Default" file, two levels deep for codes such
// as "zh/simp". A key a language lacks is painted in English, so no picture ever shows a bare key where an
// English text exists.
PaintedTexts LoadPaintedTexts(const std::filesystem::path& localizationRoot);

}  // namespace jw::art
