/*
 * Tests how string files are parsed, how a language is chosen from the device or set by hand, and
 * how texts and pictures are then found in that language's folder. The fixture tests write small
 * files into a pack folder of their own, set the device or the code, and do a lookup, which is the
 * step that reads the files and settles on a fallback. The last tests point an engine at the real
 * source data instead, and compare every language with English. The log is shared by the whole
 * process, so tests clear it before the step whose messages they check.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "localization/CultureUppercase.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder named after the test, with a pack holding one English text, and an
// engine that reads from it. root_ must stay declared before engine_, because members are
// initialised in that order and the engine's configuration is built from root_.
class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest()
        : root_(jw::testing::FreshTestFolder(
              "localization-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          engine_(Config(root_)) {
        // Runs after the engine is built, so a test sees no messages from its start-up or from
        // earlier tests. The English file is also written only now, which works because string
        // files are read at lookup.
        Log::Get().Clear();
        Put("Localization/en/Default", R"("greeting" = "Hello")");
    }

    // Static because it runs while engine_ is still being initialised. It empties the root and
    // creates the pack folder before the engine is given either path.
    static EngineConfig Config(const fs::path& root) {
        fs::remove_all(root);
        fs::create_directories(root / "pack");
        return EngineConfig{root / "user", {root / "pack"}, 1, {800, 600}};
    }

    // The path is relative to the pack folder. Missing parent folders are created, and a file
    // already there is replaced.
    void Put(const std::string& packedPath, const std::string& text) {
        fs::path file = root_ / "pack" / packedPath;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Tests call this on an engine that already exists but has not looked anything up yet. The
    // language still follows these values, so it is not fixed when the engine is built.
    void SetDevice(std::string systemLanguage, std::string cultureName) {
        engine_.device().systemLanguage = std::move(systemLanguage);
        engine_.device().cultureName = std::move(cultureName);
    }

    fs::path root_;
    Engine engine_;
};

// Parses `text` as a string file and answers the text of `key`, or nothing when the file has no such key.
std::optional<std::string> TextIn(const std::string& text, const std::string& key) {
    const Localization::StringTable table = Localization::ParseStringFile(text);
    auto found = table.find(key);
    // Keeps a missing key apart from an empty text: "a" = "" answers an empty string, while a
    // commented-out pair answers nothing. The cases below depend on that difference.
    if (found == table.end()) return std::nullopt;
    return found->second;
}

TEST_F(LocalizationTest, StringFileQuirks) {
    struct Case {
        const char* what;
        std::string file;
        std::string key;
        std::optional<std::string> text;
    };
    // The cases fix these rules: comments go first, then each line splits at its first =, and each
    // side is taken from its first to its last quote and trimmed. So key: "a" is = then "b". gives
    // a and b, and say "hi" now keeps its inner quotes. Comments do not respect quotes: the
    // slashes of a web address cut its line, leaving the text with one quote, and the pair is
    // dropped. A written \n turns into a line feed before trimming, so it vanishes at the end of a
    // text.
    const Case cases[] = {
        {"tight form", R"("a"="b")", "a", "b"},
        {"blanks around, outside and inside the quotes", "  x \"  a \t\" \t =   \"  b  \"  ", "a", "b"},
        {"other characters outside the quotes", R"(key: "a" is = then "b".)", "a", "b"},
        {"backslash-n between words", R"("a" = "one\ntwo")", "a", "one\ntwo"},
        {"backslash-n at the end is trimmed away", R"("a" = "line\n")", "a", "line"},
        {"quotes inside the text", R"("a" = "say "hi" now")", "a", R"(say "hi" now)"},
        {"only the first = splits", R"("a" = "1+1=2")", "a", "1+1=2"},
        {"empty text", R"("a" = "")", "a", ""},
        {"line comment after the pair", "\"a\" = \"b\" // note\n", "a", "b"},
        {"line comment without a line feed", "\"a\" = \"b\" // note", "a", "b"},
        {"commented-out pair", "// \"a\" = \"b\"\n\"c\" = \"d\"", "a", std::nullopt},
        {"two slashes inside a text break its pair", R"("a" = "see http://jadewell")", "a", std::nullopt},
        {"block comment in front of the pair leaves */", R"(/* note */"a" = "b")", "a", "b"},
        {"block comment over lines", "/*\n\"a\" = \"b\"\n*/\"c\" = \"d\"", "a", std::nullopt},
        {"line after a block comment over lines", "/*\n\"a\" = \"b\"\n*/\"c\" = \"d\"", "c", "d"},
        {"/*/ closes at once", R"(/*/ "a" = "kept" */)", "a", "kept"},
        {"unclosed block comment cuts the rest", "\"a\" = \"1\"\n/* open\n\"b\" = \"2\"", "b", std::nullopt},
        {"pair before an unclosed block comment", "\"a\" = \"1\"\n/* open\n\"b\" = \"2\"", "a", "1"},
        {"line without = is ignored", "\"a\" \"b\"\n\"c\" = \"d\"", "a", std::nullopt},
        {"unquoted key skips only its line", "a = \"b\"\n\"c\" = \"d\"", "c", "d"},
        {"text with one quote skips only its line", "\"a\" = \"b\n\"c\" = \"d\"", "c", "d"},
        {"repeated key keeps the first", "\"a\" = \"1\"\n\"a\" = \"2\"", "a", "1"},
        {"wide spaces are trimmed", "\"a\" = \"\u3000wide\u00a0\"", "a", "wide"},
        {"text of several words", "\"ttbUndo\" = \"Undo the last pair\"\r\n", "ttbUndo",
         "Undo the last pair"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextIn(c.file, c.key), c.text) << c.what;
}

TEST_F(LocalizationTest, CarriageReturnsGiveTheSameTable) {
    const std::string lf = "// texts\n\"a\" = \"1\"\n/* b\n */\"b\" = \"two\\nlines\"\n\"c\" = \"\"\n";
    std::string crlf;
    // Only real line feeds gain a carriage return. The \\n inside the text of b is a backslash and
    // an n, so it stays the same in both versions.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The size is checked first, because two empty tables would also compare equal. The three
    // entries are a, b and c, so an empty text still counts as an entry.
    EXPECT_EQ(Localization::ParseStringFile(lf).size(), 3u);
    EXPECT_EQ(Localization::ParseStringFile(lf), Localization::ParseStringFile(crlf));
}

TEST_F(LocalizationTest, MissingKeyIsReturnedUnchangedAndNothingIsLogged) {
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Hello");
    // The first lookup has read the string file by now. Clearing here leaves only what the two
    // failing lookups might log.
    Log::Get().Clear();
    EXPECT_EQ(Localization::getLocalizedString(engine_, "ttbUndo"), "ttbUndo");
    // Here the middle argument names another string file, which the pack does not have. The key
    // comes back although Default holds a greeting, so there is no fallback between files.
    EXPECT_EQ(Localization::getLocalizedString(engine_, "Other", "greeting"), "greeting");
    EXPECT_TRUE(Log::Get().Lines().empty());
}

TEST(LocalizationCodes, DeviceLanguageToCode) {
    struct Case {
        const char* systemLanguage;
        const char* culture;
        const char* code;
    };
    // The culture decides over the language name: German with fr-CA gives fr, and Hindi with en-IN
    // gives en. Some codes differ from the culture's own prefix, such as ja to jp and nb to no,
    // and Chinese splits by region, with TW traditional and CN and SG simplified. A culture with
    // no matching language, such as el-GR, ends at en.
    const Case cases[] = {
        {"Portuguese", "pt-BR", "pt"},
        {"Greek", "el-GR", "en"},
        {"Chinese (traditional)", "zh-TW", "zh/trad"},
        {"Chinese (simplified)", "zh-CN", "zh/simp"},
        {"Chinese", "zh-SG", "zh/simp"},
        {"Japanese", "ja-JP", "jp"},
        {"Norwegian", "nb-NO", "no"},
        {"Hindi", "hi-IN", "hi"},
        {"Hindi", "en-IN", "en"},
        {"German", "fr-CA", "fr"},
        {"Unknown", "xx", "en"},
        {"English", "en-US", "en"},
    };
    for (const Case& c : cases) {
        // A fresh device for each case, so nothing carries over from the one before.
        Device device;
        device.systemLanguage = c.systemLanguage;
        device.cultureName = c.culture;
        EXPECT_EQ(Localization::converSystemLangToCode(device), c.code)
            << c.systemLanguage << " " << c.culture;
    }
}

TEST_F(LocalizationTest, TraditionalChineseReadsItsOwnFolder) {
    // The slash in the code zh/trad doubles as a folder level, so the code goes into the path
    // unchanged.
    Put("Localization/zh/trad/Default", "\"greeting\" = \"\u4f60\u597d\"");
    SetDevice("Chinese (traditional)", "zh-TW");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "\u4f60\u597d");
    EXPECT_EQ(Localization::langCode(engine_), "zh/trad");
}

TEST_F(LocalizationTest, LanguageWithoutStringFileFallsBackToEnglishWithAWarning) {
    // The German folder exists and holds files, one of them even named Default.png, yet it does
    // not count as a language. Only a file named exactly Default does.
    Put("Localization/de/classic_helpContent.png", "picture");
    Put("Localization/de/Default.png", "a picture is not a string file");
    SetDevice("German", "de-DE");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Hello");
    EXPECT_EQ(Localization::langCode(engine_), "en");
    EXPECT_TRUE(Log::Get().Contains("Language with code de not found. Default Language will be used"));
    // The fallback covers pictures as well. The German picture exists, but after the lookup the
    // language is en, whose folder has no such picture.
    EXPECT_FALSE(Localization::getLocalizedSprite(engine_, "classic_helpContent"));
}

TEST_F(LocalizationTest, SwitchingLanguageRereadsTheFilesAndChecksTheCodeAtTheNextLookup) {
    Put("Localization/fr/Default", "\"greeting\" = \"Bonjour\"");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Hello");
    Localization::setLanguageCode(engine_, "fr");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Bonjour");
    Localization::setLanguageCode(engine_, "xx");
    // The order matters here. Setting a code stores it unchecked, so xx is still reported until
    // the next lookup finds no string file for it, gives the English text and logs the warning.
    EXPECT_EQ(Localization::langCode(engine_), "xx");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Hello");
    EXPECT_TRUE(Log::Get().Contains("Language with code xx not found. Default Language will be used"));

    // Another run in the same process works out its own language and reads its own files.
    Localization::setLanguageCode(engine_, "fr");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Bonjour");
    // The second engine shares the pack but has its own user folder. It answers in English while
    // the first is set to French, and the last check shows that its lookups left the first one's
    // language alone.
    Engine other(EngineConfig{root_ / "other-user", {root_ / "pack"}, 1, {800, 600}});
    EXPECT_EQ(Localization::getLocalizedString(other, "greeting"), "Hello");
    EXPECT_EQ(Localization::langCode(other), "en");
    EXPECT_EQ(Localization::getLocalizedString(engine_, "greeting"), "Bonjour");
}

TEST_F(LocalizationTest, LocalizedPicturesComeFromTheLanguageFolder) {
    // An empty string file is enough to make French count as present. Without it the lookup would
    // fall back to English and miss the pictures below.
    Put("Localization/fr/Default", "");
    Put("Localization/fr/classic_U_savedGameBox.png", "picture");
    Put("Localization/fr/U_pauseMenu.txt", "not a picture");
    SetDevice("French", "fr-FR");
    // The answer is the path inside the pack without its extension.
    EXPECT_EQ(Localization::getLocalizedSprite(engine_, "classic_U_savedGameBox"),
              "Localization/fr/classic_U_savedGameBox");
    EXPECT_EQ(Localization::getLocalizedTexture(engine_, "classic_U_savedGameBox"),
              "Localization/fr/classic_U_savedGameBox");
    // The name must match in full: the classic_ picture does not stand in for the barnyard_ one.
    // In the next check the file has the right name but is a .txt, so it is not taken as a
    // picture.
    EXPECT_FALSE(Localization::getLocalizedSprite(engine_, "barnyard_U_savedGameBox"));
    EXPECT_FALSE(Localization::getLocalizedSprite(engine_, "U_pauseMenu"));
}

TEST(CultureUppercase, FollowsTheCulture) {
    struct Case {
        const char* text;
        const char* culture;
        const char* upper;
    };
    // The same word gives two results: in Turkish the small i becomes a capital with a dot, in
    // English a plain I. The German sharp s stays one letter instead of turning into SS, and kana,
    // which have no case, come back unchanged.
    const Case cases[] = {
        {"Next puzzle 2", "en-US", "NEXT PUZZLE 2"},
        {"istanbul", "en-US", "ISTANBUL"},
        {"istanbul", "tr-TR", "\u0130STANBUL"},
        {"stra\u00dfe", "de-DE", "STRA\u00dfE"},
        {"\u00e9t\u00e9", "fr-FR", "\u00c9T\u00c9"},
        {"\u043f\u0440\u0438\u0432\u0435\u0442", "ru-RU", "\u041f\u0420\u0418\u0412\u0415\u0422"},
        {"\u3042", "ja-JP", "\u3042"},
    };
    for (const Case& c : cases) EXPECT_EQ(UppercaseForCulture(c.text, c.culture), c.upper) << c.text;
}

TEST(EnglishStrings, EveryKeyTheGameLooksUpHasAText) {
    const fs::path root = jw::testing::FreshTestFolder("localization-english");
    Engine engine(EngineConfig{root, {JADEWELL_SOURCE_DATA_DIR}, 1, {800, 600}});
    Log::Get().Clear();
    const char* keys[] = {"ttbBarnyard",
                          "ttbCancel",
                          "ttbChangeBackground",
                          "ttbClose",
                          "ttbContinue",
                          "ttbDedudaDiziri",
                          "ttbEffects",
                          "ttbHelp",
                          "ttbHint",
                          "ttbLevels",
                          "ttbMainMenu",
                          "ttbMusic",
                          "ttbNextPuzzle",
                          "ttbPause",
                          "ttbPlayButton",
                          "ttbResetScores",
                          "ttbReshuffle",
                          "ttbRestart",
                          "ttbSounds",
                          "ttbSpeedPlayButton",
                          "ttbSwitchTheme",
                          "ttbTimer",
                          "ttbUndo",
                          "ttbWeeklyButton",
                          "btnTutorial",
                          "ok",
                          "invitecopied",
                          "privacytext",
                          "ttMahjongLeaderboad",
                          "ttCurrentLeaderboad",
                          "ttPriorLeaderboard",
                          "ttTournament",
                          "ttName",
                          "ttScore",
                          "ttchapter1Leaderboad",
                          "ttchapter2Leaderboad",
                          "ttchapter3Leaderboad",
                          "ttchapter4Leaderboad",
                          "ttchapter5Leaderboad",
                          "ttchapter6Leaderboad",
                          "onboarding1",
                          "onboarding2",
                          "onboarding3",
                          "onboarding4",
                          "onboarding5",
                          "onboarding1b",
                          "onboarding2b",
                          "onboarding4b",
                          "onboarding5b",
                          "onboardingSkip",
                          "mahjongdialog",
                          "mahjongaccount",
                          "login",
                          "signup",
                          "reset",
                          "resetpassword",
                          "forgotpassword",
                          "firstname",
                          "lastname",
                          "enteremail",
                          "enterpassword",
                          "confirmpassword",
                          "emptyfields",
                          "emailerror",
                          "emailmissing",
                          "emailinvalid",
                          "emailnotavailable",
                          "emailduplicate",
                          "emailnotexist",
                          "emailpassword",
                          "passwordlength",
                          "passwordnotmatch",
                          "passwordemailsent",
                          "proceeding",
                          "deleteaccount",
                          "connectionerror",
                          "leaderboardconnectionerror",
                          "signupconnectionerror",
                          "resetpasswordconnectionerror",
                          "updateleaderboardconnectionerror",
                          "updateweeklytournamentconnectionerror",
                          "qs_quality",
                          "qs_lowresources",
                          "qs_medium",
                          "qs_highest",
                          "yes",
                          "no",
                          "invitesubject",
                          "invitemessage"};
    for (const char* key : keys) {
        std::string text = Localization::getLocalizedString(engine, key);
        // A missing key comes back unchanged, so a text equal to its key counts as missing. The
        // comparison is exact: for the key "no" the text "No" passes and "no" fails.
        EXPECT_NE(text, key);
        EXPECT_FALSE(text.empty()) << key;
    }
    EXPECT_EQ(Localization::langCode(engine), "en");
    // A well-formed file: no line was skipped.
    EXPECT_FALSE(Log::Get().Contains("Localization: skipped"));
}

// The placeholders of a text, such as {0}, in order.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    // In "Level {0} of {1}" the first brace is at 6 and its partner at 8, so 3 characters are
    // taken, giving {0} and then {1}. An opening brace with no closing one after it adds nothing.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open);
        if (close != std::string::npos) found.push_back(text.substr(open, close - open + 1));
    }
    return found;
}

TEST(ShippedStrings, EveryLanguageHasEveryEnglishKeyAndReadsCleanly) {
    const fs::path root = jw::testing::FreshTestFolder("localization-languages");
    Engine engine(EngineConfig{root, {JADEWELL_SOURCE_DATA_DIR}, 1, {800, 600}});
    Localization::setLanguageCode(engine, "en");
    // The text itself is not needed. The lookup makes the engine read the English file, so that
    // its table can be fetched on the next line.
    Localization::getLocalizedString(engine, "yes");
    // Copied rather than kept as a pointer, because the loop switches this same engine to other
    // languages while English stays the yardstick.
    const Localization::StringTable english = *Localization::TableOf(engine, "Default");
    const char* codes[] = {"ar", "de", "es", "fr", "he", "hi", "hu", "id", "it", "jp",      "ko",
                           "nl", "no", "pl", "pt", "ru", "sv", "th", "tr", "vi", "zh/simp", "zh/trad"};
    for (const char* code : codes) {
        // Cleared for each language, so that a message is blamed on the right code.
        Log::Get().Clear();
        Localization::setLanguageCode(engine, code);
        Localization::getLocalizedString(engine, "yes");
        // If the language had no string file, the lookup above would have fallen back and this
        // would read en.
        EXPECT_EQ(Localization::langCode(engine), code) << "no string file";
        // Nothing skipped: every pair line had a quoted key and text, and no key came twice.
        EXPECT_TRUE(Log::Get().Lines().empty())
            << code << ": " << ::testing::PrintToString(Log::Get().Lines());
        const Localization::StringTable* table = Localization::TableOf(engine, "Default");
        ASSERT_TRUE(table) << code;
        for (const auto& [key, englishText] : english) {
            auto found = table->find(key);
            // Reports the gap and moves on, since there is no text to check, so one run lists
            // every missing key of every language.
            if (found == table->end()) {
                ADD_FAILURE() << code << " lacks " << key;
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << code << " " << key;
            // The order counts as well as the set: a translation that uses {1} before {0} fails
            // against an English text with {0} first.
            EXPECT_EQ(Placeholders(found->second), Placeholders(englishText)) << code << " " << key;
        }
        // The opposite direction: a key that English lacks, such as a misspelt one, would pass the
        // loop above unseen.
        for (const auto& [key, text] : *table)
            EXPECT_TRUE(english.count(key)) << code << " has extra " << key;
        // The skip button breaks its line at the @.
        EXPECT_NE(table->at("onboardingSkip").find('@'), std::string::npos) << code;
    }
}

}  // namespace
}  // namespace jw
