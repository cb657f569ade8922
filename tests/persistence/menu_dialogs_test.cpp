/*
 * Drives the main menus inside the test process and checks the dialogs, panels and texts against
 * what ends up in the data folder, the settings, the log and the session. A test first lays out
 * its files, then calls StartEngine, sets session state or settings, and only then loads a screen,
 * which picks them up. Run feeds script lines to the game, and its waits let timed behaviour be
 * checked just before and just after the moment it is due. Tests that go through several cases
 * call SetUp again for each fresh start.
 */
#include <gtest/gtest.h>

#include "board/GameLook.h"
#include "online/OnlineSession.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "board/GameModes.h"
#include "board/Road.h"
#include "localization/Localization.h"
#include "localization/SetUITextLocalizedText.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/HeadlessDriver.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameScores.h"
#include "progress/LevelsGameDataScores.h"
#include "progress/PanelQuality.h"
#include "progress/ScoresCodec.h"
#include "screens/flow/GameSetup.h"
#include "screens/game/MahjongGameController.h"
#include "screens/menus/ResetScoresCanvas.h"
#include "screens/menus/SavedGameCanvas.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// The real main menus in process, on the shipped layouts and string files, driven by the headless driver.
class MenuDialogsTest : public ::testing::Test {
  protected:
    // Also called inside loops, to give a case an empty log and a fresh folder. Until StartEngine
    // runs again, game_, engine_ and driver_ still belong to the case before.
    void SetUp() override {
        Log::Get().Clear();
        folder_ = jw::testing::FreshFolderForCurrentTest("menus-");
        fs::create_directories(folder_ / "data");
        fs::create_directories(folder_ / "pack");
    }

    // Kept apart from SetUp so that a test can put files in the folder before the game sees them.
    // game_ owns the engine and the driver; the two plain pointers, and references taken from the
    // old engine, hold only until the next call.
    void StartEngine() {
        EngineConfig config = jw::testing::GameTestConfig(folder_ / "data", 7, {folder_ / "pack"});
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
        engine_ = &game_->engine;
        driver_ = &game_->driver;
    }

    void Run(const std::string& line) { game_->Run(line); }
    // The puzzle on this engine's road: what the next game screen builds.
    PuzzleChoice& RoadPuzzle() { return engine_->session().Get<Road>().puzzle; }

    // A missing object counts as not shown, just like an inactive one or one under an inactive
    // parent. A false alone therefore does not tell a closed dialog from a mistyped path.
    bool Shown(const std::string& path) {
        GameObject* object = engine_->Find(path);
        return object && object->activeInHierarchy();
    }

    fs::path DataFile(const std::string& name) const { return folder_ / "data" / name; }
    std::string ReadData(const std::string& name) const {
        return ReadWholeFile(DataFile(name)).value_or("<missing>");
    }

    // Chapter 2, level 40, 95 seconds and 2 hints: the tests that accept this game look for these
    // numbers on the road and in the log.
    static constexpr const char* kSavedRecord =
        R"({"ChapterID":2,"LevelID":40,"TimeSeconds":95,"Hints":2,"AllPuzzleTiles":[],"DeletedPairs":[]})";

    fs::path folder_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
    Engine* engine_ = nullptr;
    HeadlessDriver* driver_ = nullptr;
};

TEST_F(MenuDialogsTest, TheResumeDialogOpensOneSecondAfterStartOnlyWhenTheFileHoldsAGame) {
    struct Case {
        const char* name;
        std::optional<std::string> fileText;
        bool opens;
    };
    for (const Case& c : {Case{"no file", std::nullopt, false}, Case{"empty file", std::string(), false},
                          Case{"saved game", std::string(kSavedRecord), true}}) {
        SetUp();
        if (c.fileText) {
            ASSERT_TRUE(WriteFileAtomically(DataFile("savedgame.dat"), *c.fileText));
        }
        StartEngine();
        Run("load ClassicMahjongMainScene");
        // 0.95 and then 0.1 seconds put the two checks on either side of the one-second mark.
        Run("wait 0.95");
        EXPECT_FALSE(Shown("SavedGameCanvas/SavedGameDialog")) << c.name;
        Run("wait 0.1");
        EXPECT_EQ(Shown("SavedGameCanvas/SavedGameDialog"), c.opens) << c.name;
        // A missing file is created empty, so the next start finds "no saved game" at once.
        EXPECT_EQ(ReadData("savedgame.dat"), c.fileText.value_or("")) << c.name;
        // The path is logged only when there was no file; an empty one that already exists brings
        // no such line. SetUp clears the log, so the first case's line cannot count for the later
        // ones.
        EXPECT_EQ(Log::Get().Contains("GAME DATA FILE PATH: ==============> "), !c.fileText) << c.name;
    }
}

TEST_F(MenuDialogsTest, DecliningEmptiesTheFileAndClosesTheDialog) {
    ASSERT_TRUE(WriteFileAtomically(DataFile("savedgame.dat"), kSavedRecord));
    StartEngine();
    Run("load ClassicMahjongMainScene");
    Run("wait 1.1");
    Run("tap SavedGameCanvas/SavedGameDialog/DialogBox/CancelButton");
    EXPECT_EQ(ReadData("savedgame.dat"), "");
    EXPECT_FALSE(Shown("SavedGameCanvas/SavedGameDialog"));
    EXPECT_EQ(engine_->ActiveScreenName(), "ClassicMahjongMainScene");
    // Were this left set, the next game screen would try to resume a game that has just been
    // thrown away.
    EXPECT_FALSE(RoadPuzzle().openSavedGame);
}

TEST_F(MenuDialogsTest, AcceptingOpensTheGameScreenOfTheLookChosenNowWithTheSavedPuzzle) {
    ASSERT_TRUE(WriteFileAtomically(DataFile("savedgame.dat"), kSavedRecord));
    StartEngine();
    // The record names no look, so the game screen has to follow the one chosen in the session.
    engine_->session().Get<GameLook>().SetGameTypePair(GameTypes::barnyard);
    RoadPuzzle().mode = GameModes::weeklytournament;  // left over from a tournament visit
    // Mode and speed play are set wrong on purpose: accepting must replace both, or the saved game
    // would open as a tournament or a speed game.
    engine_->session().Get<Road>().speedPlay = true;
    Run("load BarnyardMahjongMainScene");
    Run("wait 1.1");
    Run("tap SavedGameCanvas/SavedGameDialog/DialogBox/OkButton");
    // Checked right after the tap, while the menu is still the screen: the road carries the choice
    // across to the game screen, which clears openSavedGame when it takes it.
    EXPECT_EQ(RoadPuzzle().chapter, 2);
    EXPECT_EQ(RoadPuzzle().level, 40);
    EXPECT_EQ(RoadPuzzle().mode, GameModes::normal);
    EXPECT_TRUE(RoadPuzzle().openSavedGame);
    EXPECT_FALSE(engine_->session().Get<Road>().speedPlay);
    for (const char* line : {"CHAPTER ID: 2", "LEVEL ID: 40", "SECONDS: 95", "HINTS: 2", "DELETED TILES: 0"})
        EXPECT_TRUE(Log::Get().Contains(line)) << line;
    Run("wait 0.5");
    EXPECT_EQ(engine_->ActiveScreenName(), "BarnyardMahjongGameScene");
    // The game screen was handed the saved puzzle, and the road's request to resume is used up.
    ASSERT_TRUE(MahjongGameController::Running(*engine_));
    EXPECT_EQ(MahjongGameController::Running(*engine_)->Puzzle(),
              (PuzzleChoice{GameModes::normal, 2, 40, true}));
    EXPECT_FALSE(RoadPuzzle().openSavedGame);
}

TEST_F(MenuDialogsTest, AnUnreadableSavedGameIsSetAsideAndNeverOffered) {
    // Only the first is broken JSON. The others parse, but hold a time at the top of the 32-bit
    // range, a negative chapter and negative hints, so reading must check values as well as form.
    const char* unreadable[] = {"{not json", R"({"ChapterID":1,"LevelID":10,"TimeSeconds":2147483647})",
                                R"({"ChapterID":-1,"LevelID":10})", R"({"ChapterID":1,"Hints":-3})"};
    StartEngine();
    for (const char* text : unreadable) {
        ASSERT_TRUE(WriteFileAtomically(DataFile("savedgame.dat"), text));
        // The first visit moves the text aside and leaves an empty file; the second must find
        // nothing to offer either.
        for (int visit = 0; visit < 2; ++visit) {
            Run("load ClassicMahjongMainScene");
            Run("wait 1.1");
            EXPECT_EQ(engine_->ActiveScreenName(), "ClassicMahjongMainScene") << text;
            EXPECT_FALSE(Shown("SavedGameCanvas/SavedGameDialog")) << text << " visit " << visit;
        }
        EXPECT_FALSE(RoadPuzzle().openSavedGame);
        EXPECT_EQ(ReadData("savedgame.dat"), "") << text;
        EXPECT_EQ(ReadData("savedgame.dat.bad"), text);
    }
    // The newest unreadable file is always plain .bad, and older ones live on under numbers. After
    // four of them, .bad holds the fourth text and .bad.2 the second.
    EXPECT_EQ(ReadData("savedgame.dat.bad.2"), unreadable[1]);
}

TEST_F(MenuDialogsTest, ALocalizedPictureReplacesTheBoxAndItsTextsOnlyInItsOwnStyle) {
    fs::create_directories(folder_ / "pack/Localization/en");
    // Only classic gets pictures, so the other two looks must keep their plain box. The content is
    // no real image; the test goes by the sprite's path alone.
    ASSERT_TRUE(WriteFileAtomically(folder_ / "pack/Localization/en/classic_U_savedGameBox.png", "picture"));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "pack/Localization/en/classic_U_resetBox.png", "picture"));
    StartEngine();
    struct Case {
        GameTypes look;
        const char* screen;
        bool pictured;
    };
    for (Case c : {Case{GameTypes::classic, "ClassicMahjongMainScene", true},
                   Case{GameTypes::barnyard, "BarnyardMahjongMainScene", false},
                   Case{GameTypes::remastered, "RemasteredMahjongMainScene", false}}) {
        engine_->session().Get<GameLook>().SetGameTypePair(c.look);
        Run(std::string("load ") + c.screen);
        for (const char* dialog :
             {"SavedGameCanvas/SavedGameDialog", "ResetScoresCanvas/ResetScoresDialog"}) {
            GameObject* box = engine_->Find(std::string(dialog) + "/DialogBox");
            ASSERT_NE(box, nullptr) << dialog;
            const std::string& sprite = box->GetComponent<Image>()->sprite;
            EXPECT_EQ(sprite.starts_with("Localization/en/classic_U_"), c.pictured)
                << c.screen << " " << dialog;
            // Both dialogs are closed here, so activeInHierarchy would be false in any case. Only
            // the message's own switch shows whether the picture has replaced it.
            EXPECT_EQ(box->FindByPath("Message")->activeSelf(), !c.pictured) << c.screen << " " << dialog;
        }
    }
}

// Counts the resets instead of contacting a service. The canvas holds it by plain pointer, so it
// must live on while the dialog is used.
class FakeOnlineReset : public OnlineScoresReset {
  public:
    void ResetScoresMahjongAndChapter() override { ++calls; }
    int calls = 0;
};

TEST_F(MenuDialogsTest, ResetWritesEmptyResultsAndResetsTheServiceOnlyWhenLoggedIn) {
    JadewellGameData played;
    // One played level makes the stored results differ from empty ones; otherwise a reset that
    // wrote nothing would pass.
    played.FindLevel(1, 5, false)->Time_Secs = 200;
    for (bool loggedIn : {false, true}) {
        SetUp();
        ASSERT_TRUE(WriteFileAtomically(DataFile("convert.dat"), ScoresCodec::Zip(played.ToJson())));
        StartEngine();
        engine_->session().Get<OnlineSession>().IsCloudLogged = loggedIn;
        Run("load ClassicMahjongMainScene");
        FakeOnlineReset online;
        // The canvas comes with the screen, so the fake can be put in only after the load, and
        // must be there before OK is tapped.
        InstanceOf<ResetScoresCanvas>(*engine_)->onlineScoresReset = &online;
        Run("tap ResetScoresCanvas/ResetScoresButton");
        EXPECT_TRUE(Shown("ResetScoresCanvas/ResetScoresDialog"));
        Run("tap ResetScoresCanvas/ResetScoresDialog/DialogBox/OkButton");
        // The file is unpacked before comparing: a reset stores a packed, empty set of results and
        // does not empty the file.
        EXPECT_EQ(JadewellGameData::FromJson(ScoresCodec::UnZip(ReadData("convert.dat"))),
                  JadewellGameData());
        EXPECT_EQ(online.calls, loggedIn ? 1 : 0);
        // The results are gone at once, but the dialog stays for about a second: still open after
        // 0.9, closed after 1.1.
        Run("wait 0.9");
        EXPECT_TRUE(Shown("ResetScoresCanvas/ResetScoresDialog"));
        Run("wait 0.2");
        EXPECT_FALSE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    }
}

TEST_F(MenuDialogsTest, CancellingTheResetKeepsTheResultsAndClosesAfterHalfASecond) {
    // Not a valid packed record, which does not matter: cancelling must leave the file's bytes as
    // they are.
    ASSERT_TRUE(WriteFileAtomically(DataFile("convert.dat"), "stored results"));
    StartEngine();
    Run("load ClassicMahjongMainScene");
    Run("tap ResetScoresCanvas/ResetScoresButton");
    Run("tap ResetScoresCanvas/ResetScoresDialog/DialogBox/CancelButton");
    // Checked at 0.4 and 0.6 seconds, on either side of the half second.
    Run("wait 0.4");
    EXPECT_TRUE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    Run("wait 0.2");
    EXPECT_FALSE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    EXPECT_EQ(ReadData("convert.dat"), "stored results");
}

TEST_F(MenuDialogsTest, AFailedResetWriteKeepsTheDialogOpenAndTheServiceUntouched) {
    fs::create_directories(
        DataFile("convert.dat"));  // a folder where the file should be: no write can succeed
    StartEngine();
    // Logged in, so that only the failed write can explain why the service is not called.
    // Resetting it anyway would leave the online scores empty and the local ones intact.
    engine_->session().Get<OnlineSession>().IsCloudLogged = true;
    Run("load ClassicMahjongMainScene");
    FakeOnlineReset online;
    InstanceOf<ResetScoresCanvas>(*engine_)->onlineScoresReset = &online;
    Run("tap ResetScoresCanvas/ResetScoresButton");
    Run("tap ResetScoresCanvas/ResetScoresDialog/DialogBox/OkButton");
    // Well past the second after which a successful reset closes its dialog.
    Run("wait 1.5");
    EXPECT_TRUE(Shown("ResetScoresCanvas/ResetScoresDialog"));
    EXPECT_EQ(online.calls, 0);
}

TEST_F(MenuDialogsTest, ASecondResetCanvasGivesWayToTheFirst) {
    StartEngine();
    Run("load ClassicMahjongMainScene");
    ResetScoresCanvas* first = InstanceOf<ResetScoresCanvas>(*engine_);
    ASSERT_NE(first, nullptr);
    GameObject& duplicate = engine_->CreateObject("Duplicate");
    duplicate.AddComponent<ResetScoresCanvas>();
    // One frame lets the new component find that the place is taken. Its whole object goes, not
    // just the component, and the registered instance stays the first.
    Run("frames 1");
    EXPECT_EQ(InstanceOf<ResetScoresCanvas>(*engine_), first);
    EXPECT_EQ(engine_->Find("Duplicate"), nullptr);
}

TEST_F(MenuDialogsTest, TheQualityButtonAlternatesMediumAndHighestAndAppliesEachLevel) {
    struct Case {
        std::optional<int> stored;
        const char* shownAtStart;
        const char* afterOnePress;
        int storedAfterOnePress;
        const char* afterTwoPresses;
    };
    // Levels 0, 1 and 2 show as Low, Medium and High, and no stored value means 2. Presses switch
    // between 1 and 2 only: a stored 0 goes to 1, then to 2, and cannot be reached again with the
    // button.
    for (const Case& c : {Case{std::nullopt, "High", "Medium", 1, "High"},
                          Case{0, "Low", "Medium", 1, "High"}, Case{1, "Medium", "High", 2, "Medium"}}) {
        SetUp();
        StartEngine();
        // Stored before the screen loads, because the panel takes its starting level from the
        // setting.
        if (c.stored) Run("pref int QualityLevel " + std::to_string(*c.stored));
        Run("load ClassicMahjongMainScene");
        Text& level = *engine_->Find("Canvas/QualityPanel/QualityText")->GetComponent<Text>();
        EXPECT_EQ(engine_->Find("Canvas/QualityPanel/QualityButtonText")->GetComponent<Text>()->text,
                  "Quality");
        EXPECT_EQ(level.text, c.shownAtStart);
        EXPECT_EQ(engine_->device().qualityLevel, c.stored.value_or(2));
        Run("tap Canvas/QualityPanel/QualityButton");
        EXPECT_EQ(level.text, c.afterOnePress);
        // The fallback of -1 is no level, so a press that stored nothing cannot pass for one that
        // did.
        EXPECT_EQ(engine_->settings().GetInt("QualityLevel", -1), c.storedAfterOnePress);
        EXPECT_EQ(engine_->device().qualityLevel, c.storedAfterOnePress);
        Run("tap Canvas/QualityPanel/QualityButton");
        EXPECT_EQ(level.text, c.afterTwoPresses);
    }
}

TEST_F(MenuDialogsTest, AQualityPanelWithoutItsButtonOrTextSaysSoAndDoesNothing) {
    StartEngine();
    GameObject& object = engine_->CreateObject("Panel");
    object.AddComponent<PanelQuality>();
    Run("frames 1");
    EXPECT_TRUE(Log::Get().Contains(">>>> >>>> Button / Text are null or not assigned in Inspector"));
    // With nothing to press or show, the panel must not store a default level either.
    EXPECT_EQ(engine_->settings().HasKey("QualityLevel"), false);
}

TEST_F(MenuDialogsTest, ScoresLoadHalfASecondAfterTheGameScreenStartsAndOnlyABetterTimeIsStored) {
    // Level 12 of chapter 3 at 200 seconds, or 3:20, is the time to beat. The road is pointed at
    // the same puzzle below, since that is how GameScores knows which result to load.
    JadewellGameData stored;
    *stored.FindLevel(3, 12, false) = LevelData{12, 3, 200, "3:20", 3};
    ASSERT_TRUE(WriteFileAtomically(DataFile("convert.dat"), ScoresCodec::Zip(stored.ToJson())));
    StartEngine();
    RoadPuzzle().chapter = 3;
    RoadPuzzle().level = 12;
    GameObject& object = engine_->CreateObject("Scores");
    GameScores& scores = object.AddComponent<GameScores>();
    Run("frames 1");
    EXPECT_EQ(InstanceOf<GameScores>(*engine_), &scores);
    EXPECT_TRUE(Log::Get().Contains("::::::::::::::::::::::::::: GAMESCORES.CS ATTACHED TO: Scores"));
    // Just short of half a second the previous time is still 0; another 0.1 brings the stored 200.
    Run("wait 0.45");
    EXPECT_EQ(scores._previousScoreSeconds(), 0);
    Run("wait 0.1");
    EXPECT_EQ(scores._previousScoreSeconds(), 200);
    // An equal time is not better: 200 against 200 is turned down, while 199 is stored.
    EXPECT_FALSE(scores.SaveGameScores(LevelData{12, 3, 200, "3:20", 3}));
    EXPECT_TRUE(scores.SaveGameScores(LevelData{12, 3, 199, "3:19", 4}));
    JadewellGameData written = JadewellGameData::FromJson(GameScores::UnZip(ReadData("convert.dat")));
    EXPECT_EQ(written.FindLevel(3, 12, false)->Time_Secs, 199);
    object.Destroy();
    // The object goes with the next frame, and the registered instance must go with it, or later
    // lookups would reach a destroyed component.
    Run("frames 1");
    EXPECT_EQ(InstanceOf<GameScores>(*engine_), nullptr);
}

// A component that reads the results in its Start, as the level lists do.
class ResultsReader : public Component {
  public:
    // Takes the instance without a null check, so the results component must be registered and
    // loaded before any Start runs.
    void Start() override { chapters = InstanceOf<LevelsGameDataScores>(engine())->Scores().GameData.size(); }
    size_t chapters = 0;
};

TEST_F(MenuDialogsTest, LevelResultsAreReadyBeforeTheFirstFrameAndAMissingFileIsCreated) {
    StartEngine();
    GameObject& object = engine_->CreateObject("Results");
    object.AddComponent<LevelsGameDataScores>();
    ResultsReader& reader = object.AddComponent<ResultsReader>();
    Run("frames 1");
    // There was no file, yet the reader already saw six chapters: empty results still hold each
    // chapter, only without played levels.
    EXPECT_EQ(reader.chapters, 6u);
    JadewellGameData written =
        JadewellGameData::FromJson(LevelsGameDataScores::UnZip(ReadData("convert.dat")));
    EXPECT_EQ(written, JadewellGameData());
    EXPECT_TRUE(written.GameData[0].HorseshoeLevels.empty());
}

TEST_F(MenuDialogsTest, ALocalizedTextTakesItsKeysTextOnceAndInUpperCaseWhenAsked) {
    StartEngine();
    struct Case {
        const char* key;
        bool uppercase;
        const char* shown;
    };
    // A key without a text shows itself, which makes a missing translation visible on screen.
    for (Case c : {Case{"ttbUndo", false, "Undo"}, Case{"ttbNextPuzzle", true, "NEXT PUZZLE"},
                   Case{"noSuchKey", false, "noSuchKey"}}) {
        GameObject& object = engine_->CreateObject(c.key);
        Text& text = object.AddComponent<Text>();
        SetUITextLocalizedText& localized = object.AddComponent<SetUITextLocalizedText>();
        // The component writes into the text it is given, so the fields must be filled in before
        // its first frame.
        localized.uiText = &text;
        localized.localizationKey = c.key;
        localized.uppercase = c.uppercase;
        Run("frames 1");
        EXPECT_EQ(text.text, c.shown) << c.key;
        // A later change has to survive the next frame; a component that set its text again each
        // frame would undo what other code writes there.
        text.text = "changed";
        Run("frames 1");
        EXPECT_EQ(text.text, "changed") << c.key;
    }
}

TEST_F(MenuDialogsTest, ThePrivacyButtonShowsTheShippedTextInAPanelThatItsButtonCloses) {
    for (const char* code : {"en", "th", "zh/trad"}) {
        SetUp();
        StartEngine();
        // Set before the load, so that the screen is built in the chosen language.
        Localization::setLanguageCode(*engine_, code);
        Run("load ClassicMahjongMainScene");
        Run("frames 2");
        Run("tap PrivacyButton");
        Run("frames 2");
        ASSERT_TRUE(Shown("InfoCanvas/PrivacyPanel")) << code;
        const std::string text =
            engine_->Find("InfoCanvas/PrivacyPanel/DialogBox/Text")->GetComponent<Text>()->text;
        EXPECT_EQ(text, Localization::getLocalizedString(*engine_, "privacytext")) << code;
        // An unknown key comes back as itself, so the comparison above would also hold if the text
        // were missing in this language. This check rules that out.
        EXPECT_NE(text, "privacytext") << code;
        EXPECT_NE(text.find("Jadewell"), std::string::npos) << code;
        // Offline: nothing is opened in a browser.
        EXPECT_TRUE(engine_->device().openedUrls.empty()) << code;
        Run("tap InfoCanvas/PrivacyPanel/DialogBox/OkButton");
        Run("frames 2");
        EXPECT_FALSE(Shown("InfoCanvas/PrivacyPanel")) << code;
    }
}

TEST_F(MenuDialogsTest, AnInvitationIsCopiedAndANoticeSaysSoForAMomentAfterEachPress) {
    StartEngine();
    Run("load BarnyardMahjongMainScene");
    Run("frames 2");
    EXPECT_FALSE(Shown("InfoCanvas/CopiedNotice"));
    Run("tap InviteButton");
    Run("frames 1");
    EXPECT_EQ(engine_->device().clipboardText,
              Localization::getLocalizedString(*engine_, "invitemessage") + " https://jadewell.example.org");
    ASSERT_TRUE(Shown("InfoCanvas/CopiedNotice"));
    EXPECT_EQ(engine_->Find("InfoCanvas/CopiedNotice/Text")->GetComponent<Text>()->text, "Invitation copied");
    // The first notice is now about 2 seconds old. The second press restarts it, so after 2 more
    // seconds it is still up, though more than 4 have passed since the first; 0.6 later it is
    // gone. It thus stays for between 2 and 2.6 seconds.
    Run("wait 2");
    Run("tap InviteButton");  // a second press starts the notice's time again
    Run("wait 2");
    EXPECT_TRUE(Shown("InfoCanvas/CopiedNotice"));
    Run("wait 0.6");
    EXPECT_FALSE(Shown("InfoCanvas/CopiedNotice"));
}

TEST_F(MenuDialogsTest, TheConnectionAlertAcknowledgesWithItsOwnWordInEveryLanguage) {
    const char* codes[] = {"en", "ar", "de", "es", "fr", "he", "hi", "hu", "id", "it",      "jp",     "ko",
                           "nl", "no", "pl", "pt", "ru", "sv", "th", "tr", "vi", "zh/simp", "zh/trad"};
    StartEngine();
    for (const char* code : codes) {
        Localization::setLanguageCode(*engine_, code);
        // Loaded again for each language, so the label is made anew from that language's strings.
        Run("load ClassicChaptersScene");
        Run("frames 2");
        GameObject* label = engine_->Find("AlertCanvas/ConnectionAlert/DialogBox/OkButton/Label");
        ASSERT_TRUE(label) << code;
        const std::string text = label->GetComponent<Text>()->text;
        EXPECT_EQ(text, Localization::getLocalizedString(*engine_, "ok")) << code;
        // A label that borrowed the word for "yes" would fail here, and the check below catches a
        // language that lacks the key and shows "ok" itself.
        EXPECT_NE(text, Localization::getLocalizedString(*engine_, "yes")) << code;
        EXPECT_NE(text, "ok") << code;
    }
}

TEST_F(MenuDialogsTest, TheRemasteredMenusShowThePuzzleCounterAndMakeItThePuzzleToPlay) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
        int storedAfter;
    };
    // Puzzles run from 1 to 378. Both ends are kept as they are, while 379 and -4 fall back to 1.
    for (Case c : {Case{std::nullopt, "1 / 378", 1}, Case{12, "12 / 378", 12}, Case{378, "378 / 378", 378},
                   Case{379, "1 / 378", 1}, Case{-4, "1 / 378", 1}}) {
        for (const char* screen : {"RemasteredChaptersScene", "RemasteredMahjongMainScene"}) {
            SetUp();
            StartEngine();
            if (c.stored) Run("pref int NextPuzzle " + std::to_string(*c.stored));
            // A different puzzle is put on the road first, so the level checked below can only
            // come from the counter.
            Run("state puzzleToPlay 200");
            Run("load " + std::string(screen));
            Run("frames 2");
            GameObject* value = engine_->Find("Canvas/PuzzleCounter/Value");
            ASSERT_TRUE(value && value->activeInHierarchy()) << screen;
            EXPECT_EQ(value->GetComponent<Text>()->text, c.shown) << screen;
            EXPECT_EQ(RoadPuzzle().level, c.storedAfter) << screen;
            // A value out of range is stored back as 1; a missing one stays missing.
            EXPECT_EQ(engine_->settings().GetInt("NextPuzzle", -1), c.stored ? c.storedAfter : -1) << screen;
            // The counter follows the puzzle to play: another puzzle set is taken back to the counter.
            Run("pref int NextPuzzle 7");
            // Sets the road against the counter: one frame later the counter's 7 must have
            // replaced the 3.
            Run("state puzzleToPlay 3");
            Run("frames 1");
            EXPECT_EQ(value->GetComponent<Text>()->text, "7 / 378") << screen;
            EXPECT_EQ(RoadPuzzle().level, 7) << screen;
        }
    }
    // A saved game resumed from the menu keeps its own puzzle through the fade to the game.
    SetUp();
    ASSERT_TRUE(WriteFileAtomically(DataFile("savedgame.dat"), kSavedRecord));
    StartEngine();
    // The counter says 7 and the saved game 40. Since the menu keeps pulling the road back to its
    // counter, it must stop doing so once the saved game is accepted, or puzzle 7 would replace it
    // before the game screen opens.
    Run("pref int NextPuzzle 7");
    engine_->session().Get<GameLook>().SetGameTypePair(GameTypes::remastered);
    Run("load RemasteredMahjongMainScene");
    Run("wait 1.1");
    Run("tap SavedGameCanvas/SavedGameDialog/DialogBox/OkButton");
    Run("wait 1");
    EXPECT_EQ(engine_->ActiveScreenName(), "RemasteredMahjongGameScene");
    EXPECT_EQ(RoadPuzzle().level, 40);
    // The other looks' menus have none.
    Run("load ClassicChaptersScene");
    Run("frames 2");
    EXPECT_FALSE(engine_->Find("Canvas/PuzzleCounter"));
}

}  // namespace
}  // namespace jw
