#pragma once

#include <string>

namespace jw {

// Where the localized resources lie: "Localization/" + language code + "/" + resource name.
struct LocalizationSettings {
    static inline const std::string GENERAL_PATH = "Localization/";
    // The string file, whose presence also makes a language exist.
    static inline const std::string DEFAULT_LANG_FILE = "Default";
    static inline const std::string DEFAULT_LANGUAGE = "en";
};

}  // namespace jw
