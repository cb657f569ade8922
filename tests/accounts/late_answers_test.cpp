#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/GameModes.h"
#include "board/Road.h"
#include "board/TileKind.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/HttpBackendService.h"
#include "online/OnlineSession.h"
#include "online/StringCipher.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/InputField.h"
#include "screens/game/MahjongGameController.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"
#include "tests/accounts/HeldAnswers.h"
#include "tests/accounts/ServerProcess.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// The real game with a real server on loopback, whose answers can be held back while the player leaves
// the screen that asked: a slow network, with a player who does not wait.
class LateAnswersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().Clear();
        folder_ = testing::FreshFolderForCurrentTest("late-");
        fs::create_directories(folder_ / "data");
        fs::create_directories(folder_ / "server");
        server_ = std::make_unique<testing::ServerProcess>(folder_ / "server");
        ASSERT_FALSE(server_->address().empty()) << "the server did not start";
        ASSERT_EQ(server_->Admin("tournament-levels --seed 3"), 0);
        EngineConfig config = testing::GameTestConfig(folder_ / "data", 7);
        game_ = std::make_unique<testing::InProcessGame>(config);
        auto held = std::make_unique<testing::HeldAnswers>(MakeBackendService(server_->address()));
        held_ = held.get();
        game_->engine.SetBackend(std::move(held));
    }
    void TearDown() override {
        game_.reset();
        server_.reset();
    }

    void Run(const std::string& line) { game_->Run(line); }
    bool Until(const std::function<bool()>& done, double seconds = 15) {
        return testing::PumpUntil([this] { Run("frames 1"); }, done, seconds);
    }
    bool Shown(const std::string& path) const {
        GameObject* object = game_->engine.Find(path);
        return object && object->activeInHierarchy();
    }
    bool OnScreen(const std::string& screen) const {
        return game_->engine.ActiveScreenName() == screen && !game_->engine.fade().active();
    }
    bool Settled() const { return game_->engine.backend().PendingRequests() == 0; }
    void SetField(const std::string& name, const std::string& text) {
        game_->engine.Find(name)->GetComponent<InputField>()->SetText(text);
    }

    // An account on the server, made by a client of its own.
    void AddAccount(const std::string& email, const std::string& password) {
        std::unique_ptr<BackendService> client = MakeBackendService(server_->address());
        ASSERT_TRUE(testing::Answered(*client, [&](auto ok, auto fail) {
            client->RegisterUser("jadewell", email, password, false, ok, fail);
        }));
    }
    void StoreAccount(const std::string& email, const std::string& password) {
        game_->engine.settings().SetString("Email", StringCipher::Encrypt(email));
        game_->engine.settings().SetString("Password", StringCipher::Encrypt(password));
    }
    // Logged out, with no account stored or held: the online buttons open the account dialogs again.
    void ForgetTheAccount() {
        onlineSession().IsCloudLogged = false;
        game_->engine.settings().DeleteKey("Email");
        game_->engine.settings().DeleteKey("Password");
        CloudLoginModule& login = *CloudModule::Of(game_->engine).LoginMod;
        login.Cloud_Email.clear();
        login.Cloud_Password.clear();
    }
    void OpenDialogsFromChapters() {
        Run("load ClassicChaptersScene");
        Run("tap LeaderboardButton");
        ASSERT_TRUE(Until([this] { return Shown("AlertCanvas/CloudConnect/Dialog"); }));
    }
    void OpenLoginFromChapters() {
        OpenDialogsFromChapters();
        Run("tap ShowLoginButton");
        SetField("LoginEmailInput", "bob@example.org");
        SetField("LoginPasswordInput", "bobspass");
    }
    void FillSignUp() {
        SetField("SignUpEmailInput", "ann@example.org");
        SetField("SignUpFirstNameInput", "Ann");
        SetField("SignUpLastNameInput", "Lee");
        SetField("SignUpPasswordInput", "secret1");
        SetField("SignUpPasswordAgainInput", "secret1");
    }
    // Logged in with the stored account through the chapter list's leaderboard button, on the board screen.
    void LogInFromChapters() {
        StoreAccount("bob@example.org", "bobspass");
        Run("load ClassicChaptersScene");
        Run("tap LeaderboardButton");
        ASSERT_TRUE(Until([this] { return OnScreen("ClassicTournamentResultsScene") && Settled(); }));
        ASSERT_TRUE(onlineSession().IsCloudLogged);
    }
    // Taps free pairs until the board is cleared, 80 s into the game (no result under 76 s is kept).
    void ClearBoard() {
        Run("wait 80");
        for (int guard = 0; guard < 400 && !game_->engine.Dump()["board"]["showWin"]; ++guard) {
            const nlohmann::json board = game_->engine.Dump()["board"];
            std::vector<std::string> free;
            for (const nlohmann::json& tile : board["tiles"])
                if (tile["free"] && tile["shown"]) free.push_back(tile["name"]);
            bool tapped = false;
            for (size_t a = 0; a < free.size() && !tapped; ++a)
                for (size_t b = a + 1; b < free.size() && !tapped; ++b)
                    if (KindsMatch(KindOfName(free[a]), KindOfName(free[b]))) {
                        Run("tap " + free[a]);
                        Run("tap " + free[b]);
                        tapped = true;
                    }
            if (!tapped) Run("wait 1");
        }
        ASSERT_TRUE(game_->engine.Dump()["board"]["showWin"]) << "the board was not cleared";
    }

    // The screen is left once `request` is on its way; its answer, and every answer after it, comes only
    // then. The answers must reach nothing of the left screen: the game runs on, stays where the player
    // went, and every request ends.
    void LeaveWhileAnswering(const std::string& request, const std::function<void()>& ask,
                             const std::string& destination) {
        held_->holdFrom = request;
        ask();
        ASSERT_TRUE(Until([this] { return held_->Holding(); })) << request << " was never sent";
        Run("load " + destination);
        held_->Release();
        ASSERT_TRUE(Until([this] { return Settled(); })) << "requests still open";
        Run("wait 3");  // delayed calls of the left screen would have fallen due by now
        ASSERT_TRUE(Until([this] { return Settled(); })) << "requests still open";
        EXPECT_TRUE(OnScreen(destination))
            << "the late answer took the player to " << game_->engine.ActiveScreenName();
    }

    OnlineSession& onlineSession() { return game_->engine.session().Get<OnlineSession>(); }

    fs::path folder_;
    std::unique_ptr<testing::ServerProcess> server_;
    std::unique_ptr<testing::InProcessGame> game_;
    testing::HeldAnswers* held_ = nullptr;
};

// The player logs in from the chapter list's leaderboard button and leaves for a game before the board's
// versions have come back: the dialogs' lookup must not fetch a board for a chapter list that is gone.
TEST_F(LateAnswersTest, TheBoardsVersionsAfterTheChapterListsLoginComeWhenTheListIsGone) {
    AddAccount("bob@example.org", "bobspass");
    OpenLoginFromChapters();
    LeaveWhileAnswering(
        "GetPlayerStatisticVersions", [this] { Run("tap LoginButton"); }, "ClassicMahjongGameScene");
}

// The same road, left at its other answers: the login's, and the board's rows.
TEST_F(LateAnswersTest, LeavingTheChapterListsLoginOnTheWayToTheBoard) {
    AddAccount("bob@example.org", "bobspass");
    for (const char* request : {"LoginWithEmailAddress", "GetLeaderboard"}) {
        SCOPED_TRACE(request);
        ForgetTheAccount();
        OpenLoginFromChapters();
        LeaveWhileAnswering(
            request, [this] { Run("tap LoginButton"); }, "ClassicMahjongGameScene");
    }
}

TEST_F(LateAnswersTest, LeavingTheAccountDialogsWithTheirRequestsOnTheWay) {
    AddAccount("bob@example.org", "bobspass");
    struct Case {
        const char* request;
        std::function<void()> ask;
    } cases[] = {
        {"RegisterUser",
         [this] {
             Run("tap ShowSignUpButton");
             FillSignUp();
             Run("tap SignUpButton");
         }},
        // The new account's name follows its first login.
        {"UpdateUserTitleDisplayName",
         [this] {
             Run("tap ShowSignUpButton");
             FillSignUp();
             SetField("SignUpEmailInput", "cy@example.org");
             Run("tap SignUpButton");
         }},
        {"SendAccountRecoveryEmail",
         [this] {
             Run("tap ShowLoginButton");
             Run("tap ForgotPassword");
             SetField("ResetEmailInput", "bob@example.org");
             Run("tap ResetButton");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ForgetTheAccount();
        OpenDialogsFromChapters();
        LeaveWhileAnswering(c.request, c.ask, "ClassicLevelSelectScene");
    }
}

TEST_F(LateAnswersTest, LeavingTheMainMenuWhileTheWeeklyButtonWaits) {
    AddAccount("bob@example.org", "bobspass");
    StoreAccount("bob@example.org", "bobspass");
    // The stored account's login, then the tournament's data that the list waits for; and, logged in, the
    // player's tournament data.
    struct Case {
        const char* request;
        bool loggedIn;
    } cases[] = {{"LoginWithEmailAddress", false}, {"GetTitleData", false}, {"GetUserData", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        onlineSession().IsCloudLogged = c.loggedIn;
        Run("load ClassicMahjongMainScene");
        LeaveWhileAnswering(
            c.request, [this] { Run("tap WeeklyButton"); }, "ClassicChaptersScene");
        // The façade outlives the menu: its wait for the login still ends, and the player is logged in.
        EXPECT_TRUE(onlineSession().IsCloudLogged);
    }
}

// The weekly button opens the list a second after the tournament's data have come; a player who leaves
// in that second stays where they went.
TEST_F(LateAnswersTest, TheWeeklyButtonsDelayedCallDiesWithTheMainMenu) {
    AddAccount("bob@example.org", "bobspass");
    StoreAccount("bob@example.org", "bobspass");
    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    ASSERT_TRUE(Until([this] { return Settled() && CloudModule::Of(game_->engine).ProcessCompleted(); }));
    Run("frames 1");  // the button sees the outcome and asks for the list in a second
    Run("load ClassicChaptersScene");
    Run("wait 2");
    EXPECT_TRUE(OnScreen("ClassicChaptersScene"));
}

// Without a stored account the weekly button opens the dialogs; their login waits for the tournament's data.
TEST_F(LateAnswersTest, LeavingTheWeeklyButtonsLoginBeforeTheTournamentsDataCome) {
    AddAccount("bob@example.org", "bobspass");
    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    ASSERT_TRUE(Until([this] { return Shown("AlertCanvas/CloudConnect/Dialog"); }));
    Run("tap ShowLoginButton");
    SetField("LoginEmailInput", "bob@example.org");
    SetField("LoginPasswordInput", "bobspass");
    LeaveWhileAnswering(
        "GetUserData", [this] { Run("tap LoginButton"); }, "ClassicChaptersScene");
}

TEST_F(LateAnswersTest, LeavingTheLeaderboardScreensWithTheirRequestsOnTheWay) {
    AddAccount("bob@example.org", "bobspass");
    LogInFromChapters();
    // A board asked for from the level list and from the weekly list.
    game_->engine.session().Get<Road>().puzzle.chapter = 1;
    Run("load ClassicLevelSelectScene");
    LeaveWhileAnswering(
        "GetLeaderboard", [this] { Run("tap LeaderboardButton"); }, "ClassicChaptersScene");
    // The weekly board's version comes with the weekly button's login.
    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicWeeklyLevelsScene") && Settled(); }));
    LeaveWhileAnswering(
        "GetLeaderboard", [this] { Run("tap CurrentWeekButton"); }, "ClassicMahjongMainScene");
    game_->engine.session().Get<Road>().puzzle.mode = GameModes::normal;

    // The account's deletion ends even when the board screen is gone by then; only the way back to the
    // main menu belonged to the screen.
    Run("load ClassicTournamentResultsScene");
    LeaveWhileAnswering(
        "DeleteMasterPlayerAccount",
        [this] {
            Run("tap DeleteAccountButton");
            Run("tap OkButton");
        },
        "ClassicChaptersScene");
    EXPECT_FALSE(onlineSession().IsCloudLogged);
    EXPECT_FALSE(game_->engine.settings().HasKey("Email"));
}

// The reset of the scores zeroes the player's points on the service too; the façade posts it and sees its
// end, also when the main menu is gone by then.
TEST_F(LateAnswersTest, LeavingTheMainMenuWhileTheScoresResetIsPosted) {
    AddAccount("bob@example.org", "bobspass");
    LogInFromChapters();
    Run("load ClassicMahjongMainScene");
    CloudLoginModule* module = CloudModule::Of(game_->engine).LoginMod;
    module->SetIsLeaderBoardUpdateCompleted(false);
    LeaveWhileAnswering(
        "UpdatePlayerStatistics",
        [this] {
            Run("tap ResetScoresButton");
            Run("tap OkButton");
        },
        "ClassicChaptersScene");
    EXPECT_TRUE(module->IsLeaderBoardUpdateCompleted());
    EXPECT_TRUE(module->IsLeaderBoardUpdateSuccessFull());
}

TEST_F(LateAnswersTest, LeavingTheEndOfAPuzzleWhileItsResultIsPosted) {
    AddAccount("bob@example.org", "bobspass");
    LogInFromChapters();
    // The points of a level, and a tournament puzzle's scores for the week.
    game_->engine.session().Get<Road>().puzzle = {.chapter = 1, .level = 10};
    Run("load ClassicMahjongGameScene");
    LeaveWhileAnswering(
        "UpdatePlayerStatistics", [this] { ClearBoard(); }, "ClassicLevelSelectScene");

    Run("load ClassicMahjongMainScene");
    Run("tap WeeklyButton");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicWeeklyLevelsScene") && Settled(); }));
    Run("tap LevelButton1");
    ASSERT_TRUE(Until([this] { return OnScreen("ClassicMahjongGameScene"); }));
    LeaveWhileAnswering(
        "UpdateUserData", [this] { ClearBoard(); }, "ClassicWeeklyLevelsScene");
}

}  // namespace
}  // namespace jw
