/*
 * Checks how the game learns its surroundings at launch: the language and culture from a system
 * locale or a game language code, and the options from the command line. The Device cases are a
 * table run through one of two setters, and the option cases cover two accepted command lines and
 * a list of refused ones.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/sdl/LaunchOptions.h"

namespace jw {
namespace {

TEST(Device, LanguageAndCultureComeFromTheLocaleOrTheGameCode) {
    struct Case {
        const char* given;
        bool gameCode;
        const char* language;
        const char* culture;
    };
    // The encoding after the dot is dropped. The C locale falls back to English, while a locale
    // with no known language reports Unknown and keeps its own text, underscore included:
    // cs_CZ.UTF-8 gives cs_CZ.
    const Case cases[] = {
        {"ja_JP.UTF-8", false, "Japanese", "ja-JP"},
        {"zh_TW.UTF-8", false, "Chinese (traditional)", "zh-TW"},
        {"nb_NO.UTF-8", false, "Norwegian", "nb-NO"},
        {"pt_BR", false, "Portuguese", "pt-BR"},
        {"C.UTF-8", false, "English", "en-US"},
        {"cs_CZ.UTF-8", false, "Unknown", "cs_CZ"},
        {"jp", true, "Japanese", "ja-JP"},
        {"zh/simp", true, "Chinese (simplified)", "zh-CN"},
        {"no", true, "Norwegian", "nb-NO"},
        {"de", true, "German", "de-DE"},
    };
    for (const Case& c : cases) {
        // A new Device for each case keeps one result from leaking into the next.
        Device device;
        if (c.gameCode)
            device.SetFromGameLanguageCode(c.given);
        else
            device.SetFromLocale(c.given);
        EXPECT_EQ(device.systemLanguage, c.language) << c.given;
        EXPECT_EQ(device.cultureName, c.culture) << c.given;
    }
}

TEST(LaunchOptions, ReadsTheHeadlessCommandLineAndRefusesMistakes) {
    std::string error;
    // A repeated --pack-dir adds to the list in the order given instead of replacing the earlier
    // folder.
    auto options = ParseLaunchOptions({"--headless", "--size", "800x600", "--seed", "42", "--pack-dir", "a",
                                       "--pack-dir", "b", "--lang", "jp", "--script", "-"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->size, (Vec2{800, 600}));
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->packDirs.size(), 2u);
    EXPECT_EQ(options->packDirs[0], "a");
    EXPECT_EQ(options->language, "jp");
    EXPECT_EQ(options->script, "-");
    options =
        ParseLaunchOptions({"--screen", "BarnyardLevelsScene", "--chapter", "3", "--level", "50"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->screen, "BarnyardLevelsScene");
    EXPECT_EQ(options->chapter, 3);
    EXPECT_EQ(options->level, 50);
    // In order: a size without a height, a seed that is no number, a missing value, an unknown
    // option, a script without --headless, an empty folder, a chapter below 1, and a number with
    // trailing text.
    for (auto bad : std::vector<std::vector<std::string>>{{"--size", "800"},
                                                          {"--seed", "x"},
                                                          {"--seed"},
                                                          {"--colour", "red"},
                                                          {"--script", "s.txt"},
                                                          {"--data-dir", ""},
                                                          {"--chapter", "0"},
                                                          {"--level", "7x"}}) {
        // Cleared each time, so that every refusal has to bring its own message.
        error.clear();
        EXPECT_FALSE(ParseLaunchOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty()) << bad[0];
    }
}

}  // namespace
}  // namespace jw
