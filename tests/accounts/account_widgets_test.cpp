#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/GameModes.h"
#include "online/CloudModule.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/account/AlertScript.h"
#include "screens/account/CloudConnect.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"
#include "tests/online/FakeBackend.h"

namespace jw {
namespace {

// The small widgets of the account dialogs and the online buttons on the real classic screens, offline.
class AccountWidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig config;
        config.dataDir = testing::FreshTestFolder(
            "widgets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        config.packDirs = {JADEWELL_SOURCE_DATA_DIR};
        config.screenSize = {1920, 1080};
        game_ = std::make_unique<testing::InProcessGame>(config);
        Run("load ClassicMahjongMainScene");
        Run("frames 2");
    }
    void Run(const std::string& line) { game_->Run(line); }
    // "Name/Child/...": the object named Name anywhere, then its children by path.
    GameObject& Find(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* object = game_->engine.Find(path.substr(0, slash));
        if (object && slash != std::string::npos) object = object->FindByPath(path.substr(slash + 1));
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string CentreOf(const std::string& path) {
        const Rect rect = Find(path).ScreenRect();
        return std::to_string(rect.x + rect.w / 2) + "," + std::to_string(rect.y + rect.h / 2);
    }

    // A fresh game whose service client is the scripted fake, with the login dialog of the chapter list's
    // leaderboard button filled in.
    online_testing::FakeBackend& OpenLoginWithFakeBackend(const std::string& folder) {
        EngineConfig config;
        config.dataDir = testing::FreshTestFolder(folder);
        config.packDirs = {JADEWELL_SOURCE_DATA_DIR};
        config.screenSize = {1920, 1080};
        game_ = std::make_unique<testing::InProcessGame>(config);
        auto backend = std::make_unique<online_testing::FakeBackend>();
        online_testing::FakeBackend& fake = *backend;
        game_->engine.SetBackend(std::move(backend));
        Run("load ClassicChaptersScene");
        Run("frames 2");
        Run("tap LeaderboardButton");
        Run("wait 1");  // no stored account: the dialog opens
        EXPECT_TRUE(Find("AlertCanvas/CloudConnect/Dialog").activeInHierarchy());
        Run("tap ShowLoginButton");
        game_->engine.Find("LoginEmailInput")->GetComponent<InputField>()->SetText("me@example.org");
        game_->engine.Find("LoginPasswordInput")->GetComponent<InputField>()->SetText("secret1");
        return fake;
    }

    std::unique_ptr<testing::InProcessGame> game_;
};

TEST_F(AccountWidgetsTest, TheAlertFadesInAndOutAndIsHiddenOnlyOnceFadedOut) {
    AlertScript* alert = game_->engine.FindComponent<AlertScript>();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->AlertAnimator, nullptr);
    GameObject& box = *alert->BackGround;
    alert->ShowAlert();
    // Three frames leave the fade partway, so the alpha has to lie strictly between 0 and 1; the
    // half second after that is enough to finish it.
    Run("frames 3");
    EXPECT_TRUE(box.activeInHierarchy());
    EXPECT_EQ(alert->AlertAnimator->currentState(), "ShowAlert");
    EXPECT_GT(box.groupAlpha(), 0.0f);
    EXPECT_LT(box.groupAlpha(), 1.0f);
    Run("wait 0.5");
    EXPECT_EQ(box.groupAlpha(), 1.0f);

    Run("tap " + CentreOf("ConnectionAlert/DialogBox/OkButton"));
    EXPECT_EQ(alert->AlertAnimator->currentState(), "HideAlert");
    EXPECT_TRUE(box.activeInHierarchy());  // still fading
    EXPECT_LT(box.groupAlpha(), 1.0f);
    Run("wait 0.5");
    EXPECT_FALSE(box.activeInHierarchy());

    // Shown again, it fades in from nothing once more.
    alert->ShowAlert();
    // After one frame a new fade is still below half, while a box that kept its old alpha of 1
    // would fail here.
    Run("frames 1");
    EXPECT_TRUE(box.activeInHierarchy());
    EXPECT_LT(box.groupAlpha(), 0.5f);
}

TEST_F(AccountWidgetsTest, TheUnderlineTakesTheLinksLookUnderThePointer) {
    CloudConnect* dialogs = game_->engine.FindComponent<CloudConnect>();
    ASSERT_NE(dialogs, nullptr);
    dialogs->ShowDialog("");
    dialogs->ShowLoginDialog();
    Run("frames 1");
    Text& underline = *Find("ForgotPasswordUnderline").GetComponent<Text>();
    const Color link = Find("ForgotPassword").GetComponent<Text>()->color;
    const ButtonColors& looks = Find("ForgotPassword").GetComponent<Button>()->colors;
    // The looks must differ from each other, or an underline that never changes could pass the
    // steps below.
    ASSERT_NE(looks.highlighted, looks.normal);
    ASSERT_NE(looks.pressed, looks.highlighted);
    EXPECT_EQ(underline.color, link);
    EXPECT_EQ(underline.text.find_first_not_of('_'), std::string::npos);

    const std::string onLink = CentreOf("ForgotPassword");
    // The order matters, as the pointer's state carries over: "up" ends the press that "down"
    // began, and the normal look is due although the pointer was not moved off the link.
    const struct {
        std::string step;
        Color tint;
    } steps[] = {{"move " + onLink, looks.highlighted},
                 {"move 5,5", looks.normal},
                 {"down " + onLink, looks.pressed},
                 {"up", looks.normal}};
    for (const auto& [step, tint] : steps) {
        Run(step);
        // The tint multiplies the colour copied before the pointer moved, so tints of earlier
        // steps do not add up.
        EXPECT_EQ(underline.color, link * tint) << step;
    }
}

// A login that a press on another screen started may end on this one, successful or not: without a press
// of their own, the weekly button of the main menu and the leaderboard button of the chapter list open
// neither a screen nor the account dialogs.
TEST_F(AccountWidgetsTest, OnlineButtonsFollowOnlyTheOutcomeOfTheirOwnPress) {
    CloudModule* cloud = &CloudModule::Of(game_->engine);
    for (const char* screen : {"ClassicMahjongMainScene", "ClassicChaptersScene"}) {
        for (bool loggedIn : {true, false}) {
            SCOPED_TRACE(std::string(screen) + (loggedIn ? ", a login that succeeded" : ", a failed login"));
            Run(std::string("load ") + screen);
            Run("frames 2");
            cloud->SetIsValidData(loggedIn);
            cloud->SetProcessCompleted(true);
            Run("wait 2");
            EXPECT_EQ(game_->engine.ActiveScreenName(), screen);
            EXPECT_FALSE(Find("AlertCanvas/CloudConnect/Dialog").activeInHierarchy());
            EXPECT_FALSE(Find("AlertCanvas/ConnectionAlert").activeInHierarchy());
        }
    }
}

// The account dialog fetches the chosen board itself after its login. A session that has run out by then is
// renewed once and the board opens; when it has run out again, the dialog says so and nothing logs in again.
TEST_F(AccountWidgetsTest, TheDialogsBoardFetchRenewsAnExpiredSessionOnlyOnce) {
    for (int expiries : {1, 2}) {
        SCOPED_TRACE(expiries == 1 ? "expired once" : "expired twice");
        online_testing::FakeBackend& fake =
            OpenLoginWithFakeBackend("widgets-renewal-" + std::to_string(expiries));
        fake.expiries = {{"leaderboard", expiries}};
        Run("tap LoginButton");
        Run("wait 3");
        EXPECT_EQ(fake.logins, 2);
        EXPECT_EQ(fake.requests["leaderboard"], 2);
        EXPECT_EQ(fake.PendingRequests(), 0u);
        if (expiries == 1) {
            EXPECT_EQ(game_->engine.ActiveScreenName(), "ClassicTournamentResultsScene");
        } else {
            EXPECT_EQ(game_->engine.ActiveScreenName(), "ClassicChaptersScene");
            EXPECT_EQ(game_->engine.Find("LoginMessage")->GetComponent<Text>()->text,
                      "the session has expired");
        }
    }
}

// The façade renews the session for the dialog's fetch, but the fetch is the dialog's: once the chapter list
// is left, the fresh login sends nothing more on its behalf.
TEST_F(AccountWidgetsTest, ARenewalForALeftDialogSendsItsFetchNoMore) {
    online_testing::FakeBackend& fake = OpenLoginWithFakeBackend("widgets-renewal-left");
    fake.expiries = {{"leaderboard", 1}};
    Run("tap LoginButton");
    for (int frame = 0; frame < 60 && fake.logins < 2; ++frame) Run("frames 1");
    ASSERT_EQ(fake.logins, 2) << "the expired fetch was never renewed";
    Run("load ClassicMahjongGameScene");
    Run("wait 3");
    EXPECT_EQ(fake.requests["leaderboard"], 1);
    EXPECT_EQ(fake.PendingRequests(), 0u);
    EXPECT_EQ(game_->engine.ActiveScreenName(), "ClassicMahjongGameScene");
}
}  // namespace
}  // namespace jw
