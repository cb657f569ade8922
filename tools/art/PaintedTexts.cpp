#include "tools/art/PaintedTexts.h"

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

// Cuts every stretch from `start` up to (not including) the next `end`, or to the end of the text.
std::string CutComments(std::string text, const std::string& start, const std::string& end) {
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start)) {
        const std::size_t stop = text.find(end, at);
        text.erase(at, stop == std::string::npos ? std::string::npos : stop - at);
    }
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string BetweenQuotes(const std::string& part) {
    const std::size_t first = part.find('"');
    const std::size_t last = part.rfind('"');
    return first == std::string::npos || last == first ? "" : part.substr(first + 1, last - first - 1);
}

std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

std::vector<std::string> LanguageFolders(const std::filesystem::path& root) {
    std::vector<std::string> codes;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().filename() == "Default" && it.depth() <= 2) {
            codes.push_back(std::filesystem::relative(it->path().parent_path(), root).generic_string());
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace

const std::string& LanguageTexts::Get(const std::string& key) const {
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

StringTable ParseStringFile(const std::string& text) {
    StringTable table;
    std::istringstream lines(CutComments(CutComments(text, "//", "\n"), "/*", "*/"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = Trim(BetweenQuotes(line.substr(0, equals)));
        if (!key.empty()) {
            table[key] = Trim(WithLineBreaks(BetweenQuotes(line.substr(equals + 1))));
        }
    }
    return table;
}

PaintedTexts LoadPaintedTexts(const std::filesystem::path& localizationRoot,
                              const std::filesystem::path& fallbackFile) {
    const StringTable fallback = ParseStringFile(ReadFile(fallbackFile));
    std::vector<std::string> codes = LanguageFolders(localizationRoot);
    if (codes.empty()) {
        codes.push_back("en");
    }
    PaintedTexts languages;
    for (const std::string& code : codes) {
        LanguageTexts language{code, ParseStringFile(ReadFile(localizationRoot / code / "Default"))};
        language.texts.insert(fallback.begin(), fallback.end());  // keeps the language's own texts
        languages.push_back(std::move(language));
    }
    return languages;
}

}  // namespace jw::art
