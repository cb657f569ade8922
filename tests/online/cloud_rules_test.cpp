/*
 * Checks how the cloud modules turn service answers into boards, retries, logins and posted
 * points, with FakeBackend in place of a server. A test sets the fake's rules, starts a request
 * through cloud_ or login_ and runs frames until the module reports its end; the answers wait in
 * the fake's queue meanwhile, so waits count frames and not seconds. It then compares the module's
 * flags, the session's state and the fake's counters. Tables of cases share one engine within a
 * test, so the loops reset what an earlier case may have changed.
 */
#include <gtest/gtest.h>

#include "FakeBackend.h"
#include "OnlineFixture.h"
#include "analytics/JsonLinesAnalytics.h"
#include "board/Road.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/LevelsGameDataScores.h"
#include "progress/LevelsScoresLoader.h"
#include "progress/ScoreRules.h"
#include "progress/ScoresFile.h"
#include "screens/game/MahjongGameController.h"
#include "screens/levels/ProgressTexts.h"

namespace jw::online_testing {
namespace {

class CloudRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().SetEcho(false);
        Log::Get().Clear();
        engine_ = std::make_unique<Engine>(ConfigIn(data_.path()));
        auto backend = std::make_unique<FakeBackend>();
        // Kept before the move, as the engine owns the backend from then on; the pointer holds
        // until TearDown destroys the engine.
        fake_ = backend.get();
        engine_->SetBackend(std::move(backend));
        cloud_ = &CloudModule::Of(*engine_);
        login_ = cloud_->LoginMod;
        login_->Cloud_Email = "me@example.org";
        login_->Cloud_Password = "secret1";
        // Set without a login; the player's own row on a board is found by this id, and the fake's
        // default login answers with the same one.
        onlineSession().CloudPlayerId = "me";
    }
    void TearDown() override { engine_.reset(); }
    OnlineSession& onlineSession() { return engine_->session().Get<OnlineSession>(); }
    TournamentWeek& tournamentWeek() { return engine_->session().Get<TournamentWeek>(); }
    bool RunFrames(const std::function<bool()>& done) {
        // Frames without any sleeping are enough, as the answers come from the fake's queue. done
        // is asked before each frame and once more at the end, so a condition reached in the
        // hundredth frame still counts.
        for (int frame = 0; frame < 100; ++frame) {
            if (done()) return true;
            engine_->Frame(kFrameSeconds);
        }
        return done();
    }
    std::vector<LeaderBoardEntry> Fetch(const std::string& statistic) {
        onlineSession().IsRequestingLeaderBoard = true;
        cloud_->GetLeaderBoardSelected({.leaderboard = statistic});
        EXPECT_TRUE(RunFrames([&] { return cloud_->IsLeaderBoardRequestCompleted(); }));
        EXPECT_TRUE(cloud_->IsLeaderBoardRequestSuccessFull());
        return cloud_->getLeaderBoarEntries();
    }

    TempFolder data_;
    std::unique_ptr<Engine> engine_;
    FakeBackend* fake_ = nullptr;
    CloudModule* cloud_ = nullptr;
    CloudLoginModule* login_ = nullptr;
};

// Rows first to last, rank from 1; the player "me" holds `ownRank` (0: not on the board).
std::vector<LeaderboardRow> Ranks(int first, int last, int ownRank = 0) {
    std::vector<LeaderboardRow> rows;
    // A row's first field counts from 0 and its points fall with the rank: rank 20 becomes
    // position 19 with 9980 points and the id "p20". The own row has the id "ME" although the
    // session says "me", so finding it needs a comparison that ignores letter case.
    for (int rank = first; rank <= last; ++rank)
        rows.push_back({rank - 1, "player " + std::to_string(rank), 10000 - rank,
                        rank == ownRank ? "ME" : "p" + std::to_string(rank)});
    return rows;
}

std::vector<int> PositionsOf(const std::vector<LeaderBoardEntry>& entries) {
    std::vector<int> positions;
    for (const LeaderBoardEntry& entry : entries) positions.push_back(entry.Position);
    return positions;
}

std::vector<int> Count(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

// A player within the top twenty sees those twenty. One who is not among them gets the top ten and
// the rows around the own place, which takes a second request: ranked 35th, rows 11 to 20 give way
// to 30 to 39. When that second answer is empty the list is just the top, here five rows or none.
TEST_F(CloudRulesTest, TheBoardShowsTheTopTwentyOrTheTopTenAndTheRowsAroundThePlayer) {
    struct Case {
        const char* what;
        int players;
        int ownRank;
        std::vector<int> aroundRanks;  // what the service answers around the player
        std::vector<int> shown;
        int aroundRequests;
    };
    std::vector<int> topTenAndAround = Count(1, 10);
    for (int rank : Count(30, 39)) topTenAndAround.push_back(rank);
    const Case cases[] = {
        {"ranked 20th", 40, 20, {}, Count(1, 20), 0},
        {"ranked 35th", 40, 35, Count(30, 39), topTenAndAround, 1},
        {"ranked 12th", 40, 12, {}, Count(1, 20), 0},
        {"not on the board", 5, 0, {}, Count(1, 5), 1},
        {"an empty board", 0, 0, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake_->aroundRequests = 0;
        const int shownFromTop =
            c.ownRank > 0 && c.ownRank <= 20 ? std::min(c.players, 20) : std::min(c.players, 20);
        // The rules hold references to this round's variables, so the board must be fetched before
        // the round ends, as Fetch does by waiting.
        fake_->leaderboard = [&](const std::string&, int) { return Ranks(1, shownFromTop, c.ownRank); };
        fake_->aroundPlayer = [&](const std::string&, int) {
            if (c.aroundRanks.empty()) return std::vector<LeaderboardRow>{};
            return Ranks(c.aroundRanks.front(), c.aroundRanks.back(), c.ownRank);
        };
        const std::vector<LeaderBoardEntry> shown = Fetch("JadewellTournament");
        EXPECT_EQ(PositionsOf(shown), c.shown);
        EXPECT_EQ(fake_->aroundRequests, c.aroundRequests);
    }
}

TEST_F(CloudRulesTest, RowsAroundThePlayerAlreadyShownAppearOnceWhateverTheLetterCaseOfTheirIds) {
    fake_->leaderboard = [](const std::string&, int) {
        std::vector<LeaderboardRow> rows = Ranks(1, 20);
        // A missing name and an empty one are different cases: the first is shown as "[No Name]",
        // the second stays empty.
        rows[3].displayName.reset();
        rows[4].displayName = "";
        return rows;
    };
    fake_->aroundPlayer = [](const std::string&, int) {
        // The first row repeats rank 10 with its id in capitals, "P10" against "p10", and must be
        // dropped. The second is at position 30 counted from 0, and so appears as 31.
        return std::vector<LeaderboardRow>{{9, "player 10", 9990, "P10"}, {30, "me", 50, "me"}};
    };
    const std::vector<LeaderBoardEntry> shown = Fetch("Chapter1Tournament");
    std::vector<int> expected = Count(1, 10);
    expected.push_back(31);
    EXPECT_EQ(PositionsOf(shown), expected);
    EXPECT_EQ(shown[3].DisplayName, "[No Name]");
    EXPECT_EQ(shown[4].DisplayName, "");
}

// The error comes from the write's own rule here, not from expiries, which allows a code that is
// no session error as well. That one must not cause a login or a second write.
TEST_F(CloudRulesTest, AnExpiredSessionIsAnsweredByOneLoginAndOneRetryOnly) {
    struct Case {
        const char* what;
        std::vector<int> statisticCodes;  // the answer to each write in turn, 0 success
        bool succeeds;
        int logins;
        int writes;
    };
    const Case cases[] = {
        {"the retry succeeds", {BackendErrors::kExpiredAuthToken, 0}, true, 1, 2},
        {"the retry expires again",
         {BackendErrors::kExpiredAuthToken, BackendErrors::kExpiredAuthToken},
         false,
         1,
         2},
        {"not a session error", {BackendErrors::kServiceUnavailable}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake_->logins = fake_->statisticUpdates = 0;
        size_t write = 0;
        fake_->updateStatistics = [&](const std::vector<StatisticValue>&) -> Outcome<Nothing> {
            // at() throws on a write beyond the listed ones, so a retry too many cannot go
            // unnoticed.
            const int code = c.statisticCodes.at(write++);
            if (code == 0) return Nothing{};
            return BackendError{code, "", ""};
        };
        cloud_->UpdateLeaderBoardManhjongAndChapter({.overallPoints = 100,
                                                     .overallLeaderboard = "JadewellTournament",
                                                     .chapterPoints = 50,
                                                     .chapterLeaderboard = "Chapter1Tournament"});
        ASSERT_TRUE(RunFrames([&] { return cloud_->ProcessCompleted(); }));
        EXPECT_EQ(cloud_->IsLeaderBoardUpdate(), c.succeeds);
        EXPECT_EQ(fake_->logins, c.logins);
        EXPECT_EQ(fake_->statisticUpdates, c.writes);
    }
}

// A session the client's clock already says has ended is renewed before the request rather than after its
// failure; the request then goes out with the fields it was given.
TEST_F(CloudRulesTest, ARequestOnASessionKnownToHaveEndedLogsInFirstAndKeepsItsFields) {
    // The fake's clock stands one hour past this, so the session counts as over. A login does not
    // move it either, which is why the second request below logs in again and the count reaches 2.
    fake_->sessionExpires = BackendClock::time_point{};
    ASSERT_FALSE(login_->IsSessionValid());
    // -1 shows that the rule was not called at all, which 0 logins would not.
    int loginsBeforeStatistics = -1;
    fake_->updateStatistics = [&](const std::vector<StatisticValue>&) -> Outcome<Nothing> {
        loginsBeforeStatistics = fake_->logins;
        return Nothing{};
    };
    std::vector<std::pair<std::string, int>> boardsAsked;
    int loginsBeforeBoard = -1;
    fake_->leaderboard = [&](const std::string& name, int version) {
        loginsBeforeBoard = fake_->logins;
        boardsAsked.emplace_back(name, version);
        return Ranks(1, 1, 1);
    };
    // Two versions, with 7 as the current week and 6 as the one before, so that the request for
    // the prior board has to name 6.
    fake_->versions["WeeklyTournament"] = {{"WeeklyTournament", 6}, {"WeeklyTournament", 7}};
    onlineSession().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = 7;
    onlineSession().PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = 6;

    cloud_->UpdateEntitytokenAndUpdateLeaderBoardManhjongAndChapter(
        {.overallPoints = 120,
         .overallLeaderboard = "JadewellTournament",
         .chapterPoints = 45,
         .chapterLeaderboard = "Chapter4Tournament"});
    ASSERT_TRUE(RunFrames([&] { return cloud_->ProcessCompleted(); }));
    EXPECT_TRUE(cloud_->IsLeaderBoardUpdate());
    EXPECT_EQ(loginsBeforeStatistics, 1);
    EXPECT_EQ(fake_->statisticsSent,
              (std::vector<StatisticValue>{{"JadewellTournament", 120}, {"Chapter4Tournament", 45}}));

    onlineSession().IsRequestingLeaderBoard = true;
    cloud_->GetLeaderBoardSelected({.leaderboard = "WeeklyTournament", .prior = true});
    ASSERT_TRUE(RunFrames([&] { return cloud_->IsLeaderBoardRequestCompleted(); }));
    EXPECT_TRUE(cloud_->IsLeaderBoardRequestSuccessFull());
    EXPECT_EQ(loginsBeforeBoard, 2);
    EXPECT_EQ(boardsAsked, (std::vector<std::pair<std::string, int>>{{"WeeklyTournament", 6}}));
}

// Every request that needs the session: when its session has run out it is sent once more after one fresh
// login; when the second answer says the same, the request has failed, and nothing logs in again.
TEST_F(CloudRulesTest, EveryKindOfRequestRenewsAnExpiredSessionOnceAndOnlyOnce) {
    // kind names the operation that expires; other requests in the same chain are answered
    // normally. The start and succeeded functions run later, in the loop, and refer to the
    // fixture.
    struct Case {
        const char* what;
        const char* kind;
        std::function<void()> start;
        std::function<bool()> succeeded;  // asked once the module is idle
    };
    const auto updateSucceeded = [&] {
        return login_->IsLeaderBoardUpdateCompleted() && cloud_->IsLeaderBoardUpdate();
    };
    const auto boardShown = [&] {
        return cloud_->IsLeaderBoardRequestCompleted() && cloud_->IsLeaderBoardRequestSuccessFull();
    };
    // Makes a start function for one board. statistic is copied, because the parameter is gone
    // when the function runs.
    const auto fetch = [&](const char* statistic) {
        return [&, statistic] {
            onlineSession().IsRequestingLeaderBoard = true;
            cloud_->GetLeaderBoardSelected({.version = 3, .leaderboard = statistic});
        };
    };
    const Case cases[] = {
        {"the leaderboard points", "update statistics",
         [&] {
             cloud_->UpdateLeaderBoardManhjongAndChapter({.overallPoints = 100,
                                                          .overallLeaderboard = "JadewellTournament",
                                                          .chapterPoints = 50,
                                                          .chapterLeaderboard = "Chapter1Tournament"});
         },
         updateSucceeded},
        {"the weekly points, quietly", "update statistics",
         [&] { cloud_->SilentUpdateLeaderBoardWeeklyTournament(300, "Chapter2Tournament"); },
         [&] { return Log::Get().Contains("Successfully submitted high score"); }},
        {"the score reset", "update statistics", [&] { login_->ResetScoresMahjongAndChapter(); },
         updateSucceeded},
        {"the tournament's player data with the week's points", "write player data",
         [&] {
             cloud_->UpdateUserTournamentData(CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
                                              {.lastTournamentPlayed = 8,
                                               .tournamentScores = "60,0",
                                               .weeklyPoints = 5400,
                                               .weeklyLeaderboard = "WeeklyTournament"});
         },
         updateSucceeded},
        {"the tournament's player data alone", "write player data",
         [&] {
             cloud_->UpdateUserTournamentData(CloudState::UPDATE_USER_TOURNAMENT_DATA,
                                              {.lastTournamentPlayed = 8, .tournamentScores = "0,0"});
         },
         [&] { return Log::Get().Contains("UpdateUserDataResult succeed."); }},
        {"the weekly board's versions", "statistic versions", fetch("WeeklyTournament"), boardShown},
        {"the week at the end of a tournament puzzle", "statistic versions",
         [&] {
             login_->checkVersionLeaderboard(CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
                                             {.lastTournamentPlayed = 8,
                                              .tournamentScores = "60,0",
                                              .weeklyPoints = 5400,
                                              .weeklyLeaderboard = "WeeklyTournament"},
                                             false);
         },
         updateSucceeded},
        {"a board's rows", "leaderboard", fetch("JadewellTournament"), boardShown},
        {"the rows around the player", "around the player", fetch("Chapter1Tournament"), boardShown},
        {"the tournament's puzzles", "title data", [&] { login_->StartWeeklyTournament(7, 6); },
         [&] { return tournamentWeek().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT == "1-1,1-2"; }},
        {"the player's tournament data", "read player data", [&] { cloud_->GetUserTitleData(); },
         [&] { return cloud_->IsValidData(); }},
    };
    // Version 7 makes tournament 8, whose puzzles are under "Tournament8Levels"; the tournament
    // number 8 in the cases and below has to agree with it.
    fake_->versions["WeeklyTournament"] = {{"WeeklyTournament", 7}};
    fake_->titleData["Tournament8Levels"] = "1-1,1-2";
    // Five rows without the player's own: the rows around the player are asked for too.
    fake_->leaderboard = [](const std::string&, int) { return Ranks(1, 5); };
    for (const Case& c : cases) {
        // With one expiry the first request fails and the retry succeeds; with two the retry fails
        // as well. Both make two requests and one login, so a second renewal would show in either
        // count.
        for (int expiries : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + (expiries == 1 ? ", expired once" : ", expired twice"));
            // Some cases read their success from the log, where the line of an earlier round would
            // pass for theirs.
            Log::Get().Clear();
            onlineSession().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = 7;
            onlineSession().PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = 6;
            // Emptied so that the puzzles can only be there if this round's answer brought them.
            tournamentWeek().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT = "";
            login_->LastTournamentPlayed = 8;
            fake_->logins = 0;
            fake_->requests.clear();
            fake_->expiries = {{c.kind, expiries}};
            c.start();
            // Idle: no answer is awaited any more (a loop of logins would keep one in flight).
            for (int frame = 0; frame < 20; ++frame) engine_->Frame(kFrameSeconds);
            ASSERT_EQ(fake_->PendingRequests(), 0u);
            EXPECT_EQ(fake_->logins, 1);
            EXPECT_EQ(fake_->requests[c.kind], 2);
            EXPECT_EQ(c.succeeded(), expiries == 1);
        }
    }
}

// Credentials the service has refused are of no use for another try, but a failed connection or
// service says nothing about them, so they stay.
TEST_F(CloudRulesTest, ALoginErrorForgetsTheCredentialsUnlessTheServiceOrTheWayToItFailed) {
    const std::pair<int, bool> cases[] = {
        {BackendErrors::kConnectionError, true},
        {BackendErrors::kInternalServerError, true},
        {1, true},
        {BackendErrors::kInvalidEmailOrPassword, false},
        {BackendErrors::kAccountNotFound, false},
    };
    for (auto [code, kept] : cases) {
        SCOPED_TRACE(code);
        // Set again for each code, because the round before may have emptied them.
        login_->Cloud_Email = "me@example.org";
        login_->Cloud_Password = "secret1";
        fake_->login = [code = code]() -> Outcome<LoginAnswer> { return BackendError{code, "", ""}; };
        cloud_->checkIsCloudConnected();
        ASSERT_TRUE(RunFrames([&] { return cloud_->ProcessCompleted(); }));
        EXPECT_FALSE(onlineSession().IsCloudLogged);
        EXPECT_EQ(login_->Cloud_Email.empty(), !kept);
    }
}

TEST_F(CloudRulesTest, ALoginAnswerWithoutAPlayerProfileIsAFailedLogin) {
    // The request itself succeeds here; it is the missing profile that must make the login fail.
    fake_->login = [] { return LoginAnswer{}; };
    cloud_->checkIsCloudConnected();
    ASSERT_TRUE(RunFrames([&] { return cloud_->ProcessCompleted(); }));
    EXPECT_FALSE(onlineSession().IsCloudLogged);
}

// A second engine in the same process, started while the first is logged in, has a façade of its own: made
// once, logged out, holding no credentials, and leaving the first one's login as it was.
TEST_F(CloudRulesTest, ASecondEngineHasAFacadeOfItsOwnThatStartsLoggedOut) {
    cloud_->checkIsCloudConnected();
    ASSERT_TRUE(RunFrames([&] { return cloud_->ProcessCompleted(); }));
    ASSERT_TRUE(cloud_->IsConnectedToCloud());

    // A folder of its own keeps the two engines' files apart, and being declared first it outlives
    // the engine that uses it.
    TempFolder otherData;
    Engine other(ConfigIn(otherData.path()));
    CloudModule& second = CloudModule::Of(other);
    EXPECT_NE(&second, cloud_);
    EXPECT_EQ(&CloudModule::Of(other), &second);
    EXPECT_EQ(&CloudModule::Of(*engine_), cloud_);
    EXPECT_NE(second.LoginMod, login_);
    EXPECT_TRUE(second.LoginMod->Cloud_Email.empty());
    EXPECT_FALSE(second.IsConnectedToCloud());
    EXPECT_FALSE(other.session().Get<OnlineSession>().IsCloudLogged);
    EXPECT_TRUE(cloud_->IsConnectedToCloud());
    EXPECT_TRUE(onlineSession().IsCloudLogged);
}

// The tournament number is the version plus 1, as versions count from 0. The title data has 100
// slots used in turn, so tournaments 100 and 101 use slots 100 and 1, and 250 uses 50.
TEST_F(CloudRulesTest, TheWeeklyVersionGivesTheTournamentNumberAndItsTitleDataSlot) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 1, "Tournament1Levels"},
        {99, 100, "Tournament100Levels"},
        {100, 101, "Tournament1Levels"},
        {249, 250, "Tournament50Levels"},
    };
    for (auto [version, number, key] : cases) {
        SCOPED_TRACE(version);
        fake_->titleDataKeysAsked.clear();
        fake_->versions["WeeklyTournament"] = {{"WeeklyTournament", version}};
        cloud_->checkIsCloudConnected();
        // The title data is asked for after the versions have come, so the wait also needs the
        // queue to be empty.
        ASSERT_TRUE(RunFrames([&] { return cloud_->ProcessCompleted() && fake_->PendingRequests() == 0; }));
        EXPECT_EQ(tournamentWeek().LastTournamentPlayed, number);
        EXPECT_EQ(fake_->titleDataKeysAsked, std::vector<std::string>{key});
    }
}

TEST_F(CloudRulesTest, TheProgressTextsPostNormalPlaysPointsQuietlyWhileLoggedIn) {
    // Chapter 2, level 3 cleared in 100 s in normal play, and faster in speed play.
    LevelsScoresLoader file(engine_->dataFolder(), engine_->packed());
    // An empty file is made and loaded first, so that FindLevel has a level to return for the
    // times set below.
    file.CreatGameDataEmptyFile();
    file.LoadDataFromFile(GameModes::normal);
    file.Scores.FindLevel(2, 3, false)->Time_Secs = 100;
    file.Scores.FindLevel(2, 3, true)->Time_Secs = 50;
    ScoresFile(engine_->dataFolder()).Write(file.Scores);
    // Speed play is on and its time of 50 s is better, yet the posted points must come from the
    // 100 s of normal play.
    engine_->session().Get<Road>().speedPlay = true;

    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        onlineSession().IsCloudLogged = loggedIn;
        fake_->statisticsSent.clear();
        GameObject& screen = engine_->CreateObject("Progress");
        screen.AddComponent<LevelsGameDataScores>();
        GameObject& chapterText = engine_->CreateObject("ChapterText");
        auto& chapter = chapterText.AddComponent<SetChapterTextValues>();
        // Counts from 0, so 1 is the chapter whose board is "Chapter2Tournament".
        chapter.chapter = 1;
        chapter.text = &chapterText.AddComponent<Text>();
        GameObject& totalText = engine_->CreateObject("TotalText");
        totalText.AddComponent<SetTotalGameScore>().text = &totalText.AddComponent<Text>();
        // The queue is empty before anything has started, so the wait also asks whether the text
        // has started.
        RunFrames([&] { return fake_->PendingRequests() == 0 && chapter.started(); });
        std::vector<StatisticValue> expected;
        // With one level cleared the total equals the chapter's points. The comparison keeps the
        // order, chapter first and then total. Logged out, nothing may be sent.
        if (loggedIn)
            expected = {{"Chapter2Tournament", PointsForTime(100)},
                        {"JadewellTournament", PointsForTime(100)}};
        EXPECT_EQ(fake_->statisticsSent, expected);
        screen.Destroy();
        chapterText.Destroy();
        totalText.Destroy();
        engine_->Frame(kFrameSeconds);
    }
}

TEST_F(CloudRulesTest, ATournamentPuzzleSendsItsChapterAndLevelToAnalytics) {
    // The first entry, 5, is level 5 of chapter 1, and the third, 320, is "4_3". The second is
    // empty and still gives a level, "2_5". The chapter 4 in the choice has no say for puzzles 1
    // and 2.
    tournamentWeek().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT = "5,,320,";
    const std::pair<int, const char*> cases[] = {{1, "1_5"}, {2, "2_5"}, {3, "4_3"}};
    for (auto [puzzle, level] : cases) {
        EXPECT_EQ(
            AnalyticsLevel(PuzzleChoice{GameModes::weeklytournament, 4, puzzle, false}, tournamentWeek()),
            level)
            << puzzle;
    }
    // In normal play the level is the chosen one, whatever the week's list names.
    EXPECT_EQ(AnalyticsLevel(PuzzleChoice{GameModes::normal, 4, 1, false}, tournamentWeek()), "4_1");
}

}  // namespace
}  // namespace jw::online_testing
