/*
 * Loads the string tables from which the localized pictures take their words. LoadPaintedTexts
 * reads English first, finds the language folders, then parses each one's file and fills its gaps
 * from English. Reading is lenient: a file that cannot be opened counts as empty text.
 */
#include "tools/art/PaintedTexts.h"

#include "localization/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace jw::art {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LanguageFolders(const std::filesystem::path& root) {
    std::vector<std::string> codes;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Depth counts from 0 at the root, so "de/Default" has depth 1 and "zh/simp/Default" depth
        // 2; deeper files are ignored.
        if (it->is_regular_file() && it->path().filename() == "Default" && it.depth() <= 2) {
            codes.push_back(std::filesystem::relative(it->path().parent_path(), root).generic_string());
        }
    }
    // Directory order is unspecified, so sorting keeps the picture list stable.
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace

const std::string& LanguageTexts::Get(const std::string& key) const {
    const auto found = texts.find(key);
    // For a missing key the result refers to the argument itself, so with a literal key it is
    // valid only within the calling expression.
    return found == texts.end() ? key : found->second;
}

StringTable ParseStringFile(const std::string& text) {
    // The game's own reader, so the pictures read exactly what the screens read.
    const Localization::StringTable table = Localization::ParseStringFile(text);
    return StringTable(table.begin(), table.end());
}

PaintedTexts LoadPaintedTexts(const std::filesystem::path& localizationRoot) {
    const StringTable english = ParseStringFile(ReadFile(localizationRoot / "en" / "Default"));
    std::vector<std::string> codes = LanguageFolders(localizationRoot);
    if (codes.empty()) {
        codes.push_back("en");
    }
    PaintedTexts languages;
    for (const std::string& code : codes) {
        LanguageTexts language{code, ParseStringFile(ReadFile(localizationRoot / code / "Default"))};
        language.texts.insert(english.begin(), english.end());  // keeps the language's own texts
        languages.push_back(std::move(language));
    }
    return languages;
}

}  // namespace jw::art
