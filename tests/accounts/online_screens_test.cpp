/*
 * Plays the online screens from end to end: script lines drive a real game in process, whose
 * service client talks to a real server process over loopback. Run feeds one line to the game, and
 * Until keeps drawing single frames until a condition holds, because the service's answers arrive
 * while frames pass. Other players are made through separate clients, so their logins never touch
 * the game's session. What the tests expect is read from the object tree, the engine's dump, the
 * stored settings and the server itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/GameModes.h"
#include "board/TileKind.h"
#include "localization/Localization.h"
#include "localization/NumberFormat.h"
#include "online/HttpBackendService.h"
#include "online/OnlineSession.h"
#include "online/StringCipher.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/ScoreRules.h"
#include "screens/game/MahjongGameController.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"
#include "tests/accounts/ServerProcess.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoardScreen = "ClassicTournamentResultsScene";
// Compared exactly with the name's colour to tell the player's own row from the others.
const Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// The real game in process, its service client pointed at the real server on loopback, and a second player
// who plays from a client of their own.
class OnlineScreensTest : public ::testing::Test {
  protected:
    // The server comes first, since its address is needed to point the game's client at it. If it
    // fails to start, the assertion leaves SetUp before a game exists, and the test body is
    // skipped.
    void SetUp() override {
        Log::Get().Clear();
        folder_ = testing::FreshFolderForCurrentTest("online-");
        fs::create_directories(folder_ / "data");
        fs::create_directories(folder_ / "server");
        server_ = std::make_unique<testing::ServerProcess>(folder_ / "server");
        ASSERT_FALSE(server_->address().empty()) << "the server did not start";
        EngineConfig config = testing::GameTestConfig(folder_ / "data", 7);
        game_ = std::make_unique<testing::InProcessGame>(config);
        game_->engine.SetBackend(MakeBackendService(server_->address()));
    }

    // Takes the game down before the server, so that its client is gone before the other end of
    // the connection.
    void TearDown() override {
        game_.reset();
        server_.reset();
    }

    void Run(const std::string& line) { game_->Run(line); }
    // Runs one frame a pass, so game time moves on only while waiting. Callers take false to mean
    // that the state was not reached within the given seconds.
    bool Until(const std::function<bool()>& done, double seconds = 15) {
        return testing::PumpUntil([this] { Run("frames 1"); }, done, seconds);
    }
    // The object's parents must be active too. An object that does not exist counts as not shown,
    // so a negative check holds whether it is hidden or absent.
    bool Shown(const std::string& path) const {
        GameObject* object = game_->engine.Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* object = game_->engine.Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Waits for the fade as well as the name, since the new screen can already be active while the
    // fade still runs.
    bool OnScreen(const std::string& screen) const {
        return game_->engine.ActiveScreenName() == screen && !game_->engine.fade().active();
    }
    void TypeInto(const std::string& field, const std::string& text) {
        Run("tap " + field);
        Run("type " + text);
    }
    // Fills email, first name, last name, password and its repetition in the order Tab walks them,
    // then submits with Return. The name is fixed, so whoever signs up here appears on the boards
    // as "Ann Lee".
    void FillSignUp(const std::string& email, const std::string& password) {
        TypeInto("SignUpEmailInput", email);
        Run("key Tab");  // every field hands the keyboard on to the next
        Run("type Ann");
        Run("key Tab");
        Run("type Lee");
        Run("key Tab");
        Run("type " + password);
        Run("key Tab");
        Run("type " + password);
        Run("key Return");
    }
    // Needs a player who is not logged in; for a logged-in one the same button leads to the board.
    // A failed assertion here leaves only this helper, and the calling test carries on.
    void OpenDialogsFromChapters() {
        Run("load ClassicChaptersScene");
        Run("tap LeaderboardButton");
        ASSERT_TRUE(Until([this] { return Shown("AlertCanvas/CloudConnect/Dialog"); }));
    }
    // A second player with an account and points of their own.
    void AddRival(const std::string& email, const std::string& name, int overall, int chapter1) {
        std::unique_ptr<BackendService> rival = MakeBackendService(server_->address());
        ASSERT_TRUE(testing::Answered(*rival, [&](auto ok, auto fail) {
            rival->RegisterUser("jadewell", email, "rivalpass", false, ok, fail);
        }));
        // The calls that follow name no account and act for whoever this client is logged in as,
        // so the login has to come before them.
        LogIn(*rival, email, "rivalpass");
        ASSERT_TRUE(testing::Answered(
            *rival, [&](auto ok, auto fail) { rival->UpdateUserTitleDisplayName(name, ok, fail); }));
        PostPoints(*rival, overall, chapter1);
    }
    void LogIn(BackendService& client, const std::string& email, const std::string& password) {
        LoginRequest request;
        request.titleId = "jadewell";
        request.email = email;
        request.password = password;
        ASSERT_TRUE(testing::Answered(
            client, [&](auto ok, auto fail) { client.LoginWithEmailAddress(request, ok, fail); }));
    }
    void PostPoints(BackendService& client, int overall, int chapter1) {
        ASSERT_TRUE(testing::Answered(client, [&](auto ok, auto fail) {
            client.UpdatePlayerStatistics({{"JadewellTournament", overall}, {"Chapter1Tournament", chapter1}},
                                          ok, fail);
        }));
    }
    // Rows count from 1 and keep counting across the columns: row 10 is Column1/Rows/Row10, row 11
    // is Column2/Rows/Row11. The colour is checked both ways, so a yellow row that is not the
    // player's fails too.
    void ExpectRow(int row, const std::string& rank, const std::string& name, const std::string& points,
                   bool own) {
        const std::string column = row <= 10 ? "Column1" : "Column2";
        const std::string base = "Canvas/" + column + "/Rows/Row" + std::to_string(row) + "/";
        EXPECT_EQ(TextAt(base + "Rank"), rank) << row;
        EXPECT_EQ(TextAt(base + "Name"), name) << row;
        EXPECT_EQ(TextAt(base + "Score"), points) << row;
        Text* text = game_->engine.Find(base + "Name")->GetComponent<Text>();
        EXPECT_EQ(text->color == kYellow, own) << row;
    }

    // Taps free pairs until the board is cleared, waiting out the reshuffle of a board without one; 80 s
    // into the game, as the results store keeps no time faster than a hand can clear the level.
    // Returns the clock's seconds at the end.
    int ClearBoard() {
        Run("wait 80");
        // The bound of 400 passes ends the loop on a board that never clears. A pass either taps
        // one pair or waits a second, and the dump is taken anew each time because every removed
        // pair can free other tiles.
        for (int guard = 0; guard < 400 && !game_->engine.Dump()["board"]["showWin"]; ++guard) {
            std::vector<std::string> pair = FreePair(game_->engine.Dump()["board"]);
            if (pair.empty()) {
                Run("wait 1");
                continue;
            }
            Run("tap " + pair[0]);
            Run("tap " + pair[1]);
        }
        const nlohmann::json board = game_->engine.Dump()["board"];
        EXPECT_TRUE(board["showWin"]) << "the board was not cleared";
        return board["GameTime_secs"];
    }
    // Returns the names of the first two matching tiles that are both free and shown, or an empty
    // list when there are none. The inner loop starts at a + 1, so a tile is never paired with
    // itself.
    static std::vector<std::string> FreePair(const nlohmann::json& board) {
        std::vector<std::string> free;
        for (const nlohmann::json& tile : board["tiles"])
            if (tile["free"] && tile["shown"]) free.push_back(tile["name"]);
        for (size_t a = 0; a < free.size(); ++a)
            for (size_t b = a + 1; b < free.size(); ++b)
                if (KindsMatch(KindOfName(free[a]), KindOfName(free[b]))) return {free[a], free[b]};
        return {};
    }
    std::string TournamentTitle(int number) const {
        return Localization::getLocalizedString(game_->engine, "ttTournament") + " # " +
               std::to_string(number);
    }

    // No request of the game is under way.
    bool Settled() const { return game_->engine.backend().PendingRequests() == 0; }

    // Members are destroyed in reverse order, so the game goes before the server here just as in
    // TearDown.
    fs::path folder_;
    std::unique_ptr<testing::ServerProcess> server_;
    std::unique_ptr<testing::InProcessGame> game_;
};

// Bob's points bracket whatever Ann can earn: 1,000,000 keeps him ahead overall, while 1 leaves
// him behind on chapter 1. Her single result must therefore rank second on one board and first on
// the other.
TEST_F(OnlineScreensTest, SignUpThenAClearedLevelRanksBothPlayersRightWithTheOwnRowInYellow) {
    // Bob leads the overall board and trails on chapter 1's.
    AddRival("bob@example.org", "Bob Brown", 1000000, 1);
    OpenDialogsFromChapters();
    Run("tap ShowSignUpButton");
    // Typed with capitals and a trailing space, while the search of the settings below looks for
    // the lower-case address.
    FillSignUp("Ann@Example.org ", "secret1");
    ASSERT_TRUE(Until([this] { return OnScreen(kBoardScreen); }));
    EXPECT_EQ(TextAt("Canvas/Title"), Localization::getLocalizedString(game_->engine, "ttMahjongLeaderboad"));
    ExpectRow(1, "1", "Bob Brown", "1,000,000", false);
    EXPECT_FALSE(Shown("Canvas/Column2"));  // one row: the second column is hidden
    // The credentials are stored enciphered, never as typed.
    const std::string settings = ReadWholeFile(folder_ / "data" / "settings.json").value_or("");
    // Proves that the file was read and the login stored. An unreadable file would give an empty
    // string, on which the two checks for absence would pass by themselves.
    EXPECT_NE(settings.find("\"Email\""), std::string::npos);
    EXPECT_EQ(settings.find("secret1"), std::string::npos);
    EXPECT_EQ(settings.find("ann@example.org"), std::string::npos);

    // Ann clears level 10 of chapter 1; its points go to both boards.
    Run("state chapterSelected 1");
    Run("state puzzleToPlay 10");
    Run("load ClassicMahjongGameScene");
    // The expected points are worked out from the clock's final seconds with the game's own
    // scoring rule, then grouped as the board shows them.
    const std::string annPoints = FormatGrouped(PointsForTime(ClearBoard()), "en-US");
    // Settled is also true before a request has been sent, so the game first gets a second to send
    // its result.
    Run("wait 1");
    ASSERT_TRUE(Until([this] { return Settled(); }));
    Run("load ClassicChaptersScene");
    ASSERT_TRUE(Until([this] { return Settled(); }));
    Run("tap LeaderboardButton");
    ASSERT_TRUE(Until([this] { return OnScreen(kBoardScreen); }));
    ExpectRow(1, "1", "Bob Brown", "1,000,000", false);
    ExpectRow(2, "2", "Ann Lee", annPoints, true);

    // Back depends on the board: the overall one returns to the chapters, the chapter's own to its
    // level list.
    Run("tap BackButton");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicChaptersScene"); }));
    Run("tap ChapterButton1");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicLevelSelectScene"); }));
    Run("tap LeaderboardButton");
    ASSERT_TRUE(Until([this] { return OnScreen(kBoardScreen); }));
    EXPECT_EQ(TextAt("Canvas/Title"),
              Localization::getLocalizedString(game_->engine, "ttchapter1Leaderboad"));
    ExpectRow(1, "1", "Ann Lee", annPoints, true);  // chapter 1 holds all of her points
    ExpectRow(2, "2", "Bob Brown", "1", false);
    Run("tap BackButton");
    EXPECT_TRUE(Until([this] { return OnScreen("ClassicLevelSelectScene"); }));
}

TEST_F(OnlineScreensTest, ATournamentPuzzleCountsForTheWeekAndANewWeekResetsTheScoresAndKeepsThePriorBoard) {
    // The week's puzzles must be on the server before the weekly list is opened; the fixed seed is
    // there to make them repeatable.
    ASSERT_EQ(server_->Admin("tournament-levels --seed 3"), 0);
    AddRival("ann@example.org", "Ann Lee", 0, 0);
    // Ann has played before: her account is stored, enciphered.
    game_->engine.settings().SetString("Email", StringCipher::Encrypt("ann@example.org"));
    // Must be the password that AddRival registers with, or the weekly button could not log Ann
    // in.
    game_->engine.settings().SetString("Password", StringCipher::Encrypt("rivalpass"));
    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicWeeklyLevelsScene"); }));
    EXPECT_EQ(TextAt("Canvas/Title"), TournamentTitle(1));
    EXPECT_FALSE(Shown("Canvas/PriorWeekButton"));  // no week before this one

    Run("tap LevelButton1");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicMahjongGameScene"); }));
    ClearBoard();
    Run("wait 1");
    ASSERT_TRUE(Until([this] { return Settled(); }));
    Run("tap Canvas/EndOfGame/EndOfGamePanel/LevelsButton");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicWeeklyLevelsScene"); }));
    const std::string time = TextAt("Canvas/Puzzles/LevelButton1/Text_ScoreTime");
    EXPECT_NE(time, "");
    EXPECT_TRUE(Shown("Canvas/Puzzles/LevelButton1/Stars/Image_Star1"));
    // Only the puzzle that was played may show a time.
    EXPECT_EQ(TextAt("Canvas/Puzzles/LevelButton2/Text_ScoreTime"), "");

    Run("tap CurrentWeekButton");
    ASSERT_TRUE(Until([this] { return OnScreen(kBoardScreen); }));
    EXPECT_EQ(TextAt("Canvas/Title"), TournamentTitle(1));
    // Read from the screen and kept, so that after the rollover the prior week's board can be held
    // to the same figure. AddRival posts nothing to the weekly statistic, so points other than 0
    // come from the cleared puzzle.
    const std::string weekPoints = TextAt("Canvas/Column1/Rows/Row1/Score");
    ExpectRow(1, "1", "Ann Lee", weekPoints, true);
    EXPECT_NE(weekPoints, "0");

    // A new week on the server: the list starts afresh, and last week's board keeps Ann's points.
    ASSERT_EQ(server_->Admin("statistic rollover WeeklyTournament"), 0);
    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    // Waits for the requests too, since the reload below is meant to draw the list from the new
    // week's data.
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicWeeklyLevelsScene") && Settled(); }));
    Run("load ClassicWeeklyLevelsScene");  // the list as the new week's data show it
    EXPECT_EQ(TextAt("Canvas/Title"), TournamentTitle(2));
    EXPECT_EQ(TextAt("Canvas/Puzzles/LevelButton1/Text_ScoreTime"), "");
    ASSERT_TRUE(Shown("Canvas/PriorWeekButton"));
    Run("tap PriorWeekButton");
    ASSERT_TRUE(Until([this] { return OnScreen(kBoardScreen); }));
    // The current week is now number 2, so the prior board must carry number 1.
    EXPECT_EQ(TextAt("Canvas/Title"), TournamentTitle(1));
    ExpectRow(1, "1", "Ann Lee", weekPoints, true);
}

TEST_F(OnlineScreensTest, RefusedLoginsAndSignUpsShowTheirMessages) {
    AddRival("bob@example.org", "Bob Brown", 100, 100);
    OpenDialogsFromChapters();
    Run("tap ShowLoginButton");
    // The message is a localization key; the expected text is looked up from it in the loop.
    struct Case {
        const char* email;
        const char* password;
        const char* message;
    } logins[] = {
        {"bob@example.org", "wrongpass", "emailpassword"},
        {"nobody@example.org", "rivalpass", "emailmissing"},
    };
    for (const Case& c : logins) {
        // Sets the text directly, which replaces what the case before left in the field.
        game_->engine.Find("LoginEmailInput")->GetComponent<InputField>()->SetText(c.email);
        game_->engine.Find("LoginPasswordInput")->GetComponent<InputField>()->SetText(c.password);
        Run("tap LoginButton");
        const std::string expected = Localization::getLocalizedString(game_->engine, c.message);
        // The two cases expect different messages, so the second cannot pass on the text left by
        // the first.
        EXPECT_TRUE(Until([&] { return TextAt("LoginMessage") == expected; })) << c.email;
        EXPECT_TRUE(Shown("AlertCanvas/CloudConnect/LoginDialog"));
    }
    Run("tap CloseLoginButton");
    Run("wait 0.6");
    EXPECT_FALSE(Shown("AlertCanvas/CloudConnect/LoginDialog"));

    Run("tap LeaderboardButton");
    ASSERT_TRUE(Until([this] { return Shown("AlertCanvas/CloudConnect/Dialog"); }));
    Run("tap ShowSignUpButton");
    FillSignUp("BOB@example.org", "another1");  // sent lower-cased: the address Bob has
    const std::string duplicate = Localization::getLocalizedString(game_->engine, "emailduplicate");
    EXPECT_TRUE(Until([&] { return TextAt("SignUpMessage") == duplicate; }));
    // A refused sign-up must not move the player to another screen.
    EXPECT_EQ(game_->engine.ActiveScreenName(), "ClassicChaptersScene");
}

// A logged-in player finds the account's deletion on the leaderboard screen; it asks first, and once the
// account is gone the game is logged out, back on the main menu, and plays on.
TEST_F(OnlineScreensTest, ADeletedAccountIsGoneFromTheServerAndTheGamePlaysOnLoggedOut) {
    OpenDialogsFromChapters();
    Run("tap ShowSignUpButton");
    FillSignUp("ann@example.org", "secret1");
    // Waits until the requests that follow the sign-up are answered, so that none is still under
    // way when the account is deleted.
    ASSERT_TRUE(Until([this] { return OnScreen(kBoardScreen) && Settled(); }));
    ASSERT_TRUE(Shown("AccountPanel"));
    EXPECT_EQ(TextAt("AccountCanvas/AccountPanel/DeleteAccountButton/Label"),
              Localization::getLocalizedString(game_->engine, "deleteaccount"));
    Run("tap DeleteAccountButton");
    ASSERT_TRUE(Shown("DeleteAccountDialog"));
    Run("tap CancelButton");
    Run("wait 1");
    EXPECT_FALSE(Shown("DeleteAccountDialog"));
    // Cancelling must leave the login as it was; the deletion is then asked for again and
    // confirmed.
    EXPECT_TRUE(game_->engine.session().Get<OnlineSession>().IsCloudLogged);

    Run("tap DeleteAccountButton");
    Run("tap OkButton");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicMahjongMainScene"); }));
    EXPECT_FALSE(game_->engine.session().Get<OnlineSession>().IsCloudLogged);
    EXPECT_FALSE(game_->engine.settings().HasKey("Email"));
    EXPECT_FALSE(game_->engine.settings().HasKey("Password"));
    // The settings in memory were checked above; this looks at the file, which is what a later
    // start would read.
    const std::string settings = ReadWholeFile(folder_ / "data" / "settings.json").value_or("");
    EXPECT_EQ(settings.find("\"Email\""), std::string::npos);
    // The server no longer knows the account.
    std::unique_ptr<BackendService> client = MakeBackendService(server_->address());
    LoginRequest request;
    request.titleId = "jadewell";
    request.email = "ann@example.org";
    request.password = "secret1";
    // Zero stands for no answer yet and is what the wait below looks at.
    int refusal = 0;
    // Declared after the variable the callback writes to, so it ends first and the guarded
    // callback does not outlive its target.
    Lifetime asking;
    client->LoginWithEmailAddress(request, {},
                                  Guard(asking, [&](const BackendError& error) { refusal = error.code; }));
    // No game frame serves this client, so its answers have to be delivered by hand. A login that
    // succeeded would leave refusal at 0 and fail here when the time runs out.
    EXPECT_TRUE(testing::PumpUntil([&] { client->DeliverAnswers(); }, [&] { return refusal != 0; }));
    // Any error ends the wait, so the exact code is checked to keep a failed connection from
    // passing as a missing account.
    EXPECT_EQ(refusal, 1001);

    // Logged out: the leaderboard button opens the account dialogs again, and the board screen shows no
    // deletion.
    Run("load ClassicChaptersScene");
    Run("tap LeaderboardButton");
    EXPECT_TRUE(Until([this] { return Shown("AlertCanvas/CloudConnect/Dialog"); }));
    Run("load ClassicTournamentResultsScene");
    EXPECT_FALSE(Shown("AccountPanel"));
    Run("load ClassicMahjongMainScene");
    // Which screen Play opens is left open; leaving the main menu with the fade finished is
    // enough.
    Run("tap PlayButton");
    EXPECT_TRUE(Until([this] {
        return !game_->engine.fade().active() &&
               game_->engine.ActiveScreenName() != "ClassicMahjongMainScene";
    }));
}

TEST_F(OnlineScreensTest, WithTheServerStoppedEveryOnlineButtonAnswersAndPlayGoesOn) {
    // Stopped only after SetUp has pointed the game at it, so the client holds an address where
    // nothing answers any more.
    server_->Stop();
    OpenDialogsFromChapters();  // no stored account: the dialogs open
    Run("tap ShowLoginButton");
    TypeInto("LoginEmailInput", "ann@example.org");
    Run("key Return");  // on to the password
    Run("type secret1");
    Run("key Return");  // and the login goes out
    const std::string boardAlert =
        Localization::getLocalizedString(game_->engine, "leaderboardconnectionerror");
    // Allows 6 seconds instead of the usual 15, so a player is not left long without an answer.
    ASSERT_TRUE(Until([&] { return Shown("AlertCanvas/ConnectionAlert"); }, 6));
    EXPECT_EQ(TextAt("AlertCanvas/ConnectionAlert/DialogBox/Message"), boardAlert);
    // A lost connection must not be reported in the dialog as if the credentials were wrong.
    EXPECT_EQ(TextAt("LoginMessage"), "");
    Run("tap OkButton");
    Run("wait 0.5");  // the alert fades out
    EXPECT_FALSE(Shown("AlertCanvas/ConnectionAlert"));

    // Stored credentials that cannot be used: the weekly button opens the dialogs, never the alert.
    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    ASSERT_TRUE(Until([this] { return Shown("AlertCanvas/CloudConnect/Dialog"); }, 6));
    EXPECT_FALSE(Shown("AlertCanvas/ConnectionAlert"));
    Run("tap CloseAccountButton");
    // Gives the dialog time to close before Play is tapped beneath it.
    Run("wait 0.6");
    Run("tap PlayButton");
    EXPECT_TRUE(Until([this] {
        return !game_->engine.fade().active() &&
               game_->engine.ActiveScreenName() != "ClassicMahjongMainScene";
    }));
}

}  // namespace
}  // namespace jw
