/*
 * Plays a level to its end on the game screen and checks what then reaches the server or, when the
 * server is out of reach, what the player is told. A test logs a fresh account in, picks a puzzle
 * through Road, loads the scene and clears the board by tapping pairs read from the engine's dump.
 * Clearing the board starts the posting, whose end shows in the log or in the connection alert.
 * The engine belongs to game_ here, so Frames and Register take the place of the fixture's waiting
 * helpers, which use engine_.
 */
#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "board/Road.h"
#include "board/TileKind.h"
#include "localization/Localization.h"
#include "platform/ui/Text.h"
#include "progress/ScoreRules.h"
#include "screens/account/AlertScript.h"
#include "screens/game/MahjongGameController.h"
#include "tests/InProcessGame.h"

namespace jw::online_testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The real game screen in this process, logged in on a real server, on the game tests' ten-tile layout
// (chapter 1, level 10).
class ClearedLevelTest : public OnlineTest {
  protected:
    static std::string DumpLog() {
        std::string all;
        for (const std::string& line : Log::Get().Lines()) all += line + "\n";
        return all;
    }
    void StartLoggedInGame(std::vector<std::string> serverArguments = {}) {
        StartServer(std::move(serverArguments));
        EngineConfig config = jw::testing::GameTestConfig(
            gameData_.path(), 7, {fs::path(JADEWELL_SOURCE_DIR) / "tests/game/fixtures"});
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
        HttpBackendConfig backend;
        backend.address = Address();
        game_->engine.SetBackend(MakeHttpBackendService(backend));
        engine_ = nullptr;
        cloud_ = &CloudModule::Of(game_->engine);
        login_ = cloud_->LoginMod;
        ASSERT_EQ(Register("gil@example.org"), 0);
        login_->Cloud_Email = "gil@example.org";
        login_->Cloud_Password = "correct horse";
        cloud_->checkIsCloudConnected();
        // The login is followed by further requests, among them the one for the week's puzzles, so
        // waiting for the login alone would let a test read the week too early.
        ASSERT_TRUE(Frames(
            [&] { return cloud_->ProcessCompleted() && game_->engine.backend().PendingRequests() == 0; }));
        ASSERT_TRUE(onlineSession().IsCloudLogged);
    }
    void TearDown() override {
        game_.reset();
        OnlineTest::TearDown();
    }
    Engine& game() override { return game_->engine; }

    bool Frames(const std::function<bool()>& done) {
        // Each frame is followed by 2 ms of real time for the server, so the wait lasts at least 4
        // s before it gives up.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            game_->Run("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    int Register(const std::string& email) {
        int code = -1;
        Lifetime asking;
        game_->engine.backend().RegisterUser(
            "", email, "correct horse", false, Guard(asking, [&](const std::string&) { code = 0; }),
            Guard(asking, [&](const BackendError& error) { code = error.code; }));
        EXPECT_TRUE(Frames([&] { return code != -1; }));
        return code;
    }

    // Taps free pairs until the board is empty, 80 s into the game (the scores file keeps no result faster
    // than a hand can clear the level); returns the clock's seconds at the end.
    int ClearBoard() {
        game_->Run("wait 80");
        for (int guard = 0; guard < 200; ++guard) {
            // Read anew in each round, because removing a pair changes which tiles are free.
            json board = game_->engine.Dump()["board"];
            if (board["showWin"]) {
                EXPECT_GT(board["GameTime_secs"].get<int>(), 0);
                return board["GameTime_secs"];
            }
            std::vector<std::string> free;
            for (const json& tile : board["tiles"])
                if (tile["free"] && tile["shown"]) free.push_back(tile["name"]);
            bool tapped = false;
            // b starts after a, so a pair is tried once and a tile is not matched with itself;
            // tapped ends both loops, as the list is out of date after one pair.
            for (size_t a = 0; a < free.size() && !tapped; ++a)
                for (size_t b = a + 1; b < free.size() && !tapped; ++b)
                    if (KindsMatch(KindOfName(free[a]), KindOfName(free[b]))) {
                        game_->Run("tap " + free[a]);
                        game_->Run("tap " + free[b]);
                        tapped = true;
                    }
            // With no pair to tap, as when the board is empty but the win is not shown yet, time
            // has to pass; the limit of 200 rounds ends a game that gets stuck.
            if (!tapped) game_->Run("wait 1");
        }
        ADD_FAILURE() << "the board was not cleared";
        return 0;
    }

    // Logged in with tournament 1's puzzles (level 10 first), the first of them about to be played.
    void StartLoggedInTournament(std::vector<std::string> serverArguments = {}) {
        // Set before the login, which is when the game fetches the week's puzzles.
        ASSERT_EQ(Admin({"title-data", "set", "Tournament1Levels", "10,11"}).exitStatus, 0);
        StartLoggedInGame(std::move(serverArguments));
        ASSERT_EQ(tournamentWeek().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT, "10,11");
        // In tournament mode level counts the week's puzzles: 1 is the first entry of "10,11",
        // which is level 10.
        game_->engine.session().Get<Road>().puzzle = {.mode = GameModes::weeklytournament, .level = 1};
    }
    // The game screen's connection alert stays hidden during play and shows `key`'s text once the cleared
    // board's update has failed.
    void ExpectTheAlertAfterClearing(const std::string& key) {
        game_->Run("load ClassicMahjongGameScene");
        game_->Run("frames 2");
        AlertScript* alert = game_->engine.FindComponent<AlertScript>();
        ASSERT_NE(alert, nullptr);
        // If the alert were showing already, the wait after the clearing would end without a
        // failed update.
        EXPECT_FALSE(alert->BackGround->activeSelf());
        ClearBoard();
        ASSERT_TRUE(Frames([&] { return alert->BackGround->activeSelf(); })) << DumpLog();
        EXPECT_EQ(alert->TextAlert->text, Localization::getLocalizedString(game(), key));
    }

    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_F(ClearedLevelTest, ANewBestPostsTheSummedPointsToTheOverallAndChapterBoards) {
    // The account is new and this is its one result, so the overall and the chapter board both
    // hold the points of this one time.
    StartLoggedInGame();
    game_->engine.session().Get<Road>().puzzle = {.chapter = 1, .level = 10};
    game_->Run("load ClassicMahjongGameScene");
    game_->Run("frames 2");
    const int seconds = ClearBoard();
    // This line in the log marks the end of the posting; asking for the boards earlier could find
    // them empty.
    ASSERT_TRUE(Frames([&] { return Log::Get().Contains("Update Leaderboard Process Done! Result True"); }))
        << DumpLog();

    for (const char* board : {"JadewellTournament", "Chapter1Tournament"}) {
        SCOPED_TRACE(board);
        onlineSession().IsRequestingLeaderBoard = true;
        cloud_->GetLeaderBoardSelected({.leaderboard = board});
        ASSERT_TRUE(Frames([&] { return cloud_->IsLeaderBoardRequestCompleted(); }));
        const std::vector<LeaderBoardEntry> rows = cloud_->getLeaderBoarEntries();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Points, PointsForTime(seconds));
        EXPECT_EQ(rows[0].CloudId, onlineSession().CloudPlayerId);
    }
}

TEST_F(ClearedLevelTest, APostingThatCannotReachTheServerShowsTheConnectionAlert) {
    StartLoggedInGame();
    // Stopped after the login, so it is the posting that fails and not the login.
    server_->stop();
    game_->engine.session().Get<Road>().puzzle = {.chapter = 1, .level = 10};
    ExpectTheAlertAfterClearing("updateleaderboardconnectionerror");
}

// The week of a tournament result cannot be looked up, so its points never leave: the same alert, with the
// tournament's text.
TEST_F(ClearedLevelTest, ATournamentResultWhoseWeekCannotBeCheckedShowsTheConnectionAlert) {
    StartLoggedInTournament();
    server_->stop();
    ExpectTheAlertAfterClearing("updateweeklytournamentconnectionerror");
    // Tells this failure from the one in the login before the check, which shows the same alert
    // without this line.
    EXPECT_TRUE(Log::Get().Contains("CheckLeaderboard failed."));
}

// The session has ended, so the check logs in again first; that login fails.
TEST_F(ClearedLevelTest, ATournamentResultWhoseLoginAgainFailsShowsTheConnectionAlert) {
    StartLoggedInTournament({"--session-seconds", "1"});
    server_->stop();
    // 1.2 s is longer than the session of 1 s, so the session is over before the puzzle is played
    // and a login has to come first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_FALSE(login_->IsSessionValid());
    ExpectTheAlertAfterClearing("updateweeklytournamentconnectionerror");
    EXPECT_FALSE(Log::Get().Contains("CheckLeaderboard failed."));
}

TEST_F(ClearedLevelTest, ATournamentPuzzleSendsItsTimeAndTheWeeksPoints) {
    StartLoggedInTournament();
    game_->Run("load ClassicMahjongGameScene");
    game_->Run("frames 2");
    const int seconds = ClearBoard();
    ASSERT_TRUE(Frames([&] { return Log::Get().Contains("Update Leaderboard Process Done! Result True"); }))
        << DumpLog();
    // The scores are the puzzles' times, separated by commas, and the part before the first comma
    // belongs to the puzzle just played: "85,0" gives "85".
    EXPECT_EQ(
        tournamentWeek().PlayerTournamentScores.substr(0, tournamentWeek().PlayerTournamentScores.find(',')),
        std::to_string(seconds));

    onlineSession().IsRequestingLeaderBoard = true;
    cloud_->GetLeaderBoardSelected({.leaderboard = "WeeklyTournament"});
    ASSERT_TRUE(Frames([&] { return cloud_->IsLeaderBoardRequestCompleted(); }));
    const std::vector<LeaderBoardEntry> rows = cloud_->getLeaderBoarEntries();
    ASSERT_EQ(rows.size(), 1u);
    // The second puzzle has not been played, so the week's points are those of one time.
    EXPECT_EQ(rows[0].Points, PointsForTime(seconds));
    // The score string reached the player data.
    cloud_->GetUserTitleData();
    ASSERT_TRUE(Frames([&] { return cloud_->ProcessCompleted(); }));
    EXPECT_EQ(login_->TournamentScores, tournamentWeek().PlayerTournamentScores);
}

}  // namespace
}  // namespace jw::online_testing
