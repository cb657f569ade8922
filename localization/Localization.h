#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace jw {

struct Device;
class PackedData;

// Every text the player reads, fetched by key from the string file of the device's language, and the
// pictures with painted-in text from the same language's folder. Process-wide: the language is worked out on
// the first lookup of a run and each string file is parsed once. Resources and the device language come from
// the running engine.
class Localization {
  public:
    using StringTable = std::map<std::string, std::string, std::less<>>;

    static inline const std::string UNDEFINED = "none";
    static inline const std::string SEPARATOR = "=";
    static inline const std::string COMA = "\"";

    // The text of `key` in the "Default" file; the key itself when the file has no such key, so an
    // untranslated text shows up on screen as its key.
    static std::string getLocalizedString(std::string_view key);
    static std::string getLocalizedString(std::string_view fileName, std::string_view key);

    // The packed picture "Localization/" + language + "/" + name, as a resource path for an image; nothing
    // when the language has no such picture, and the caller keeps the picture it has.
    static std::optional<std::string> getLocalizedSprite(std::string_view imageName);
    // Every picture of the packed data is a plain texture, so this answers as getLocalizedSprite.
    static std::optional<std::string> getLocalizedTexture(std::string_view imageName);

    // The current language, worked out from the device on first use; a language without a string file falls
    // back to "en" with a warning.
    static const std::string& getLanguageCode();
    // Switches language without checking the code (the next lookup does) and forgets every parsed file.
    static void setLanguageCode(std::string_view code);
    static const std::string& langCode() { return langCode_; }

    // The game's language code for the device: the culture's two-letter name when the game has that
    // language, else the system language's code, else "en".
    static std::string converSystemLangToCode(const Device& device);
    static bool isLangExists(std::string_view code);

    // Parses `text` as the string file `fileName`, without reading resources.
    static void setFile(std::string_view fileName, std::string_view text);
    // The parsed table of a file, if it was parsed.
    static const StringTable* TableOf(std::string_view fileName);

    // Back to the start of a run: no language worked out, no file parsed.
    static void Reset();

  private:
    static std::string deleteComents(std::string text);
    static std::string deletePatern(std::string text, std::string_view start, std::string_view end);
    static void chackForFile(std::string_view fileName);
    static void loadLocalizationFile(std::string_view fileName);
    static void parcePropertyFile(std::string_view fileName, std::string_view text);
    static void parcePair(StringTable& table, std::string_view line);

    static inline std::map<std::string, StringTable, std::less<>> files_;
    static inline std::string langCode_ = UNDEFINED;
};

}  // namespace jw
