/*
 * Starts the game headless once for each language and lets a script walk through its screens,
 * dumping each one to a JSON file. The test then reads the dumps back and looks at every text and
 * tooltip for raw keys, unfilled placeholders, clipping and characters that no carried font holds.
 * Expected texts come from the string files in the source data, and glyph checks from the fonts
 * beside the game binary. The game must have exited cleanly before any dump is read.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "platform/ui/Utf8.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the raw bytes without newline conversion. A file that cannot be opened gives an empty
// string, which for a dump makes json::parse throw.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The code may hold a slash: zh/trad then names the nested folder Localization/zh/trad.
Localization::StringTable StringsOf(const std::string& code) {
    return Localization::ParseStringFile(
        ReadText(fs::path(JADEWELL_SOURCE_DATA_DIR) / "Localization" / code / "Default"));
}

// The fonts the build put beside the game, asked through their character maps.
class CarriedFonts {
  public:
    CarriedFonts() {
        TTF_Init();
        const fs::path folder = fs::path(JADEWELL_GAME_BINARY).parent_path() / "data" / "Fonts";
        std::error_code error;
        // With the error code passed in, a missing folder makes the loop run zero times instead of
        // throwing. The count stays 0, which the test reports as its own failure.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".ttf" && extension != ".otf") continue;
            // A font that does not open is left out. The size of 16 has no effect on the result,
            // since only the presence of glyphs is asked.
            if (TTF_Font* font = TTF_OpenFont(entry.path().c_str(), 16)) fonts_.push_back(font);
        }
    }
    ~CarriedFonts() {
        // The fonts must be closed while the library is still running, so TTF_Quit comes last.
        for (TTF_Font* font : fonts_) TTF_CloseFont(font);
        TTF_Quit();
    }
    size_t count() const { return fonts_.size(); }
    // One font with the glyph is enough. This tells that the character can be drawn from the
    // carried set, not which font the game picks for it.
    bool Has(char32_t c) const {
        for (TTF_Font* font : fonts_)
            if (TTF_GlyphIsProvided32(font, c)) return true;
        return false;
    }

  private:
    std::vector<TTF_Font*> fonts_;
};

// The screens that exist so far, each as it first shows: start-up, the main menu of every look with its
// reset-scores dialog, its privacy panel and its "copied" notice open, the classic and remastered chapter
// lists (the connection alert's texts and the puzzle counter), and the game screen of every look.
const char* const kScript = R"(frames 1
dump {0}/StartupScene.json
wait 2
dump {0}/ClassicMahjongMainScene.json
tap ResetScoresButton
frames 2
dump {0}/ClassicResetScores.json
key Escape
wait 1
tap PrivacyButton
frames 2
dump {0}/ClassicPrivacy.json
key Escape
frames 2
tap InviteButton
frames 2
dump {0}/ClassicInviteCopied.json
load ClassicChaptersScene
frames 2
dump {0}/ClassicChaptersScene.json
load RemasteredChaptersScene
frames 2
dump {0}/RemasteredChaptersScene.json
load BarnyardMahjongMainScene
frames 2
dump {0}/BarnyardMahjongMainScene.json
load RemasteredMahjongMainScene
frames 2
dump {0}/RemasteredMahjongMainScene.json
load ClassicMahjongGameScene
frames 2
dump {0}/ClassicMahjongGameScene.json
load BarnyardMahjongGameScene
frames 2
dump {0}/BarnyardMahjongGameScene.json
load RemasteredMahjongGameScene
frames 2
dump {0}/RemasteredMahjongGameScene.json
)";
// These names must match the dump files in the script. A name only listed here has no file to
// parse, and a screen only dumped there is not checked.
const char* const kScreens[] = {"StartupScene",
                                "ClassicMahjongMainScene",
                                "ClassicResetScores",
                                "ClassicPrivacy",
                                "ClassicInviteCopied",
                                "ClassicChaptersScene",
                                "RemasteredChaptersScene",
                                "BarnyardMahjongMainScene",
                                "RemasteredMahjongMainScene",
                                "ClassicMahjongGameScene",
                                "BarnyardMahjongGameScene",
                                "RemasteredMahjongGameScene"};

class LanguageScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageScreens, ShowNoKeyNoClippedTextAndNoCharacterTheFontsLack) {
    const std::string code = GetParam();
    std::string folderName = "language-screens-" + code;
    // Keeps the test folder a single level deep: zh/simp gives language-screens-zh-simp.
    std::replace(folderName.begin(), folderName.end(), '/', '-');
    const fs::path folder = jw::testing::FreshTestFolder(folderName);
    std::string script = kScript;
    // Searches from the start again after each replacement until no marker is left, so the
    // folder's path must not contain {0} itself.
    for (size_t at; (at = script.find("{0}")) != std::string::npos;) script.replace(at, 3, folder.string());
    // The window size is fixed because it decides which texts fit, and the data folder lies inside
    // the test folder so that runs do not share saved state.
    auto run = jw::testing::RunHeadlessGame(
        folder, script,
        "--lang " + code + " --seed 3 --size 1280x720 --data-dir " + (folder / "data").string());
    ASSERT_EQ(run.exitStatus, 0) << ReadText(folder / "stderr.txt");

    const CarriedFonts fonts;
    ASSERT_GT(fonts.count(), 0u) << "no carried fonts";
    const Localization::StringTable english = StringsOf("en");
    const Localization::StringTable strings = StringsOf(code);
    bool playButtonSeen = false;
    for (const char* screen : kScreens) {
        const json dump = json::parse(ReadText(folder / (std::string(screen) + ".json")));
        // A fallback to English would fill the screens with valid texts, so it is looked for in
        // the dumped log.
        for (const json& line : dump["log"])
            EXPECT_EQ(line.get<std::string>().find("Default Language will be used"), std::string::npos)
                << line;
        for (const json& object : dump["objects"]) {
            const std::string where = code + " " + screen + " " + object["path"].get<std::string>();
            for (const char* field : {"text", "tooltip"}) {
                if (!object.contains(field)) continue;
                const std::string text = object[field];
                // A lookup without a match answers the key itself, so a text equal to an English
                // key shows a missing string. Only whole texts are compared.
                EXPECT_FALSE(english.count(text)) << where << " shows the key " << text;
                EXPECT_EQ(text.find("{0}"), std::string::npos) << where;
                for (char32_t c : DecodeUtf8(text)) {
                    // Spaces and control characters such as line feeds need no glyph.
                    if (c <= ' ') continue;
                    std::string character;
                    AppendUtf8(character, c);
                    EXPECT_TRUE(fonts.Has(c)) << where << ": no carried font has " << character;
                }
            }
            // Objects whose dump has no clipped field count as not clipped.
            EXPECT_FALSE(object.value("clipped", false))
                << where << " clips " << object.value("text", std::string());
            // The other checks pass on a screen without texts. This one proves that the chosen
            // language really reached the main menu, and the flag makes a menu without the button
            // fail.
            if (object["path"] == "Canvas/PlayButton/Label") {
                EXPECT_EQ(object["text"], strings.at("ttbPlayButton")) << where;
                playButtonSeen = true;
            }
        }
    }
    EXPECT_TRUE(playButtonSeen) << "the main menu showed no play button";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageScreens,
                         ::testing::Values("en", "ar", "de", "es", "fr", "he", "hi", "hu", "id", "it", "jp",
                                           "ko", "nl", "no", "pl", "pt", "ru", "sv", "th", "tr", "vi",
                                           "zh/simp", "zh/trad"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Google Test allows only letters, digits and underscores in these
                             // names, so zh/simp becomes zh_simp.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}  // namespace
}  // namespace jw
