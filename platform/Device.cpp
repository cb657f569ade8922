/*
 * Turns locale names, game language codes or environment variables into the device's language and
 * culture names. One table serves both lookups: locales match its ISO column and game codes their
 * own column, with a code not found there read as a locale. The first matching row wins, so row
 * order matters where a code occurs twice.
 */
#include "platform/Device.h"

#include <array>
#include <cstdlib>

namespace jw {

namespace {

struct Language {
    const char* iso;          // two-letter ISO 639-1 name
    const char* englishName;  // the system language as the device names it
    const char* gameCode;     // the folder of its string file
    const char* culture;      // a typical culture name
};

// Both Chinese rows share the ISO name "zh", so a locale lookup stops at the simplified one and
// the region decides on traditional. Their game codes differ, so that lookup reaches either row
// directly.
constexpr std::array<Language, 24> kLanguages{{
    {"ar", "Arabic", "ar", "ar-SA"},
    {"de", "German", "de", "de-DE"},
    {"en", "English", "en", "en-US"},
    {"es", "Spanish", "es", "es-ES"},
    {"fr", "French", "fr", "fr-FR"},
    {"he", "Hebrew", "he", "he-IL"},
    {"hi", "Hindi", "hi", "hi-IN"},
    {"hu", "Hungarian", "hu", "hu-HU"},
    {"id", "Indonesian", "id", "id-ID"},
    {"it", "Italian", "it", "it-IT"},
    {"ja", "Japanese", "jp", "ja-JP"},
    {"ko", "Korean", "ko", "ko-KR"},
    {"nl", "Dutch", "nl", "nl-NL"},
    {"nb", "Norwegian", "no", "nb-NO"},
    {"no", "Norwegian", "no", "nb-NO"},
    {"pl", "Polish", "pl", "pl-PL"},
    {"pt", "Portuguese", "pt", "pt-PT"},
    {"ru", "Russian", "ru", "ru-RU"},
    {"sv", "Swedish", "sv", "sv-SE"},
    {"th", "Thai", "th", "th-TH"},
    {"tr", "Turkish", "tr", "tr-TR"},
    {"vi", "Vietnamese", "vi", "vi-VN"},
    {"zh", "Chinese (simplified)", "zh/simp", "zh-CN"},
    {"zh", "Chinese (traditional)", "zh/trad", "zh-TW"},
}};

}  // namespace

void Device::SetFromLocale(const std::string& locale) {
    // "ja_JP.UTF-8@euro" -> language "ja", region "JP".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    std::string iso = name.substr(0, name.find_first_of("_-"));
    // The size test keeps substr within the name: "de" has no region, while "ja_JP" gives "JP".
    std::string region = name.size() > iso.size() + 1 ? name.substr(iso.size() + 1) : "";
    for (const auto& language : kLanguages) {
        if (iso != language.iso) continue;
        systemLanguage = language.englishName;
        // The locale's own region beats the table's typical culture: "de_AT" gives "de-AT", plain
        // "de" gives "de-DE".
        cultureName = region.empty() ? language.culture : iso + "-" + region;
        if (iso == "zh" && (region == "TW" || region == "HK" || region == "MO")) {
            systemLanguage = "Chinese (traditional)";
            return;
        }
        return;
    }
    // An empty name and the POSIX default locales count as English; another language outside the
    // table becomes "Unknown" and keeps its name as the culture.
    systemLanguage = iso.empty() || iso == "C" || iso == "POSIX" ? "English" : "Unknown";
    cultureName = iso.empty() || iso == "C" || iso == "POSIX" ? "en-US" : name;
}

void Device::SetFromGameLanguageCode(const std::string& code) {
    for (const auto& language : kLanguages) {
        if (code != language.gameCode) continue;
        systemLanguage = language.englishName;
        cultureName = language.culture;
        return;
    }
    SetFromLocale(code);
}

void Device::SetFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried. If none has
        // a value, the current language and culture stay.
        if (value && *value) {
            SetFromLocale(value);
            return;
        }
    }
}

}  // namespace jw
