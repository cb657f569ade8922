#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace jw {

class Engine;
struct Device;

// Every text the player reads, fetched by key from the string file of the device's language, and the
// pictures with painted-in text from the same language's folder. Each engine has its own language, worked
// out on its first lookup, and parses each string file once; resources and the device language are that
// engine's.
class Localization {
  public:
    using StringTable = std::map<std::string, std::string, std::less<>>;

    static inline const std::string UNDEFINED = "none";
    static inline const std::string SEPARATOR = "=";
    static inline const std::string COMA = "\"";

    // The text of `key` in the "Default" file; the key itself when the file has no such key, so an
    // untranslated text shows up on screen as its key.
    static std::string getLocalizedString(Engine& engine, std::string_view key);
    static std::string getLocalizedString(Engine& engine, std::string_view fileName, std::string_view key);

    // The packed picture "Localization/" + language + "/" + name, as a resource path for an image; nothing
    // when the language has no such picture, and the caller keeps the picture it has.
    static std::optional<std::string> getLocalizedSprite(Engine& engine, std::string_view imageName);
    // Every picture of the packed data is a plain texture, so this answers as getLocalizedSprite.
    static std::optional<std::string> getLocalizedTexture(Engine& engine, std::string_view imageName);

    // The engine's language, worked out from the device on first use; a language without a string file
    // falls back to "en" with a warning.
    static const std::string& getLanguageCode(Engine& engine);
    // Switches language without checking the code (the next lookup does) and forgets every parsed file.
    static void setLanguageCode(Engine& engine, std::string_view code);
    // The language as it stands, UNDEFINED before the first lookup.
    static const std::string& langCode(Engine& engine);

    // The game's language code for the device: the culture's two-letter name when the game has that
    // language, else the system language's code, else "en".
    static std::string converSystemLangToCode(const Device& device);
    static bool isLangExists(Engine& engine, std::string_view code);

    // The pairs of a string file's text, without reading resources.
    static StringTable ParseStringFile(std::string_view text);
    // The engine's parsed table of a file, if it was parsed.
    static const StringTable* TableOf(Engine& engine, std::string_view fileName);

  private:
    static std::string deleteComents(std::string text);
    static std::string deletePatern(std::string text, std::string_view start, std::string_view end);
    static void chackForFile(Engine& engine, std::string_view fileName);
    static void loadLocalizationFile(Engine& engine, std::string_view fileName);
    static void parcePair(StringTable& table, std::string_view line);
};

}  // namespace jw
