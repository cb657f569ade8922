#pragma once

#include <functional>
#include <string>
#include <vector>

namespace jw {

// What the game asks of the device: its language and culture, graphics quality, quitting and opening a
// web address.
struct Device {
    // The system language in English ("English", "Japanese", ...) and the culture name ("ja-JP"), read from
    // the locale settings at start-up (LC_ALL, LC_MESSAGES, LANG) unless `--lang` sets them.
    std::string systemLanguage = "English";
    std::string cultureName = "en-US";

    std::vector<std::string> qualityLevelNames{"Low", "Medium", "High"};
    int qualityLevel = 2;

    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    // The desktop backend opens addresses in the browser; headless runs only record them.
    std::function<void(const std::string&)> urlOpener;

    void Quit() { quitRequested = true; }
    void OpenURL(const std::string& url) {
        openedUrls.push_back(url);
        if (urlOpener) urlOpener(url);
    }
    // The text last put on the clipboard; the desktop backend hands it to the system's clipboard.
    std::string clipboardText;
    std::function<void(const std::string&)> clipboardWriter;
    void SetClipboardText(const std::string& text) {
        clipboardText = text;
        if (clipboardWriter) clipboardWriter(text);
    }
    void SetQualityLevel(int level) { qualityLevel = level; }

    // A phone without a hardware keyboard types through the system's on-screen keyboard, which the
    // browser backend brings up while a text field edits (with the field's text, so the keyboard's
    // corrections see it) and hides when the edit ends. The desktop and headless runs need none.
    std::function<void(bool editing, bool password, const std::string& text)> screenKeyboard;
    void ShowScreenKeyboard(bool editing, bool password, const std::string& text) {
        if (screenKeyboard) screenKeyboard(editing, password, text);
    }

    // Fills the language and culture from a POSIX locale name such as "ja_JP.UTF-8" or "de".
    void SetFromLocale(const std::string& locale);
    // Fills them for one of the game's language codes ("jp", "zh/trad", "de"), as `--lang` asks.
    void SetFromGameLanguageCode(const std::string& code);
    // From LC_ALL, LC_MESSAGES or LANG, in that order.
    void SetFromEnvironment();
};

}  // namespace jw
