// The interface end to end: real servers over loopback, on SQLite and on PostgreSQL.

#include <sqlite3.h>

#include <libpq-fe.h>
#include <fstream>
#include <regex>
#include <thread>

#include "server/tests/ServerHarness.h"

namespace jw::server::testing {
namespace {

using ApiTest = ServerTest;

// Binary mode brings the bytes back unchanged; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files under a folder that hold one of the secrets, byte for byte (grep, which is quick on a
// database folder of many megabytes even when the tests run under the sanitizers).
std::string FilesContaining(const std::filesystem::path& folder, const std::vector<std::string>& secrets) {
    // -r walks the folder, -l prints only file names, -a searches binary files such as the
    // database as if they were text, and -F takes each secret literally rather than as a pattern.
    std::vector<std::string> command = {"/bin/grep", "-rlaF"};
    for (const std::string& secret : secrets) command.insert(command.end(), {"-e", secret});
    command.push_back(folder.string());
    CommandResult result = RunCommand(command);
    // grep exits with 0 for a match and 1 for none, both valid answers here; 2 means an error,
    // which with empty output would otherwise pass for "nothing found".
    EXPECT_NE(result.exitStatus, 2) << "grep failed";
    return result.output;
}

// Returns the first .eml file the directory yields, in no set order, so it suits tests that send a
// single mail. Without a mail it returns "", and RecoveryToken then returns "" as well.
std::string OutboxMail(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::directory_iterator(data / "outbox"))
        if (entry.path().extension() == ".eml") return ReadFile(entry.path());
    return "";
}

// The token is 64 lower-case hex digits after "/reset?token="; match[1] is the digits without the
// path.
std::string RecoveryToken(const std::string& mail) {
    std::smatch match;
    if (!std::regex_search(mail, match, std::regex("/reset\\?token=([0-9a-f]{64})"))) return "";
    return match[1];
}

// A tournament score string as the game writes it: 21 best times in seconds, 0 for a puzzle not solved.
const std::string kSomeScores = "0,31,0,0,45,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,120";

// One account goes through registration, login, writes, a leaderboard read and deletion; a second
// account then checks that nothing of the first is left to see.
TEST_P(ApiTest, AnAccountLivesFromRegistrationToDeletion) {
    auto server = startServer();
    Api api(server->port());
    EXPECT_EQ(api.get("/health").status, 200);

    // Registered in mixed case; the login below uses lower case and a later one capitals, and all
    // must reach the same account.
    Reply registered =
        api.post("/v1/register", {{"email", "Ann@Example.org"}, {"password", "correct horse"}});
    ASSERT_EQ(registered.status, 200) << registered.text;
    std::string playerId = registered.body["player_id"];
    EXPECT_EQ(playerId.size(), 16u);

    json login = api.login("ann@example.org");
    ASSERT_TRUE(login.contains("session"));
    EXPECT_EQ(login["player_id"], playerId);
    EXPECT_FALSE(login.contains("display_name")) << "a name never set is absent";
    // No data has been written yet, so the object is present but empty, unlike the display name,
    // which is absent.
    EXPECT_EQ(login["user_data"], json::object());
    // The check only asks for more than an hour, so it does not depend on the exact lifetime or on
    // the time the login took.
    EXPECT_GT(login["expires_in"].get<int>(), 3600);
    EXPECT_TRUE(std::regex_match(login["expires"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    std::string session = login["session"];

    EXPECT_EQ(api.post("/v1/display-name", {{"name", "Ann Lee"}}, session).status, 200);
    // The public flag covers both keys of the request; the next login checks it on
    // TournamentScores.
    Reply data = api.post(
        "/v1/user-data",
        {{"data", {{"LastTournamentPlayed", "3"}, {"TournamentScores", kSomeScores}}}, {"public", true}},
        session);
    EXPECT_EQ(data.status, 200) << data.text;
    EXPECT_EQ(
        api.post("/v1/statistics", {{"values", {{{"name", "JadewellTournament"}, {"value", 5400}}}}}, session)
            .status,
        200);

    // This login asks for two user-data keys, so their values come back in the login answer with
    // no separate call.
    json again = api.post("/v1/login", {{"email", "ANN@example.org"},
                                        {"password", "correct horse"},
                                        {"user_data_keys", {"LastTournamentPlayed", "TournamentScores"}}})
                     .body;
    EXPECT_EQ(again["display_name"], "Ann Lee");
    EXPECT_EQ(again["user_data"]["LastTournamentPlayed"]["value"], "3");
    EXPECT_EQ(again["user_data"]["TournamentScores"]["value"], kSomeScores);
    EXPECT_EQ(again["user_data"]["TournamentScores"]["public"], true);
    EXPECT_NE(again["session"], session) << "each login opens its own session";

    Reply board = api.get("/v1/leaderboards/JadewellTournament?version=0&start=0&max=20", session);
    ASSERT_EQ(board.body["rows"].size(), 1u);
    // The whole row is compared, so an extra or a missing field fails too.
    EXPECT_EQ(board.body["rows"][0],
              json({{"position", 0}, {"player_id", playerId}, {"value", 5400}, {"display_name", "Ann Lee"}}));

    // Deletion is asked for with the first session, while the check below uses the second one:
    // ending only the session that made the call would not be enough.
    EXPECT_EQ(api.del("/v1/account", session).status, 200);
    EXPECT_EQ(api.post("/v1/login", {{"email", "ann@example.org"}, {"password", "correct horse"}}).code(),
              1001);
    EXPECT_EQ(api.get("/v1/leaderboards/JadewellTournament?version=0", again["session"]).code(), 1074)
        << "the deleted account's sessions are gone";
    // The deleted account has no session left to look with, so another player checks that its
    // score has gone from the board.
    json other = api.signUp("bob@example.org");
    EXPECT_TRUE(
        api.get("/v1/leaderboards/JadewellTournament?version=0", other["session"]).body["rows"].empty());
    // 1001 is the answer for an unknown account as well, so a deleted player looks like one that
    // never existed.
    EXPECT_EQ(api.get("/v1/user-data?keys=TournamentScores&player_id=" + playerId, other["session"]).code(),
              1001);
    // The address is free again.
    EXPECT_EQ(api.post("/v1/register", {{"email", "ann@example.org"}, {"password", "another one"}}).status,
              200);
}

TEST_P(ApiTest, RegistrationAndLoginAnswerWithTheGamesErrorCodes) {
    auto server = startServer();
    Api api(server->port());
    api.signUp("cat@example.org");
    // One refused request: what names it in failure messages, body is sent to path, and status and
    // code are the expected HTTP status and the game's own error code.
    struct Case {
        const char* what;
        const char* path;
        json body;
        int status;
        int code;
    };
    // The rows separate a missing or wrongly typed field (1000) from text that breaks a rule, such
    // as 1005 for an address or 1008 for a password. "five5" has five characters, one below the
    // minimum of six.
    const Case cases[] = {
        {"no @", "/v1/register", {{"email", "cat.example.org"}, {"password", "secret1"}}, 400, 1005},
        {"no dot in domain", "/v1/register", {{"email", "cat@example"}, {"password", "secret1"}}, 400, 1005},
        {"space", "/v1/register", {{"email", "c at@example.org"}, {"password", "secret1"}}, 400, 1005},
        {"same address", "/v1/register", {{"email", "cat@example.org"}, {"password", "secret1"}}, 409, 1046},
        {"other letter case",
         "/v1/register",
         {{"email", "Cat@Example.org"}, {"password", "secret1"}},
         409,
         1006},
        {"short password", "/v1/register", {{"email", "dog@example.org"}, {"password", "five5"}}, 400, 1008},
        {"empty password", "/v1/register", {{"email", "dog@example.org"}, {"password", ""}}, 400, 1008},
        {"missing password", "/v1/register", {{"email", "dog@example.org"}}, 400, 1000},
        {"number as e-mail", "/v1/register", {{"email", 7}, {"password", "secret1"}}, 400, 1000},
        {"not an object", "/v1/register", json::array({1, 2}), 400, 1000},
        {"unknown account",
         "/v1/login",
         {{"email", "nobody@example.org"}, {"password", "secret1"}},
         404,
         1001},
        {"wrong password",
         "/v1/login",
         {{"email", "cat@example.org"}, {"password", "wrong horse"}},
         401,
         1142},
        {"invalid e-mail", "/v1/login", {{"email", "cat"}, {"password", "secret1"}}, 400, 1005},
        {"recovery, invalid e-mail", "/v1/recovery", {{"email", "@example.org"}}, 400, 1005},
        {"recovery, unknown account", "/v1/recovery", {{"email", "nobody@example.org"}}, 404, 1001},
    };
    for (const Case& c : cases) {
        Reply reply = api.post(c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.text;
        EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.text;
        // Each refusal also carries both texts, whatever its code.
        EXPECT_TRUE(reply.body["message"].is_string() && reply.body["report"].is_string()) << c.what;
    }
}

TEST_P(ApiTest, FailedLoginsAreLimitedPerAccountAndPerAddress) {
    auto server = startServer();
    Api api(server->port());
    api.signUp("eve@example.org");
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(api.post("/v1/login",
                           {{"email", "eve@example.org"}, {"password", "guess" + std::to_string(attempt)}})
                      .code(),
                  1142);
    // The five failures above use up the account's allowance, so this sixth try is refused with
    // 429.
    Reply locked = api.post("/v1/login", {{"email", "eve@example.org"}, {"password", "correct horse"}});
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.code(), 1356) << "even the right password waits out the window";

    // A fresh account with no failures of its own, so its refusal at the end can come only from
    // the limit on the address.
    api.signUp("fay@example.org");
    // Guessing at many accounts from one address: unknown ones count too.
    for (int attempt = 0; attempt < 45; ++attempt)
        EXPECT_EQ(api.post("/v1/login", {{"email", "x" + std::to_string(attempt) + "@example.org"},
                                         {"password", "123456"}})
                      .code(),
                  1001);
    // Five failures for eve and the 45 above make 50 from one loopback address. All 45 still got
    // 1001, so the address limit must not act earlier than this login, whose password is right.
    EXPECT_EQ(api.post("/v1/login", {{"email", "fay@example.org"}, {"password", "correct horse"}}).code(),
              1356);
}

TEST_P(ApiTest, SessionsAreCheckedOnEveryCall) {
    // Sessions live one second here, so the test can wait for a real expiry; the first call below
    // has to come within that second.
    auto server = startServer({"--session-seconds", "1"});
    Api api(server->port());
    std::string session = api.signUp("gil@example.org")["session"];
    EXPECT_EQ(api.get("/v1/statistics/JadewellTournament/versions", session).status, 200);

    // An absent, an unknown and a malformed token all get the same answer. The last one would
    // change the meaning of a query if it were pasted into the SQL text.
    const std::pair<const char*, std::string> wrong[] = {
        {"no header", ""},
        {"unknown token", std::string(64, 'a')},
        {"token with SQL", "' OR '1'='1"},
    };
    for (const auto& [what, token] : wrong) {
        Reply reply = api.get("/v1/statistics/JadewellTournament/versions", token);
        EXPECT_EQ(reply.status, 401) << what;
        EXPECT_EQ(reply.code(), 1074) << what;
    }
    // Each authenticated operation refuses a request without a session.
    EXPECT_EQ(api.post("/v1/display-name", {{"name", "x"}}).code(), 1074);
    // An empty list is a 1000 error when the session is valid, so 1074 here shows that the session
    // is checked before the contents.
    EXPECT_EQ(api.post("/v1/statistics", {{"values", json::array()}}).code(), 1074);
    EXPECT_EQ(api.get("/v1/leaderboards/JadewellTournament").code(), 1074);
    EXPECT_EQ(api.get("/v1/leaderboards/JadewellTournament/around-me").code(), 1074);
    EXPECT_EQ(api.get("/v1/title-data?keys=a").code(), 1074);
    EXPECT_EQ(api.get("/v1/user-data?keys=a").code(), 1074);
    EXPECT_EQ(api.post("/v1/user-data", {{"data", {{"a", "b"}}}}).code(), 1074);
    EXPECT_EQ(api.del("/v1/account").code(), 1074);

    // 100 ms past the one-second lifetime.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Reply expired = api.get("/v1/statistics/JadewellTournament/versions", session);
    EXPECT_EQ(expired.status, 401);
    // An expired session has a code of its own, apart from 1074 for a token the server does not
    // know.
    EXPECT_EQ(expired.code(), 1153);
}

TEST_P(ApiTest, RecoveryMailLeadsToANewPasswordOnce) {
    auto server = startServer();
    Api api(server->port());
    // Kept to the end, where the password change must have ended this session.
    std::string oldSession = api.signUp("hal@example.org", "old password")["session"];
    EXPECT_EQ(api.post("/v1/recovery", {{"email", "HAL@example.org"}}).status, 200);

    // Recovery was asked for in capitals, yet the mail must carry the address in lower case, as it
    // was registered.
    std::string mail = OutboxMail(data_.path());
    EXPECT_NE(mail.find("To: hal@example.org"), std::string::npos) << mail;
    std::string token = RecoveryToken(mail);
    ASSERT_EQ(token.size(), 64u) << mail;

    Reply page = api.get("/reset?token=" + token);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.text.find("name=\"password\""), std::string::npos);
    EXPECT_EQ(api.get("/reset?token=<script>").status, 400);

    const std::string form = "application/x-www-form-urlencoded";
    // Two forms that fail, one because the passwords differ and one because "short" has five
    // characters. Neither may use up the token, since the next request succeeds with it.
    EXPECT_EQ(api.postRaw("/reset", "token=" + token + "&password=new%20password&confirm=other", form).status,
              400);
    EXPECT_EQ(api.postRaw("/reset", "token=" + token + "&password=short&confirm=short", form).status, 400);
    Reply changed =
        api.postRaw("/reset", "token=" + token + "&password=new%20password&confirm=new%20password", form);
    EXPECT_EQ(changed.status, 200) << changed.text;
    EXPECT_EQ(
        api.postRaw("/reset", "token=" + token + "&password=third%20one&confirm=third%20one", form).status,
        400)
        << "a link works once";
    // After the change the page itself refuses the token too, so a used link no longer leads to
    // the form.
    EXPECT_EQ(api.get("/reset?token=" + token).status, 400);

    EXPECT_EQ(api.post("/v1/login", {{"email", "hal@example.org"}, {"password", "old password"}}).code(),
              1142);
    EXPECT_EQ(api.post("/v1/login", {{"email", "hal@example.org"}, {"password", "new password"}}).status,
              200);
    Reply revoked = api.get("/v1/title-data?keys=a", oldSession);
    EXPECT_EQ(revoked.status, 401);
    // 1328 sets a session ended by a password change apart from an unknown one (1074) and an
    // expired one (1153).
    EXPECT_EQ(revoked.code(), 1328) << "sessions of the old password end";
}

TEST_P(ApiTest, LeaderboardsRankByValueThenEarliestUpdate) {
    auto server = startServer();
    Api api(server->port());
    // Twelve players; the two with 4000 tie, and the one who got there first ranks higher.
    const int values[] = {9000, 8500, 8000, 7000, 6000, 5000, 4000, 4000, 3000, 2000, 1000, 500};
    // Filled in step, so sessions[i], ids[i] and values[i] belong to player i. The values never
    // rise from one to the next, so player i is also expected at position i.
    std::vector<std::string> sessions;
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) {
        json login = api.signUp("p" + std::to_string(i) + "@example.org");
        sessions.push_back(login["session"]);
        ids.push_back(login["player_id"]);
        // Player 5 gets no name, so that one row can be checked for an absent display_name.
        if (i != 5) api.post("/v1/display-name", {{"name", "Player " + std::to_string(i)}}, sessions[i]);
        // Both statistics go in one request; the second gets twice the value, so a mix-up of the
        // two boards would show.
        Reply write = api.post("/v1/statistics",
                               {{"values",
                                 {{{"name", "Chapter3Tournament"}, {"value", values[i]}},
                                  {{"name", "JadewellTournament"}, {"value", values[i] * 2}}}}},
                               sessions[i]);
        ASSERT_EQ(write.status, 200) << write.text;
        // The pause gives the two writes of 4000 different update times; equal times would leave
        // the order of the tie open.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // Writing the same value again keeps the earlier time.
    api.post("/v1/statistics", {{"values", {{{"name", "Chapter3Tournament"}, {"value", 4000}}}}},
             sessions[6]);

    // Read under a lower-case name, which must reach the same board.
    json top =
        api.get("/v1/leaderboards/chapter3tournament?version=0&start=0&max=20", sessions[0]).body["rows"];
    ASSERT_EQ(top.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(top[i]["position"], i);
        EXPECT_EQ(top[i]["player_id"], ids[i]);
        EXPECT_EQ(top[i]["value"], values[i]);
    }
    EXPECT_FALSE(top[5].contains("display_name"));
    EXPECT_EQ(top[6]["display_name"], "Player 6");

    // Twelve rows from start 10 leave positions 10 and 11, fewer than max asks for. Positions
    // count over the whole board, not from the start of the page.
    json page = api.get("/v1/leaderboards/Chapter3Tournament?start=10&max=5", sessions[0]).body;
    ASSERT_EQ(page["rows"].size(), 2u);
    EXPECT_EQ(page["rows"][0]["position"], 10);
    EXPECT_EQ(page["version"], 0) << "without a version, the current one";

    // Around the seventh player (position 6): a window of 5 with the player in the middle.
    json around =
        api.get("/v1/leaderboards/Chapter3Tournament/around-me?version=0&max=5", sessions[6]).body["rows"];
    ASSERT_EQ(around.size(), 5u);
    // Two rows on either side of position 6 give positions 4 to 8, so the player is at index 2.
    EXPECT_EQ(around[0]["position"], 4);
    EXPECT_EQ(around[2]["player_id"], ids[6]);
    // Near the bottom the window stays full.
    json bottom = api.get("/v1/leaderboards/Chapter3Tournament/around-me?max=10", sessions[11]).body["rows"];
    ASSERT_EQ(bottom.size(), 10u);
    // The last player is at position 11 with nobody below, so the window slides up to positions 2
    // to 11 and the player is its last row.
    EXPECT_EQ(bottom[9]["player_id"], ids[11]);

    // A player without a value has no place to look around from; that case, an unknown statistic
    // and an unknown version give empty lists, not errors.
    json someoneNew = api.signUp("new@example.org");
    EXPECT_TRUE(
        api.get("/v1/leaderboards/Chapter3Tournament/around-me", someoneNew["session"]).body["rows"].empty());
    EXPECT_TRUE(api.get("/v1/leaderboards/NoSuchStatistic", someoneNew["session"]).body["rows"].empty());
    EXPECT_TRUE(
        api.get("/v1/leaderboards/Chapter3Tournament?version=7", someoneNew["session"]).body["rows"].empty());

    // 0 and 101 lie outside the range for max; the others are a negative start, a start that is no
    // number and a version that is not whole.
    const char* badQueries[] = {"?max=0", "?max=101", "?start=-1", "?start=x", "?version=1.5"};
    for (const char* query : badQueries)
        EXPECT_EQ(api.get(std::string("/v1/leaderboards/Chapter3Tournament") + query, sessions[0]).code(),
                  1000)
            << query;
}

TEST_P(ApiTest, ARollOverStartsANewVersionAndKeepsTheOldOneReadable) {
    auto server = startServer();
    Api api(server->port());
    std::string session = api.signUp("ivy@example.org")["session"];
    // The statistic is there before the operator makes any, with version 0 as its only one.
    json versions = api.get("/v1/statistics/WeeklyTournament/versions", session).body["versions"];
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]["name"], "WeeklyTournament");
    EXPECT_EQ(versions[0]["version"], 0);
    EXPECT_TRUE(api.get("/v1/statistics/Unknown/versions", session).body["versions"].empty());

    // 100 goes to version 0 and, after the roll-over, 250 to version 1; the reads below must find
    // each value on its own board.
    api.post("/v1/statistics", {{"values", {{{"name", "WeeklyTournament"}, {"value", 100}}}}}, session);
    // The admin command rolls over while the server runs, so the next write has to find the new
    // version without a restart. The name is given in lower case on purpose: it must still match.
    CommandResult rolled = admin({"statistic", "rollover", "weeklytournament"});
    EXPECT_EQ(rolled.exitStatus, 0);
    EXPECT_NE(rolled.output.find("version 1"), std::string::npos) << rolled.output;
    api.post("/v1/statistics", {{"values", {{{"name", "WeeklyTournament"}, {"value", 250}}}}}, session);

    versions = api.get("/v1/statistics/weeklytournament/versions", session).body["versions"];
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions.back()["version"], 1) << "the last entry is the current version";
    EXPECT_EQ(api.get("/v1/leaderboards/WeeklyTournament?version=0", session).body["rows"][0]["value"], 100);
    EXPECT_EQ(api.get("/v1/leaderboards/WeeklyTournament?version=1", session).body["rows"][0]["value"], 250);
    EXPECT_EQ(
        api.get("/v1/leaderboards/WeeklyTournament/around-me?version=0", session).body["rows"][0]["value"],
        100);

    // Players write only the statistics the operator made; making one twice is an error, not a quiet no.
    EXPECT_EQ(
        api.post("/v1/statistics", {{"values", {{{"name", "Chapter9Tournament"}, {"value", 1}}}}}, session)
            .code(),
        1000);
    // The refused write must not have created the statistic as a side effect.
    EXPECT_TRUE(api.get("/v1/statistics/Chapter9Tournament/versions", session).body["versions"].empty());
    EXPECT_EQ(admin({"statistic", "create", "Chapter9Tournament"}).exitStatus, 0);
    EXPECT_EQ(
        api.post("/v1/statistics", {{"values", {{{"name", "Chapter9Tournament"}, {"value", 1}}}}}, session)
            .status,
        200);
    // The name differs only in letter case and so counts as existing. That gives exit status 1,
    // while an unknown name further down gives 2.
    EXPECT_EQ(admin({"statistic", "create", "chapter9tournament", "--weekly"}).exitStatus, 1);
    // The newline is part of the search, so anything printed after the version number would fail
    // the check.
    EXPECT_NE(admin({"statistic", "list"}).output.find("Chapter9Tournament version 0\n"), std::string::npos)
        << "the statistic stays as it was made";
    EXPECT_EQ(admin({"statistic", "rollover", "NoSuchStatistic"}).exitStatus, 2);
}

TEST_P(ApiTest, TitleDataComesFromTheOperatorsCommands) {
    auto server = startServer();
    Api api(server->port());
    std::string session = api.signUp("jon@example.org")["session"];
    // A fixed seed makes the pick the same on every run.
    CommandResult picked = admin({"tournament-levels", "--seed", "42"});
    ASSERT_EQ(picked.exitStatus, 0) << picked.output;
    EXPECT_NE(picked.output.find("Tournament100Levels "), std::string::npos);
    EXPECT_EQ(admin({"tournament-levels", "--slots", "7", "--seed", "42"}).exitStatus, 0);

    json data =
        api.get("/v1/title-data?keys=Tournament7Levels,Tournament100Levels,Missing", session).body["data"];
    ASSERT_TRUE(data.contains("Tournament7Levels"));
    EXPECT_TRUE(data.contains("Tournament100Levels"));
    // A key without a value is left out of the answer; it is no error.
    EXPECT_FALSE(data.contains("Missing"));
    std::string levels = data["Tournament7Levels"];
    // Twenty commas separate the 21 levels of a tournament.
    EXPECT_EQ(std::count(levels.begin(), levels.end(), ','), 20);

    // The line break checks that a value comes back whole through the interface and through the
    // command, which adds one newline of its own at the end.
    ASSERT_EQ(admin({"title-data", "set", "Notice", "Line one\nline two"}).exitStatus, 0);
    EXPECT_EQ(api.get("/v1/title-data?keys=Notice", session).body["data"]["Notice"], "Line one\nline two");
    EXPECT_EQ(admin({"title-data", "get", "Notice"}).output, "Line one\nline two\n");
    EXPECT_EQ(admin({"title-data", "delete", "Notice"}).exitStatus, 0);
    EXPECT_EQ(admin({"title-data", "get", "Notice"}).exitStatus, 1);
    EXPECT_EQ(admin({"no-such-command"}).exitStatus, 2);
    // An empty key list is refused, unlike a list that names a missing key.
    EXPECT_EQ(api.get("/v1/title-data?keys=", session).code(), 1000);
}

TEST_P(ApiTest, PlayerDataIsPrivateUnlessMadePublic) {
    auto server = startServer();
    Api api(server->port());
    json kim = api.signUp("kim@example.org");
    std::string lee = api.signUp("lee@example.org")["session"];
    // One key is written as public and the other without the flag, which must leave it private.
    api.post("/v1/user-data", {{"data", {{"TournamentScores", kSomeScores}}}, {"public", true}},
             kim["session"]);
    api.post("/v1/user-data", {{"data", {{"Secret", "mine"}}}}, kim["session"]);

    json own = api.get("/v1/user-data?keys=TournamentScores,Secret", kim["session"]).body["data"];
    EXPECT_EQ(own["Secret"]["value"], "mine");
    EXPECT_EQ(own["Secret"]["public"], false);
    std::string kimId = kim["player_id"];
    // Asking for another player's private key is no error: the key is left out as a missing one
    // would be. Comparing the whole object shows that nothing of Secret comes through.
    json seen = api.get("/v1/user-data?keys=TournamentScores,Secret&player_id=" + kimId, lee).body["data"];
    EXPECT_EQ(seen, json({{"TournamentScores", {{"value", kSomeScores}, {"public", true}}}}));

    // A null value deletes the key, so the read below leaves it out.
    api.post("/v1/user-data", {{"data", {{"Secret", nullptr}}}}, kim["session"]);
    EXPECT_FALSE(api.get("/v1/user-data?keys=Secret", kim["session"]).body["data"].contains("Secret"));

    // In order: data that is not an object, a value that is not text, an empty object, a value of
    // 10001 characters, and a public flag that is not a boolean.
    const json bad[] = {
        {{"data", "text"}},
        {{"data", {{"Key", 5}}}},
        {{"data", json::object()}},
        {{"data", {{"Key", std::string(10001, 'x')}}}},
        {{"data", {{"Key", "x"}}}, {"public", "yes"}},
    };
    for (const json& body : bad) EXPECT_EQ(api.post("/v1/user-data", body, lee).code(), 1000) << body.dump();
}

TEST_P(ApiTest, BadRequestsAreRefusedWithoutHarm) {
    auto server = startServer();
    Api api(server->port());
    std::string session = api.signUp("max@example.org")["session"];
    // Each path gets each body, 24 requests in all: cut-off JSON, plain text, nothing, and JSON
    // whose string is not valid UTF-8. The session is sent along so that the refusal is about the
    // body.
    const char* posts[] = {"/v1/register",     "/v1/login",      "/v1/recovery",
                           "/v1/display-name", "/v1/statistics", "/v1/user-data"};
    for (const char* path : posts) {
        for (const char* body : {"{\"email\": ", "not json", "", "{\"name\": \"\xff\xfe\"}"}) {
            Reply reply = api.postRaw(path, body, "application/json", session);
            EXPECT_EQ(reply.status, 400) << path << " " << body;
            EXPECT_EQ(reply.code(), 1000) << path << " " << body;
        }
    }
    // 70 KiB is over the default body limit of 64 KiB. Blanks are no valid JSON either, so 413
    // instead of 400 shows that the size was judged first.
    Reply tooLarge = api.postRaw("/v1/user-data", std::string(70 * 1024, ' '), "application/json", session);
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(tooLarge.code(), 1000);
    EXPECT_EQ(api.get("/v1/nothing-here").status, 404);

    const json statistics[] = {
        {{"values", json::array()}},
        {{"values", {{{"name", "A"}, {"value", 1.5}}}}},
        {{"values", {{{"name", "A"}, {"value", 4294967296LL}}}}},
        {{"values", {{{"name", "A"}, {"value", "7"}}}}},
        {{"values", {{{"name", ""}, {"value", 1}}}}},
    };
    for (const json& body : statistics)
        EXPECT_EQ(api.post("/v1/statistics", body, session).code(), 1000) << body.dump();
    EXPECT_EQ(api.post("/v1/display-name", {{"name", std::string(101, 'n')}}, session).code(), 1000);
    // After all the refusals the server still has to answer.
    EXPECT_EQ(api.get("/health").status, 200);
}

// SQL metacharacters and long Unicode in every text field: stored and returned literally, or refused with
// 1000, and the tables still whole afterwards.
TEST_P(ApiTest, HostileTextIsStoredLiterallyOrRefused) {
    auto server = startServer();
    Api api(server->port());
    // 65 characters with quotes, comment marks, wildcards and the placeholder forms of both
    // databases. The keys below use only the first 60, since a key holds at most 64 characters.
    const std::string sql = "'); DROP TABLE players; -- \" ; SELECT * FROM sessions; \\ %_ $1 ?1";
    std::string longUnicode;
    // Characters of four and three bytes take turns, which makes 100 characters in 350 bytes. A
    // name limit counted in bytes would treat this text differently from 100 plain letters; one
    // character more is refused below.
    for (int i = 0; i < 100; ++i) longUnicode += i % 2 ? "\xF0\x9F\x80\x84" : "\xE9\xBA\xBB";  // tile, 麻
    const std::string email = "o'brien\"--;drop@example.org";
    // 65 + 350 = 415 bytes, within the 512 a password may have.
    const std::string password = sql + longUnicode;

    json login = api.signUp(email, password);
    std::string session = login["session"];
    std::string playerId = login["player_id"];
    // The empty name is stored as a name: the login returns "", not an absent field as for a
    // player who never set one.
    for (const std::string& name : {sql, longUnicode, std::string()}) {
        ASSERT_EQ(api.post("/v1/display-name", {{"name", name}}, session).status, 200);
        EXPECT_EQ(api.login(email, password)["display_name"], name);
    }
    EXPECT_EQ(api.post("/v1/display-name", {{"name", longUnicode + "x"}}, session).code(), 1000);
    // The loop ended with the empty name; the leaderboard check at the end expects sql.
    api.post("/v1/display-name", {{"name", sql}}, session);

    std::string longKey;
    // 64 characters of four bytes make 256 bytes: the longest key, counted in characters. One more
    // is refused below.
    for (int i = 0; i < 64; ++i) longKey += "\xF0\x9F\x80\x84";
    for (const std::string& key : {sql.substr(0, 60), longKey}) {
        ASSERT_EQ(api.post("/v1/user-data", {{"data", {{key, sql + longUnicode}}}}, session).status, 200);
        json data = api.get("/v1/user-data?keys=" + UrlEncode(key), session).body["data"];
        EXPECT_EQ(data[key]["value"], sql + longUnicode);
    }
    EXPECT_EQ(api.post("/v1/user-data", {{"data", {{longKey + "x", "v"}}}}, session).code(), 1000);

    // Title data comes in through the command line instead of the interface and must keep the text
    // just as literally.
    ASSERT_EQ(admin({"title-data", "set", sql.substr(0, 60), sql + longUnicode}).exitStatus, 0);
    EXPECT_EQ(api.get("/v1/title-data?keys=" + UrlEncode(sql.substr(0, 60)), session)
                  .body["data"][sql.substr(0, 60)],
              sql + longUnicode);

    // Statistic names take only letters, digits, '_', '-' and '.', so both texts are refused, on
    // the write and on the two reads.
    for (const std::string& name : {sql, longUnicode}) {
        EXPECT_EQ(api.post("/v1/statistics", {{"values", {{{"name", name}, {"value", 1}}}}}, session).code(),
                  1000);
        EXPECT_EQ(api.get("/v1/leaderboards/" + UrlEncode(name), session).code(), 1000);
        EXPECT_EQ(api.get("/v1/statistics/" + UrlEncode(name) + "/versions", session).code(), 1000);
    }
    EXPECT_EQ(api.post("/v1/recovery", {{"email", email}}).status, 200);
    // The blanks in sql make this address invalid, while the quotes, dashes and semicolon in the
    // registered one are allowed.
    EXPECT_EQ(api.post("/v1/register", {{"email", sql + "@example.org"}, {"password", "secret1"}}).code(),
              1005);
    // For a known account such text is simply a wrong password.
    EXPECT_EQ(api.post("/v1/login", {{"email", email}, {"password", sql}}).code(), 1142);

    api.post("/v1/statistics", {{"values", {{{"name", "JadewellTournament"}, {"value", 10}}}}}, session);
    json rows = api.get("/v1/leaderboards/JadewellTournament", session).body["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["display_name"], sql);
    EXPECT_EQ(api.login(email, password)["player_id"], playerId) << "the players table is whole";
}

TEST_P(ApiTest, NoPasswordOrSessionIsWrittenToAnyFileOrLog) {
    const std::string password = "unforgettable-Pa55word-4711";
    // The sessions are declared outside the block because the search for them comes after the
    // server object is gone.
    std::string session;
    std::string newSession;
    {
        auto server = startServer();
        Api api(server->port());
        session = api.signUp("nia@example.org", password)["session"];
        // A wrong password that contains the right one: if failed passwords were written down, the
        // search for the right one would find it.
        api.post("/v1/login", {{"email", "nia@example.org"}, {"password", password + "x"}});
        api.post("/v1/recovery", {{"email", "nia@example.org"}});
        std::string token = RecoveryToken(OutboxMail(data_.path()));
        api.postRaw("/reset", "token=" + token + "&password=" + password + "2&confirm=" + password + "2",
                    "application/x-www-form-urlencoded");
        newSession = api.login("nia@example.org", password + "2")["session"];
        api.get("/v1/title-data?keys=a", newSession);
    }
    ASSERT_TRUE(std::filesystem::exists(data_.path() / "access.log"));
    // The log must have entries, otherwise finding no secret in it would prove nothing.
    EXPECT_NE(ReadFile(data_.path() / "access.log").find("\"path\":\"/v1/login\""), std::string::npos);
    // Both sessions are searched for, the one the reset ended and the one opened after it.
    const std::vector<std::string> secrets = {password, password + "2", session, newSession};
    EXPECT_NE(FilesContaining(data_.path(), {"nia@example.org"}), "") << "the search finds what is there";
    EXPECT_EQ(FilesContaining(data_.path(), secrets), "");
    // The SQLite file lies in the data folder, but PostgreSQL keeps its files in the cluster's
    // folder, which needs a search of its own.
    if (GetParam() == Backend::Postgres) {
        EXPECT_EQ(FilesContaining(PostgresCluster::get()->folder(), secrets), "");
    }
}

// Another process holds the database's write lock past the server's time limit.
class WriteLock {
  public:
    // Both calls return only after the statement has run, so the caller can send its request
    // straight away. ACCESS EXCLUSIVE conflicts with every other lock on the table, even that of a
    // plain read.
    WriteLock(Backend backend, const std::filesystem::path& data, const std::string& postgresUrl) {
        if (backend == Backend::Sqlite) {
            sqlite3_open((data / "jadewell.sqlite3").c_str(), &sqlite_);
            sqlite3_exec(sqlite_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        } else {
            postgres_ = PQconnectdb(postgresUrl.c_str());
            PQclear(PQexec(postgres_, "BEGIN; LOCK TABLE statistic_values IN ACCESS EXCLUSIVE MODE"));
        }
    }
    // Closing the connection rolls back the open transaction and so frees the lock. Only the
    // backend the constructor chose has a handle; the other pointer stays null.
    ~WriteLock() {
        if (sqlite_) sqlite3_close(sqlite_);
        if (postgres_) PQfinish(postgres_);
    }

  private:
    sqlite3* sqlite_ = nullptr;
    PGconn* postgres_ = nullptr;
};

TEST_P(ApiTest, ABlockedDatabaseAnswersServiceUnavailable) {
    // A limit of 300 ms makes the blocked write fail soon instead of after the default five
    // seconds.
    auto server = startServer({"--db-timeout-ms", "300"});
    Api api(server->port());
    std::string session = api.signUp("oz@example.org")["session"];
    {
        // The account and its session are made before the lock is taken, since they need writes of
        // their own. The end of this block frees the lock for the last request.
        WriteLock lock(GetParam(), data_.path(), postgresUrl_);
        Reply reply = api.post("/v1/statistics",
                               {{"values", {{{"name", "JadewellTournament"}, {"value", 1}}}}}, session);
        EXPECT_EQ(reply.status, 503) << reply.text;
        EXPECT_EQ(reply.code(), 1123);
    }
    // The same write now succeeds, so the failed one has left nothing behind that keeps the server
    // from writing.
    EXPECT_EQ(
        api.post("/v1/statistics", {{"values", {{{"name", "JadewellTournament"}, {"value", 1}}}}}, session)
            .status,
        200);
}

TEST_P(ApiTest, AStopRightAfterTheFirstLineEndsTheServer) {
    // The signal can come before the listening loop has started; the server must still end.
    for (int round = 0; round < 20; ++round) EXPECT_EQ(startServer()->stop(), 0) << round;
}

TEST_P(ApiTest, TwoProcessesShareOneDatabaseAndARestartKeepsEverything) {
    // Both servers work on the same database, each on its own port. An account made through one
    // must be known to the other at once, and so must sessions and values, so neither server may
    // keep them only in memory.
    auto first = startServer();
    auto second = startServer();
    Api a(first->port());
    Api b(second->port());
    a.post("/v1/register", {{"email", "pat@example.org"}, {"password", "correct horse"}});
    std::string session = b.login("pat@example.org")["session"];
    EXPECT_EQ(
        a.post("/v1/statistics", {{"values", {{{"name", "JadewellTournament"}, {"value", 77}}}}}, session)
            .status,
        200);
    EXPECT_EQ(b.get("/v1/leaderboards/JadewellTournament", session).body["rows"][0]["value"], 77);
    EXPECT_EQ(first->stop(), 0) << "SIGTERM ends the server cleanly";
    // One server is stopped and the other killed, so what they answered for must be in the
    // database by now.
    second->kill();

    auto restarted = startServer();
    Api c(restarted->port());
    // The session was opened by the killed server and the value written by the stopped one; a
    // third server has to know both.
    EXPECT_EQ(c.get("/v1/leaderboards/JadewellTournament", session).body["rows"][0]["value"], 77)
        << "sessions and values survive a restart";
}

// Each TEST_P above runs once per backend, and BackendName supplies the part of the test's name
// that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Backends, ApiTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace jw::server::testing
