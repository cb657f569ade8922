#include <fstream>
#include <sstream>

#include "OnlineFixture.h"
#include "SilentPort.h"
#include "online/StringCipher.h"
#include "platform/HeadlessDriver.h"

namespace jw::online_testing {
namespace {

// Counts lines, not occurrences: a line holding the fragment twice counts once. A file that cannot
// be opened gives 0, because the first getline already fails.
int CountLines(const std::filesystem::path& file, const std::string& fragment) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

// The server writes its log line after the answer: wait until the count stands still.
int SettledCount(const std::filesystem::path& file, const std::string& fragment) {
    int count = CountLines(file, fragment);
    for (int tries = 0; tries < 10; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int now = CountLines(file, fragment);
        if (now != count) tries = 0;
        count = now;
    }
    return count;
}

TEST_F(OnlineTest, TwoPlayersPostPointsAndSeeTheirRanksOnTheOverallAndChapterBoards) {
    StartServer();
    StartGame(Address());
    ASSERT_EQ(SignUp("ann@example.org"), 0);
    ASSERT_EQ(SignUp("bob@example.org"), 0);

    ASSERT_TRUE(LogIn("ann@example.org"));
    const std::string ann = onlineSession().CloudPlayerId;
    EXPECT_EQ(ann.size(), 16u);
    // Every login also learns the statistics' versions and the running tournament.
    EXPECT_EQ(onlineSession().CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT, 0);
    EXPECT_EQ(onlineSession().CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT, 0);
    ASSERT_TRUE(RunUntil([&] { return tournamentWeek().LastTournamentPlayed == 1; }));
    EXPECT_EQ(tournamentWeek().PlayerTournamentScores, login_->TournamentScoresDefault);
    // The credentials are stored enciphered.
    const std::string storedEmail = engine_->settings().GetString("Email");
    EXPECT_NE(storedEmail, "ann@example.org");
    EXPECT_EQ(StringCipher::Decrypt(storedEmail), "ann@example.org");
    EXPECT_TRUE(PostPoints(5000, 2, 3000));

    ASSERT_TRUE(LogIn("bob@example.org"));
    const std::string bob = onlineSession().CloudPlayerId;
    EXPECT_TRUE(PostPoints(7000, 2, 1000));

    const std::vector<LeaderBoardEntry> overall = Leaderboard("JadewellTournament", 0);
    const std::vector<LeaderBoardEntry> expectedOverall = {{1, "[No Name]", 7000, bob},
                                                           {2, "[No Name]", 5000, ann}};
    EXPECT_EQ(overall, expectedOverall);
    const std::vector<LeaderBoardEntry> chapter = Leaderboard("Chapter2Tournament", 0);
    const std::vector<LeaderBoardEntry> expectedChapter = {{1, "[No Name]", 3000, ann},
                                                           {2, "[No Name]", 1000, bob}};
    EXPECT_EQ(chapter, expectedChapter);
    EXPECT_TRUE(Leaderboard("Chapter5Tournament", 0).empty());
}

TEST_F(OnlineTest, TheTournamentReadsItsPuzzlesKeepsTheScoresAndStartsAgainWhenTheWeekRollsOver) {
    StartServer();
    ASSERT_EQ(Admin({"title-data", "set", "Tournament1Levels", "5,,7,12"}).exitStatus, 0);
    ASSERT_EQ(Admin({"title-data", "set", "Tournament2Levels", "300,301"}).exitStatus, 0);
    StartGame(Address());
    ASSERT_EQ(SignUp("cat@example.org"), 0);
    ASSERT_TRUE(LogIn("cat@example.org"));
    ASSERT_TRUE(RunUntil([&] { return tournamentWeek().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT == "5,,7,12"; }));
    EXPECT_EQ(onlineSession().CURRENT_CLOUD_TOURNAMENT, 1);
    EXPECT_EQ(onlineSession().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT, 0);

    // A tournament puzzle cleared in 100 s: the scores and the weekly points go to the service.
    const std::string scores = "100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    tournamentWeek().PlayerTournamentScores = scores;
    login_->checkVersionLeaderboard(CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
                                    {.lastTournamentPlayed = tournamentWeek().LastTournamentPlayed,
                                     .tournamentScores = scores,
                                     .weeklyPoints = 5000,
                                     .weeklyLeaderboard = "WeeklyTournament"},
                                    false);
    ASSERT_TRUE(RunUntil([&] { return cloud_->IsLeaderBoardUpdating() && cloud_->ProcessCompleted(); }));
    EXPECT_TRUE(cloud_->IsLeaderBoardUpdate());
    const std::vector<LeaderBoardEntry> week =
        Leaderboard("WeeklyTournament", onlineSession().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT);
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0].Points, 5000);

    // The next run of the game finds the scores in the player data.
    StartGame(Address());
    login_->Cloud_Email = "cat@example.org";
    login_->Cloud_Password = "correct horse";
    cloud_->checkIsCloudConnected();
    ASSERT_TRUE(RunUntil([&] { return cloud_->ProcessCompleted(); }));
    EXPECT_TRUE(onlineSession().IsCloudLogged);
    ASSERT_TRUE(RunUntil([&] { return tournamentWeek().PlayerTournamentScores == scores; }));

    // A new week: the scores start from zero, the old week's points stay on the prior board.
    ASSERT_EQ(Admin({"statistic", "rollover", "WeeklyTournament"}).exitStatus, 0);
    EXPECT_TRUE(
        Leaderboard("WeeklyTournament", onlineSession().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT).empty());
    EXPECT_EQ(onlineSession().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT, 1);
    EXPECT_EQ(onlineSession().PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT, 0);
    EXPECT_EQ(tournamentWeek().LastTournamentPlayed, 2);
    EXPECT_EQ(tournamentWeek().PlayerTournamentScores, login_->TournamentScoresDefault);
    ASSERT_TRUE(RunUntil([&] { return tournamentWeek().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT == "300,301"; }));
    const std::vector<LeaderBoardEntry> priorWeek = Leaderboard("WeeklyTournament", 0, true);
    ASSERT_EQ(priorWeek.size(), 1u);
    EXPECT_EQ(priorWeek[0].Points, 5000);

    // The reset reached the player data too. Nobody waits for that write and transfers run side by side,
    // so a read may still overtake it: read again until the reset shows, which fails if it never lands.
    cloud_->GetUserTitleData();
    ASSERT_TRUE(RunUntil([&] {
        if (!cloud_->ProcessCompleted()) return false;
        if (login_->LastTournamentPlayed == 2) return true;
        cloud_->GetUserTitleData();
        return false;
    }));
    EXPECT_EQ(login_->TournamentScores, login_->TournamentScoresDefault);
}

TEST_F(OnlineTest, AnExpiredSessionLogsInAgainOnceAndTheUpdateSucceeds) {
    StartServer({"--session-seconds", "1"});
    StartGame(Address());
    ASSERT_EQ(SignUp("dan@example.org"), 0);
    ASSERT_TRUE(LogIn("dan@example.org"));
    // The login's own follow-up requests (versions, tournament) must be done before the session runs out,
    // or one of them on a slow machine logs in again too and the count below is not the update's alone.
    SettleRequests();
    const std::filesystem::path accessLog = serverData_.path() / "access.log";
    const int loginsBefore = SettledCount(accessLog, "/v1/login");
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    EXPECT_TRUE(PostPoints(4000, 1, 4000));
    SettleRequests();
    EXPECT_EQ(SettledCount(accessLog, "/v1/login"), loginsBefore + 1);
    EXPECT_EQ(Leaderboard("JadewellTournament", 0).at(0).Points, 4000);
}

// Sessions that end as soon as they begin: every request of the tournament's player data meets an expired
// session, logs in once more, meets it again and is reported failed, without a further login.
TEST_F(OnlineTest, APlayerDataWriteWhoseFreshSessionExpiresAgainFailsAfterOneLogin) {
    StartServer({"--session-seconds", "0"});
    StartGame(Address());
    ASSERT_EQ(SignUp("eve@example.org"), 0);
    ASSERT_TRUE(LogIn("eve@example.org"));
    SettleRequests();
    const std::filesystem::path accessLog = serverData_.path() / "access.log";
    const int loginsBefore = SettledCount(accessLog, "/v1/login");
    const int writesBefore = SettledCount(accessLog, "/v1/user-data");

    cloud_->UpdateUserTournamentData(CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
                                     {.lastTournamentPlayed = 1,
                                      .tournamentScores = "60,0",
                                      .weeklyPoints = 5400,
                                      .weeklyLeaderboard = "WeeklyTournament"});
    ASSERT_TRUE(RunUntil([&] { return cloud_->ProcessCompleted(); }));
    EXPECT_FALSE(cloud_->IsLeaderBoardUpdate());
    SettleRequests();
    EXPECT_EQ(SettledCount(accessLog, "/v1/login"), loginsBefore + 1);
    EXPECT_EQ(SettledCount(accessLog, "/v1/user-data"), writesBefore + 2);
}

// One login that must be refused, with the error code expected for it.
struct RejectedLogin {
    const char* what;
    std::string email;
    std::string password;
    int code;
};

TEST_F(OnlineTest, RejectedAccountsAnswerWithTheCodesTheDialogsBranchOn) {
    StartServer();
    StartGame(Address());
    ASSERT_EQ(SignUp("eve@example.org"), 0);
    EXPECT_EQ(SignUp("eve@example.org"), BackendErrors::kDuplicateEmail);
    EXPECT_EQ(SignUp("EVE@example.org"), BackendErrors::kEmailAddressNotAvailable);
    EXPECT_EQ(SignUp("not an address"), BackendErrors::kInvalidEmailAddress);

    const RejectedLogin cases[] = {
        {"wrong password", "eve@example.org", "wrong horse", BackendErrors::kInvalidEmailOrPassword},
        {"unknown e-mail", "nobody@example.org", "correct horse", BackendErrors::kAccountNotFound},
    };
    for (const RejectedLogin& rejected : cases) {
        SCOPED_TRACE(rejected.what);
        int code = 0;
        bool done = false;
        Lifetime asking;
        engine_->backend().LoginWithEmailAddress(LoginRequestFor(rejected.email, rejected.password), {},
                                                 Guard(asking, [&](const BackendError& error) {
                                                     code = error.code;
                                                     done = true;
                                                 }));
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(code, rejected.code);
        // The module forgets a rejected pair, so later silent logins do not repeat it.
        EXPECT_FALSE(LogIn(rejected.email, rejected.password));
        EXPECT_EQ(login_->Cloud_Email, "");
        EXPECT_EQ(login_->Cloud_Password, "");
    }
}

// Every façade operation ends with its flags down and the failure reported, whatever the way to the server.
void ExpectEveryOperationFails(OnlineTest& test, CloudModule& cloud, CloudLoginModule& login,
                               const std::function<bool(const std::function<bool()>&)>& runUntil) {
    (void)test;
    login.Cloud_Email = "fay@example.org";
    login.Cloud_Password = "correct horse";
    cloud.checkIsCloudConnected();
    ASSERT_TRUE(runUntil([&] { return cloud.ProcessCompleted(); }));
    EXPECT_FALSE(login.session().IsCloudLogged);
    EXPECT_FALSE(cloud.IsValidData());
    // A connection error keeps the credentials for the next try.
    EXPECT_EQ(login.Cloud_Email, "fay@example.org");

    login.session().IsRequestingLeaderBoard = true;
    cloud.GetLeaderBoardSelected({.leaderboard = "WeeklyTournament"});
    ASSERT_TRUE(runUntil([&] { return cloud.IsLeaderBoardRequestCompleted(); }));
    EXPECT_FALSE(cloud.IsLeaderBoardRequestSuccessFull());

    cloud.UpdateLeaderBoardManhjongAndChapter({.overallPoints = 10,
                                               .overallLeaderboard = "JadewellTournament",
                                               .chapterPoints = 10,
                                               .chapterLeaderboard = "Chapter1Tournament"});
    ASSERT_TRUE(runUntil([&] { return cloud.ProcessCompleted(); }));
    EXPECT_FALSE(cloud.IsLeaderBoardUpdate());

    cloud.UpdateUserTournamentData(CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
                                   {.lastTournamentPlayed = 1,
                                    .tournamentScores = login.TournamentScoresDefault,
                                    .weeklyPoints = 10,
                                    .weeklyLeaderboard = "WeeklyTournament"});
    ASSERT_TRUE(runUntil([&] { return cloud.ProcessCompleted(); }));
    EXPECT_FALSE(cloud.IsLeaderBoardUpdate());
}

TEST_F(OnlineTest, AStoppedServerEndsEveryOperationInItsErrorCallback) {
    StartServer();
    // Read while the server is still running, then used after the stop, so the game is pointed at
    // a port where nothing listens any more.
    const std::string address = Address();
    server_->stop();
    StartGame(address);
    ExpectEveryOperationFails(*this, *cloud_, *login_, [this](const auto& done) { return RunUntil(done); });
    EXPECT_TRUE(Log::Get().Contains("ERROR: Login Failed. Verify Title ID is set correctly."));
}

TEST_F(OnlineTest, AHangingServerEndsEveryOperationAtTheRequestTimeLimit) {
    // Lives to the end of the test, so connections stay open and unanswered until the request
    // limit ends them.
    SilentPort hanging;
    // The 800 ms limit is what ends each request; the longer wait given to RunUntil only has to
    // outlast it.
    StartGame("http://127.0.0.1:" + std::to_string(hanging.port()), std::chrono::milliseconds(800));
    ExpectEveryOperationFails(*this, *cloud_, *login_,
                              [this](const auto& done) { return RunUntil(done, 10); });
}

TEST_F(OnlineTest, WithoutAServerAddressTheGameIsOfflineAndEveryOperationFails) {
    engine_ = std::make_unique<Engine>(ConfigIn(gameData_.path()));
    cloud_ = &CloudModule::Of(*engine_);
    login_ = cloud_->LoginMod;
    ExpectEveryOperationFails(*this, *cloud_, *login_,
                              [this](const auto& done) { return RunUntil(done, 5); });
}

// The driver's wait for the network: a login and the tournament data it goes on to read are all in when it
// returns; a server that never answers makes it give up at its limit.
TEST_F(OnlineTest, WaitnetReturnsOnceTheLoginAndWhatItLedToHaveBeenAnswered) {
    StartServer();
    StartGame(Address());
    ASSERT_EQ(SignUp("gus@example.org"), 0);
    HeadlessDriver driver(*engine_, [](Vec2) {});
    std::ostringstream out;
    std::string error;
    login_->Cloud_Email = "gus@example.org";
    login_->Cloud_Password = "correct horse";
    cloud_->checkIsCloudConnected();
    ASSERT_TRUE(driver.Execute("waitnet 10", out, error)) << error;
    EXPECT_EQ(engine_->backend().PendingRequests(), 0u);
    EXPECT_TRUE(cloud_->ProcessCompleted());
    EXPECT_TRUE(onlineSession().IsCloudLogged);
    // The weekly lookup after the login found no week yet, and the overall statistic's version came too.
    EXPECT_EQ(onlineSession().CURRENT_CLOUD_TOURNAMENT, 1);
    EXPECT_EQ(onlineSession().CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT, 0);

    SilentPort hanging;
    StartGame("http://127.0.0.1:" + std::to_string(hanging.port()), std::chrono::seconds(5));
    HeadlessDriver stuck(*engine_, [](Vec2) {});
    login_->Cloud_Email = "gus@example.org";
    login_->Cloud_Password = "correct horse";
    cloud_->checkIsCloudConnected();
    EXPECT_FALSE(stuck.Execute("waitnet 0.5", out, error));
    EXPECT_EQ(error, "1 back-end requests still unanswered after 0.5 s");
    EXPECT_FALSE(cloud_->ProcessCompleted());
}

TEST_F(OnlineTest, AnswersAreHandedOverOnlyInsideAFrame) {
    StartServer();
    StartGame(Address());
    bool answered = false;
    Lifetime asking;
    engine_->backend().GetTitleData({"Tournament1Levels"},
                                    Guard(asking, [&](const auto&) { answered = true; }),
                                    Guard(asking, [&](const BackendError&) { answered = true; }));
    // Far longer than a loopback answer takes: it has arrived, and still waits for the frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(answered);
    EXPECT_EQ(engine_->backend().PendingRequests(), 1u);
    engine_->Frame(kFrameSeconds);
    EXPECT_TRUE(answered);
    EXPECT_EQ(engine_->backend().PendingRequests(), 0u);
}

TEST_F(OnlineTest, WithNoStoredAccountTheCheckEndsAtItsFirstLookWithoutARequest) {
    StartGame("http://127.0.0.1:9");
    cloud_->checkIsCloudConnected();
    EXPECT_EQ(engine_->backend().PendingRequests(), 0u);
    engine_->Frame(kFrameSeconds);
    engine_->Frame(kFrameSeconds);
    EXPECT_TRUE(cloud_->ProcessCompleted());
    EXPECT_FALSE(cloud_->IsValidData());
    EXPECT_FALSE(onlineSession().IsCloudLogged);
}

}  // namespace
}  // namespace jw::online_testing
