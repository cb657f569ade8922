/*
 * Looks up texts and pictures for the current language in the packed resources. The language code
 * and the parsed string files live together in the engine's session, so the static methods share
 * them. The first lookup in a string file settles the language code, reads that language's copy of
 * the file and parses it into a table; later lookups use the table directly. Parsing strips
 * comments, splits the rest into lines and takes a quoted key and a quoted text from each line
 * with a separator. Changing the language drops the tables, so texts are read again on demand.
 */
#include "localization/Localization.h"

#include <array>
#include <utility>

#include "localization/LocalizationSettings.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

namespace {

// Culture names whose language the game has, tested in this order.
constexpr std::array<std::string_view, 20> kCultureCodes{"fr", "es", "de", "it", "pt", "nl", "pl",
                                                         "hu", "sv", "no", "ru", "jp", "ko", "ar",
                                                         "he", "hi", "id", "th", "tr", "vi"};

// Hindi is not here: the game reaches it only through the culture name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kSystemLanguageCodes{{
    {"Arabic", "ar"},
    {"Chinese", "zh/simp"},
    {"Chinese (simplified)", "zh/simp"},
    {"Chinese (traditional)", "zh/trad"},
    {"Dutch", "nl"},
    {"French", "fr"},
    {"German", "de"},
    {"Hebrew", "he"},
    {"Hungarian", "hu"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "jp"},
    {"Korean", "ko"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Russian", "ru"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Vietnamese", "vi"},
}};

// White space that trimming takes from both ends of keys and texts, as UTF-8.
constexpr std::array<std::string_view, 23> kWhiteSpace{
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00a0",
    "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200a", "\u2028", "\u2029", "\u3000"};

// Returns a view into the argument, so the caller's text must outlive the result.
std::string_view TrimWhiteSpace(std::string_view text) {
    // One pass tries the white spaces in list order and can miss a mixture: in "\t X" the first
    // pass removes the tab, the second the space, and the third finds nothing and ends the loop.
    // Whole UTF-8 sequences are removed, so no character is split.
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (std::string_view space : kWhiteSpace) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// What lies between the first and the last double quote; nothing when there are not two.
std::optional<std::string_view> Quoted(std::string_view part) {
    size_t first = part.find(Localization::COMA);
    size_t last = part.rfind(Localization::COMA);
    // Equal positions mean a single quote. An empty pair "" is valid and gives an empty view,
    // while further quotes between the outer two stay in the result.
    if (first == std::string_view::npos || first == last) return std::nullopt;
    return part.substr(first + 1, last - first - 1);
}

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        // Only a backslash followed by n is replaced, and both characters are consumed. Any other
        // backslash, also one at the very end, is copied as it stands.
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            out += '\n';
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

// The code may itself contain a slash: "zh/simp" leads two folders down. Nothing is inserted
// between GENERAL_PATH and the code.
std::string LocalizedPath(std::string_view code, std::string_view name) {
    return LocalizationSettings::GENERAL_PATH + std::string(code) + "/" + std::string(name);
}

// The language of one run and the string files parsed for it.
struct LanguageSession {
    std::string langCode = Localization::UNDEFINED;
    // Keyed by file name alone, not by language, so tables of two languages must not be mixed
    // here. The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Localization::StringTable, std::less<>> files;
};

LanguageSession& SessionOf(Engine& engine) {
    return engine.session().Get<LanguageSession>();
}

// String files are plain text: a resource with no extension or ".txt"; a picture of that name is not one.
std::optional<std::string> ReadTextResource(const PackedData& packed, std::string_view path) {
    auto found = packed.FindResource(path);
    // An existing resource of another type counts as absent, just like one that was not found.
    if (!found || (found->has_extension() && found->extension() != ".txt")) return std::nullopt;
    return ReadWholeFile(*found);
}

bool IsPicture(const std::filesystem::path& file) {
    static constexpr std::array<std::string_view, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};
    const std::string extension = file.extension().string();
    // The comparison is case-sensitive: ".PNG" is not taken for a picture.
    for (std::string_view picture : kPictureExtensions)
        if (extension == picture) return true;
    return false;
}

}  // namespace

std::string Localization::getLocalizedString(Engine& engine, std::string_view key) {
    return getLocalizedString(engine, LocalizationSettings::DEFAULT_LANG_FILE, key);
}

std::string Localization::getLocalizedString(Engine& engine, std::string_view fileName,
                                             std::string_view key) {
    // Loading may fail and leave no table, which is why the table is looked up separately
    // afterwards. With no table or no entry the key itself is returned, so a missing translation
    // shows up on screen as its key.
    chackForFile(engine, fileName);
    if (const StringTable* table = TableOf(engine, fileName)) {
        auto found = table->find(key);
        if (found != table->end()) return found->second;
    }
    return std::string(key);
}

std::optional<std::string> Localization::getLocalizedSprite(Engine& engine, std::string_view imageName) {
    // The result is the resource path, not the file found for it. A picture missing in the current
    // language gives nothing; the default language is not tried for it.
    std::string path = LocalizedPath(getLanguageCode(engine), imageName);
    auto found = engine.packed().FindResource(path);
    if (!found || !IsPicture(*found)) return std::nullopt;
    return path;
}

std::optional<std::string> Localization::getLocalizedTexture(Engine& engine, std::string_view imageName) {
    return getLocalizedSprite(engine, imageName);
}

const std::string& Localization::getLanguageCode(Engine& engine) {
    std::string& langCode = SessionOf(engine).langCode;
    if (langCode == UNDEFINED) langCode = converSystemLangToCode(engine.device());
    // This runs on each call and reads the language's default string file to prove that the
    // language exists. The fallback is stored in the session, so later calls start from the
    // default language. The default is returned even if its own file is missing.
    if (!isLangExists(engine, langCode)) {
        std::string missing = std::exchange(langCode, LocalizationSettings::DEFAULT_LANGUAGE);
        DebugLog("Language with code " + missing + " not found. Default Language will be used");
    }
    return langCode;
}

void Localization::setLanguageCode(Engine& engine, std::string_view code) {
    LanguageSession& session = SessionOf(engine);
    // The code is not checked here; getLanguageCode does that at its next call and may replace it.
    session.langCode = code;
    session.files.clear();
}

// The stored code as it is, without detection or check: UNDEFINED until getLanguageCode or
// setLanguageCode has run.
const std::string& Localization::langCode(Engine& engine) {
    return SessionOf(engine).langCode;
}

std::string Localization::converSystemLangToCode(const Device& device) {
    std::string_view culture = device.cultureName;
    // "pt-BR" and "pt_BR" both give "pt"; a name without a separator is used whole.
    std::string_view twoLetterName = culture.substr(0, culture.find_first_of("-_"));
    for (std::string_view code : kCultureCodes)
        if (twoLetterName == code) return std::string(code);
    // Reached when the culture name gives no match. "ja-JP" yields "ja", which is not in the list,
    // so Japanese is found here by its language name and becomes "jp". Chinese also comes this
    // way, since its codes are not plain two-letter ones.
    for (const auto& [language, code] : kSystemLanguageCodes)
        if (device.systemLanguage == language) return std::string(code);
    return LocalizationSettings::DEFAULT_LANGUAGE;
}

bool Localization::isLangExists(Engine& engine, std::string_view code) {
    return ReadTextResource(engine.packed(), LocalizedPath(code, LocalizationSettings::DEFAULT_LANG_FILE))
        .has_value();
}

// The pointer leads into the session's map: loading further files leaves it valid, but
// setLanguageCode clears the map and ends its life.
const Localization::StringTable* Localization::TableOf(Engine& engine, std::string_view fileName) {
    const auto& files = SessionOf(engine).files;
    auto found = files.find(fileName);
    return found == files.end() ? nullptr : &found->second;
}

void Localization::chackForFile(Engine& engine, std::string_view fileName) {
    if (!TableOf(engine, fileName)) loadLocalizationFile(engine, fileName);
}

void Localization::loadLocalizationFile(Engine& engine, std::string_view fileName) {
    const std::string path = LocalizedPath(getLanguageCode(engine), fileName);
    // A file that cannot be read leaves no entry, so the next lookup in it tries again.
    if (auto text = ReadTextResource(engine.packed(), path))
        SessionOf(engine).files[std::string(fileName)] = ParseStringFile(*text);
}

Localization::StringTable Localization::ParseStringFile(std::string_view text) {
    StringTable table;
    std::string_view rest;
    // The lines below are views into this string, so it has to live until the loop is done.
    std::string uncommented = deleteComents(std::string(text));
    for (rest = uncommented; !rest.empty();) {
        size_t lineEnd = rest.find('\n');
        std::string_view line = rest.substr(0, lineEnd);
        if (line.find(SEPARATOR) != std::string_view::npos) parcePair(table, line);
        // The last line may lack a line break. Without this exit, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (lineEnd == std::string_view::npos) break;
        rest.remove_prefix(lineEnd + 1);
    }
    return table;
}

void Localization::parcePair(StringTable& table, std::string_view line) {
    // The line is split at its first separator, so a text may contain further separators but a key
    // cannot.
    size_t separator = line.find(SEPARATOR);
    auto key = Quoted(line.substr(0, separator));
    auto text = Quoted(line.substr(separator + SEPARATOR.size()));
    if (!key || !text) {
        DebugLog("Localization: skipped a line without a quoted key and text: " + std::string(line));
        return;
    }
    // Lookups do not trim, so callers must pass the key without outer white space. In the text,
    // line breaks are expanded before trimming, so a "\n" at either end is removed too.
    std::string trimmedKey(TrimWhiteSpace(*key));
    // The first text of a key stays, like every pair read before a faulty one.
    if (!table.emplace(trimmedKey, TrimWhiteSpace(WithLineBreaks(*text))).second)
        DebugLog("Localization: skipped a repeated key: " + trimmedKey);
}

std::string Localization::deleteComents(std::string text) {
    // Line comments go first. Their closing line break stays, which keeps the following entry on a
    // line of its own.
    return deletePatern(deletePatern(std::move(text), "//", "\n"), "/*", "*/");
}

std::string Localization::deletePatern(std::string text, std::string_view start, std::string_view end) {
    size_t from = 0;
    for (size_t begin; (begin = text.find(start, from)) != std::string::npos;) {
        // The end marker is looked for from the start marker itself, so "/*/" closes at once, and the end
        // marker stays in the text.
        size_t stop = text.find(end, begin);
        text.erase(begin, stop == std::string::npos ? std::string::npos : stop - begin);
        // Searching on from the cut finds what a search from the start would: the text before it holds no
        // start marker, and only one that straddles the cut can be new.
        from = begin == 0 ? 0 : begin - 1;
    }
    return text;
}

}  // namespace jw
