// What the service refuses to a client that is not the game, or is the game in too great a hurry: scores no
// play can give, guessing at passwords, floods, and the small doors (log-out, links, files, logs).

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <thread>

#include "server/tests/ServerHarness.h"

namespace jw::server::testing {
namespace {

using LimitTest = ServerTest;

// A well-formed list of 21 numbers, with values other than zero at the second, fifth and last
// place.
const std::string kScores21 = "0,31,0,0,45,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,120";

// Sends a single entry in the list form the route takes. The value is json rather than int so that
// a test can send numbers outside the range of int.
Reply WriteStatistic(Api& api, const std::string& session, const std::string& name, json value) {
    return api.post("/v1/statistics", {{"values", {{{"name", name}, {"value", value}}}}}, session);
}

// Walks each limit from both sides: the highest value that is taken, then one more. For
// JadewellTournament that is 1890 * 5990 = 11321100 against 11321101, for a chapter 315 * 5990 =
// 1886850, for the week 21 * 5990 = 125790.
TEST_P(LimitTest, ScoresTheGameCannotGiveAreRefused) {
    auto server = startServer();
    Api api(server->port());
    std::string session = api.signUp("amy@example.org")["session"];
    // EventPoints has to exist before the table runs, since a name nobody created is refused like
    // NotMadeByTheOperator. The admin command works on the running server's database.
    ASSERT_EQ(admin({"statistic", "create", "EventPoints"}).exitStatus, 0);
    struct Case {
        const char* name;
        json value;
        int status;
    };
    // EventPoints has no play to bound it, so it takes values up to 2147483647, and 2147483648 is
    // the first one too many. The lower-case weeklytournament row checks that a negative value is
    // refused under that spelling too.
    const Case cases[] = {
        {"JadewellTournament", 0, 200},
        {"JadewellTournament", 1890 * 5990, 200},
        {"JadewellTournament", 1890 * 5990 + 1, 400},
        {"JadewellTournament", 2147483647, 400},
        {"JadewellTournament", -1, 400},
        {"JadewellTournament", json(-2147483648LL), 400},
        {"Chapter3Tournament", 315 * 5990, 200},
        {"Chapter6Tournament", 315 * 5990 + 1, 400},
        {"WeeklyTournament", 21 * 5990, 200},
        {"WeeklyTournament", 21 * 5990 + 1, 400},
        {"WeeklyTournament", 2147483647, 400},
        {"weeklytournament", -5, 400},
        {"EventPoints", 2147483647, 200},
        {"EventPoints", -1, 400},
        {"EventPoints", json(2147483648LL), 400},
        {"NotMadeByTheOperator", 1, 400},
    };
    for (const Case& c : cases) {
        // The rows share one player and run in order, so the board read after the loop shows what
        // the accepted writes left behind.
        Reply reply = WriteStatistic(api, session, c.name, c.value);
        EXPECT_EQ(reply.status, c.status) << c.name << " " << c.value << ": " << reply.text;
        if (c.status == 400) {
            EXPECT_EQ(reply.code(), 1000) << c.name;
        }
    }
    json top = api.get("/v1/leaderboards/JadewellTournament", session).body["rows"];
    // Of the JadewellTournament rows only 0 and 11321100 were accepted, and they belong to one
    // player, hence a single row.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["value"], 1890 * 5990) << "no refused value reached the board";
    // A refused write must not create the statistic on its way, so the unknown name still has no
    // versions.
    EXPECT_TRUE(api.get("/v1/statistics/NotMadeByTheOperator/versions", session).body["versions"].empty());

    // One refused entry refuses the whole write.
    Reply mixed = api.post("/v1/statistics",
                           {{"values",
                             {{{"name", "Chapter1Tournament"}, {"value", 10}},
                              {{"name", "Chapter2Tournament"}, {"value", -1}}}}},
                           session);
    // The first entry, 10, would be taken on its own. The empty board afterwards shows that it was
    // not stored before the second entry, -1, was refused.
    EXPECT_EQ(mixed.code(), 1000);
    EXPECT_TRUE(api.get("/v1/leaderboards/Chapter1Tournament", session).body["rows"].empty());
}

// The list is checked as text: 21 places, each a plain number from 0 to 2147483647, with nothing
// else between the commas.
TEST_P(LimitTest, TournamentScoresHoldTwentyOneTimes) {
    auto server = startServer();
    Api api(server->port());
    std::string session = api.signUp("bob@example.org")["session"];
    struct Case {
        std::string scores;
        int status;
    };
    // The refused rows each break one thing, such as a place too few or too many, a minus sign,
    // 2147483648 as one above the range, a comma at the end, a blank before a number, or a letter.
    const Case cases[] = {
        {kScores21, 200},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 200},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2147483647", 200},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 400},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 400},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1", 400},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2147483648", 400},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", 400},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 1", 400},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,0", 400},
        {"a,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 400},
        {"", 400},
    };
    for (const Case& c : cases) {
        Reply reply = api.post("/v1/user-data",
                               {{"data", {{"TournamentScores", c.scores}}}, {"public", true}}, session);
        EXPECT_EQ(reply.status, c.status) << "'" << c.scores << "': " << reply.text;
    }
    // Null asks for the key to be removed, so there is no list whose form could be checked.
    EXPECT_EQ(api.post("/v1/user-data", {{"data", {{"TournamentScores", nullptr}}}}, session).status, 200)
        << "removing the key is always allowed";
}

// Two counts are at work: five wrong passwords for one account from one address, and fifty
// failures from one address over different accounts. Reaching either shuts out the address and
// leaves the account open to others.
TEST_P(LimitTest, FailedLoginsLockOnlyTheAddressThatFailed) {
    // Every connection here comes from loopback. Trusting it as a proxy lets forwardFor give each
    // Api an address of its own.
    auto server = startServer({"--trust-proxy", "127.0.0.1/32"});
    Api owner(server->port());
    owner.forwardFor("203.0.113.10");
    owner.signUp("eve@example.org");
    Api stranger(server->port());
    stranger.forwardFor("198.51.100.20");
    // The first five guesses are still checked and answered 1142. The sixth attempt, though it has
    // the right password, is answered 1356.
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(stranger
                      .post("/v1/login",
                            {{"email", "eve@example.org"}, {"password", "guess" + std::to_string(attempt)}})
                      .code(),
                  1142);
    Reply locked = stranger.post("/v1/login", {{"email", "eve@example.org"}, {"password", "correct horse"}});
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.code(), 1356) << "the guesser's door stays shut even for the right password";
    EXPECT_EQ(owner.post("/v1/login", {{"email", "eve@example.org"}, {"password", "correct horse"}}).status,
              200)
        << "the owner's own device still logs in";

    // Guessing at many accounts from one address: unknown e-mails count too, and lock that address only.
    Api sweeper(server->port());
    sweeper.forwardFor("198.51.100.30");
    // Each e-mail is used once, so the count of five for one account is never reached. Only the
    // address's own total grows, and attempt 51 meets the limit even for an account that exists.
    for (int attempt = 0; attempt < 50; ++attempt)
        EXPECT_EQ(sweeper
                      .post("/v1/login", {{"email", "x" + std::to_string(attempt) + "@example.org"},
                                          {"password", "123456"}})
                      .code(),
                  1001);
    EXPECT_EQ(sweeper.post("/v1/login", {{"email", "eve@example.org"}, {"password", "correct horse"}}).code(),
              1356);
    EXPECT_EQ(owner.post("/v1/login", {{"email", "eve@example.org"}, {"password", "correct horse"}}).status,
              200);
}

// The counterpart of the tests that pass --trust-proxy: with no trusted proxy the header must
// change nothing, or a client could start a new count with each request.
TEST_P(LimitTest, AForwardedAddressCountsOnlyFromATrustedProxy) {
    auto server = startServer();
    Api api(server->port());
    api.signUp("fay@example.org");
    // Without --trust-proxy a client's own X-Forwarded-For is ignored: every made-up address is this one.
    for (int attempt = 0; attempt < 50; ++attempt) {
        api.forwardFor("192.0.2." + std::to_string(attempt));
        EXPECT_EQ(api.post("/v1/login", {{"email", "y" + std::to_string(attempt) + "@example.org"},
                                         {"password", "123456"}})
                      .code(),
                  1001);
    }
    // Another unused address and the right password: the refusal shows that the fifty guesses were
    // counted against the real address of the connection.
    api.forwardFor("192.0.2.200");
    EXPECT_EQ(api.post("/v1/login", {{"email", "fay@example.org"}, {"password", "correct horse"}}).code(),
              1356);
}

// One IPv6 customer commonly holds a whole /64, so counting single addresses would limit nothing.
// The first four groups, 64 bits, decide which count an address belongs to.
TEST_P(LimitTest, AnIpv6ClientIsCountedByItsNetwork) {
    auto server = startServer({"--trust-proxy", "127.0.0.1/32"});
    Api api(server->port());
    api.forwardFor("2001:db8:5:6::1");
    api.signUp("gil@example.org");
    // A new address of the same /64 for every guess changes nothing.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The fifth group changes, from 2001:db8:5:6:2::1 to 2001:db8:5:6:51::1, while the first
        // four stay. The digits are read as hexadecimal but still give fifty different addresses.
        api.forwardFor("2001:db8:5:6:" + std::to_string(attempt + 2) + "::1");
        EXPECT_EQ(api.post("/v1/login", {{"email", "z" + std::to_string(attempt) + "@example.org"},
                                         {"password", "123456"}})
                      .code(),
                  1001);
    }
    // This address was not used before but lies in the same /64, so it finds the limit already
    // reached.
    api.forwardFor("2001:db8:5:6:ffff::1");
    EXPECT_EQ(api.post("/v1/login", {{"email", "gil@example.org"}, {"password", "correct horse"}}).code(),
              1356);
    // Only the fourth group differs, 7 instead of 6. That makes it another network with a count of
    // its own.
    api.forwardFor("2001:db8:5:7::1");
    EXPECT_EQ(api.post("/v1/login", {{"email", "gil@example.org"}, {"password", "correct horse"}}).status,
              200);
}

// Checking a password takes time. If a failure were counted only after the check, guesses sent
// together would all pass the limit before the first one was counted.
TEST_P(LimitTest, AttemptsSentAtOnceAreCountedBeforeTheyAreChecked) {
    // There are as many workers as attempts, so that requests need not queue for a worker, which
    // would put them in order and hide the race.
    auto server = startServer({"--workers", "32"});
    Api(server->port()).signUp("gus@example.org");
    constexpr int kAttempts = 32;
    std::atomic<int> wrong{0};
    std::atomic<int> limited{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kAttempts; ++i)
        threads.emplace_back([&, i] {
            // Each thread has its own Api and so its own connection. Over a shared one the
            // requests would go out one after another.
            Api api(server->port());
            int code = api.post("/v1/login",
                                {{"email", "gus@example.org"}, {"password", "guess" + std::to_string(i)}})
                           .code();
            // Any other code, or no answer, is counted in neither number, so the sums below fail
            // on it too.
            if (code == 1142) ++wrong;
            if (code == 1356) ++limited;
        });
    // The counters are final only when every thread has ended.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, 5) << "only the allowed five reach the password check";
    // Of 32 attempts 5 are checked, so the other 27 must have been turned away.
    EXPECT_EQ(limited, kAttempts - 5);
}

// Returns the third of five sorted times, so a single slow call does not move the result: 3, 3, 4,
// 5 and 90 ms give 4, where the mean would be 21.
double MedianMs(const std::function<void()>& call) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        // The steady clock does not jump when the system time is set.
        auto start = std::chrono::steady_clock::now();
        call();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[2];
}

// A quick answer to an unknown e-mail would tell a guesser which accounts exist, even if the codes
// were alike. The bound looks one way only and leaves room for noise: with 50 ms for a wrong
// password, an unknown e-mail must take more than 20 ms.
TEST_P(LimitTest, AnUnknownEmailTakesAsLongAsAWrongPassword) {
    auto server = startServer({"--trust-proxy", "127.0.0.1/32"});
    Api api(server->port());
    api.signUp("hal@example.org");
    int attempt = 0;
    auto from = [&] { api.forwardFor("198.51.100." + std::to_string(++attempt)); };
    double unknown = MedianMs([&] {
        from();
        EXPECT_EQ(api.post("/v1/login", {{"email", "nobody@example.org"}, {"password", "guess"}}).code(),
                  1001);
    });
    double wrong = MedianMs([&] {
        from();
        EXPECT_EQ(api.post("/v1/login", {{"email", "hal@example.org"}, {"password", "guess"}}).code(), 1142);
    });
    // Both run one password hash; without one, the unknown e-mail answers about ten times sooner.
    EXPECT_GT(unknown, wrong * 0.4) << "unknown " << unknown << " ms, wrong password " << wrong << " ms";
}

// The limits are reached one after another in a single server, so the later steps build on the
// counts and accounts the earlier ones left. Changing a number in one step can upset a step
// further down.
TEST_P(LimitTest, FloodsOfAccountsMailsAndDataAreLimited) {
    auto server = startServer({"--trust-proxy", "127.0.0.1/32"});
    Api flood(server->port());
    flood.forwardFor("198.51.100.40");
    // A failure here would make the later counts meaningless, so the loop asserts instead of going
    // on.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(flood
                      .post("/v1/register",
                            {{"email", "r" + std::to_string(i) + "@example.org"}, {"password", "123456"}})
                      .status,
                  200);
    Reply tooMany = flood.post("/v1/register", {{"email", "r20@example.org"}, {"password", "123456"}});
    EXPECT_EQ(tooMany.status, 429);
    EXPECT_EQ(tooMany.code(), 1356);
    Api neighbour(server->port());
    neighbour.forwardFor("198.51.100.41");
    // The e-mail just refused is taken from the next address, so it was the sender and not the
    // account that was limited.
    EXPECT_EQ(neighbour.post("/v1/register", {{"email", "r20@example.org"}, {"password", "123456"}}).status,
              200);

    // Recovery mails: three an hour to one player, from wherever they are asked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(flood.post("/v1/recovery", {{"email", "r0@example.org"}}).status, 200);
    // The neighbour has not asked for a mail before. The refusal therefore comes from the count
    // kept for the player r0.
    EXPECT_EQ(neighbour.post("/v1/recovery", {{"email", "r0@example.org"}}).code(), 1356);
    // Each mail is a file in the outbox, and the comparison adds 1 for every .eml. Three files
    // after four requests mean that the refused one wrote nothing.
    size_t mails = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path() / "outbox"))
        mails += entry.path().extension() == ".eml";
    EXPECT_EQ(mails, 3u);
    // ... and twenty an hour from one address, whoever they are for.
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(flood.post("/v1/recovery", {{"email", "r" + std::to_string(i) + "@example.org"}}).status,
                  200);
    // r18 has had no mail yet, so only the address's count can refuse this one.
    EXPECT_EQ(flood.post("/v1/recovery", {{"email", "r18@example.org"}}).code(), 1356);

    // Player data: a hundred keys a player.
    std::string session = neighbour.login("r20@example.org", "123456")["session"];
    for (int batch = 0; batch < 5; ++batch) {
        json data = json::object();
        // batch * 20 + key gives Key0 to Key19 first and Key80 to Key99 last, a hundred different
        // keys in five writes.
        for (int key = 0; key < 20; ++key) data["Key" + std::to_string(batch * 20 + key)] = "x";
        ASSERT_EQ(neighbour.post("/v1/user-data", {{"data", data}}, session).status, 200) << batch;
    }
    // Key100 would be the key numbered 101, because the names start at Key0.
    Reply oneMore = neighbour.post("/v1/user-data", {{"data", {{"Key100", "x"}}}}, session);
    EXPECT_EQ(oneMore.code(), 1356) << oneMore.text;
    EXPECT_EQ(neighbour.post("/v1/user-data", {{"data", {{"Key0", "new"}}}}, session).status, 200)
        << "rewriting a key the player has is fine";
    // The refusal must also have stored nothing.
    EXPECT_FALSE(neighbour.get("/v1/user-data?keys=Key100", session).body["data"].contains("Key100"));
}

// The same twenty keys are written each time, so the limit of a hundred keys for one player plays
// no part. What runs out is the allowance of writes, 150 of these.
TEST_P(LimitTest, PlayerDataWritesFromOneAddressAreLimited) {
    auto server = startServer({"--trust-proxy", "127.0.0.1/32"});
    Api api(server->port());
    api.forwardFor("198.51.100.50");
    std::string session = api.signUp("ida@example.org")["session"];
    json data = json::object();
    for (int key = 0; key < 20; ++key) data["Key" + std::to_string(key)] = "x";
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(api.post("/v1/user-data", {{"data", data}}, session).status, 200) << i;
    // One key the player already has is the smallest write there is, and it is refused as well.
    EXPECT_EQ(api.post("/v1/user-data", {{"data", {{"Key0", "y"}}}}, session).code(), 1356);
}

// Two logins of one account give two sessions. After the log-out the first is answered 1074 on
// each route tried, the log-out itself included, while the second goes on working.
TEST_P(LimitTest, ALogOutEndsThatSessionOnly) {
    auto server = startServer();
    Api api(server->port());
    std::string first = api.signUp("jay@example.org")["session"];
    std::string second = api.login("jay@example.org")["session"];
    EXPECT_EQ(api.post("/v1/logout", json::object(), first).status, 200);
    EXPECT_EQ(api.get("/v1/title-data?keys=A", first).code(), 1074);
    EXPECT_EQ(api.post("/v1/logout", json::object(), first).code(), 1074);
    EXPECT_EQ(api.get("/v1/title-data?keys=A", second).status, 200) << "the other device stays logged in";
    // A log-out sent without a session gets the same answer as one with an ended session.
    EXPECT_EQ(api.post("/v1/logout", json::object()).code(), 1074);
}

// Collects the 64-digit token from each mail in the folder and passes over files without a link.
// The order is that of the directory listing, which is unspecified, so a caller must not take the
// first token for the oldest.
std::vector<std::string> RecoveryTokens(const std::filesystem::path& outbox) {
    std::vector<std::string> tokens;
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
        std::ifstream in(entry.path());
        std::string mail((std::istreambuf_iterator<char>(in)), {});
        std::smatch match;
        if (std::regex_search(mail, match, std::regex("/reset\\?token=([0-9a-f]{64})")))
            tokens.push_back(match[1]);
    }
    return tokens;
}

TEST_P(LimitTest, UsingOneRecoveryLinkEndsTheOthers) {
    auto server = startServer();
    Api api(server->port());
    api.signUp("kay@example.org");
    ASSERT_EQ(api.post("/v1/recovery", {{"email", "kay@example.org"}}).status, 200);
    // A second request is within the three mails a player may get, and it leaves the first link
    // usable until one of the two is used.
    ASSERT_EQ(api.post("/v1/recovery", {{"email", "kay@example.org"}}).status, 200);
    auto tokens = RecoveryTokens(data_.path() / "outbox");
    ASSERT_EQ(tokens.size(), 2u);
    // Sends the form of the reset page with the password given twice. Nothing is encoded here, so
    // the passwords must be made of characters that a form carries unchanged.
    auto reset = [&](const std::string& token, const std::string& password) {
        return api.postRaw("/reset", "token=" + token + "&password=" + password + "&confirm=" + password,
                           "application/x-www-form-urlencoded");
    };
    EXPECT_EQ(reset(tokens[0], "second-pass").status, 200);
    // The other link is dead both for opening the page and for sending the form.
    EXPECT_EQ(api.get("/reset?token=" + tokens[1]).status, 400);
    EXPECT_EQ(reset(tokens[1], "third-pass").status, 400);
    // The password of the accepted reset still works, so the refused third-pass changed nothing.
    EXPECT_EQ(api.post("/v1/login", {{"email", "kay@example.org"}, {"password", "second-pass"}}).status, 200);
}

// Addresses end up in logs and histories, so a password in the query is refused even when the body
// of the request is correct.
TEST_P(LimitTest, APasswordInTheAddressIsRefused) {
    auto server = startServer();
    Api api(server->port());
    api.signUp("lou@example.org");
    Reply login =
        api.postRaw("/v1/login?password=correct+horse",
                    R"({"email":"lou@example.org","password":"correct horse"})", "application/json");
    EXPECT_EQ(login.status, 400);
    EXPECT_EQ(login.code(), 1000);
    // The token has the right length and form, so the answer 1000 concerns the password in the
    // query and not a malformed token.
    EXPECT_EQ(api.get("/reset?token=" + std::string(64, 'a') + "&password=x").code(), 1000);
    std::ifstream log(data_.path() / "access.log");
    std::string lines((std::istreambuf_iterator<char>(log)), {});
    // Only the first word is looked for, because the blank between the words travels as "+" in the
    // address.
    EXPECT_EQ(lines.find("correct"), std::string::npos);
}

// The lower limit counts characters, not bytes. Each of the characters written in escapes takes
// three bytes, so five of them are 15 bytes and still too short, while six are enough. The upper
// limit lies at 512, tried here with one-byte characters only.
TEST_P(LimitTest, PasswordsOfExactlyTheShortestLengthAreTaken) {
    auto server = startServer();
    Api api(server->port());
    struct Case {
        std::string password;
        int status;
    };
    const Case cases[] = {
        {"123456", 200},
        {"12345", 400},
        {"\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB", 200},  // six characters
        {"\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB\xE9\xBA\xBB", 400},              // five, 15 bytes
        {std::string(512, 'p'), 200},
        {std::string(513, 'p'), 400},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row registers an account of its own, so no answer depends on an earlier row.
        std::string email = "p" + std::to_string(++n) + "@example.org";
        Reply reply = api.post("/v1/register", {{"email", email}, {"password", c.password}});
        EXPECT_EQ(reply.status, c.status) << c.password.size() << " bytes: " << reply.text;
        if (c.status == 200) {
            // Logging in shows that the password was stored as it was sent, the longest one and
            // the one outside ASCII included.
            EXPECT_EQ(api.post("/v1/login", {{"email", email}, {"password", c.password}}).status, 200);
        } else {
            EXPECT_EQ(reply.code(), 1008);
        }
    }
}

// Checks the modes of what the server wrote. The recovery request is there to put a mail into the
// outbox, since its link opens the account.
TEST_P(LimitTest, FilesAreTheServersOwn) {
    auto server = startServer();
    Api api(server->port());
    api.signUp("max@example.org");
    api.post("/v1/recovery", {{"email", "max@example.org"}});
    // The word struct is needed because a function named stat exists too.
    struct stat info {};
    ASSERT_EQ(stat(data_.path().c_str(), &info), 0);
    // The mask 0777 drops the bits for the file type and keeps the permissions. 0700 is the
    // owner's access alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_.path()))
        files.push_back(entry.path());
    // Without a lower bound the loop below would pass on an almost empty folder. Directories are
    // in the list too.
    EXPECT_GE(files.size(), 3u);
    for (const auto& file : files) {
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        // 077 covers the bits for group and others; the owner's bits may differ from file to file.
        EXPECT_EQ(info.st_mode & 077, 0u)
            << file << " is open to others: " << std::oct << (info.st_mode & 0777);
    }
}

// Follows what a log rotation does: rename the file, then send SIGHUP so that the server opens a
// new one under the old name.
TEST_P(LimitTest, TheAccessLogStartsAnewAfterARotation) {
    auto server = startServer();
    Api api(server->port());
    api.get("/health");
    // An open file keeps its descriptor through a rename, so until the signal is handled the
    // server's lines still go to access.log.1.
    std::filesystem::rename(data_.path() / "access.log", data_.path() / "access.log.1");
    server->signal(SIGHUP);
    // The reopened log exists as soon as the server has handled the signal.
    for (int tries = 0; tries < 250 && !std::filesystem::exists(data_.path() / "access.log"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A path not requested before marks the lines written after the rotation.
    EXPECT_EQ(api.get("/v1/no-such").status, 404);
    std::ifstream fresh(data_.path() / "access.log");
    std::string lines((std::istreambuf_iterator<char>(fresh)), {});
    EXPECT_NE(lines.find("/v1/no-such"), std::string::npos) << lines;
    // The /health request from before the rotation belongs in the renamed file. The next one is
    // sent only after this text was read, so it cannot disturb the check.
    EXPECT_EQ(lines.find("/health"), std::string::npos);
    EXPECT_EQ(api.get("/health").status, 200) << "the server lives on after the signal";
}

// Starts the server by hand, because ServerProcess closes its end of the pipe after the first line
// and could not show the log lines that follow.
TEST_P(LimitTest, AccessLogOnStandardOutput) {
    TempFolder out;
    std::string file = (out.path() / "stdout.txt").string();
    // The server's standard output goes to a file here, so its log lines can be read back.
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > " + file};
    // The first word after the script becomes $0, here the server's binary, and the rest become
    // $@. Through exec the shell turns into the server, so pid is the server's and the signal
    // below reaches it.
    command.push_back(JADEWELL_SERVER_BINARY);
    for (const std::string& option : databaseOptions()) command.push_back(option);
    for (const char* option : {"--port", "0", "--access-log", "-"}) command.push_back(option);
    int pid = fork();
    if (pid == 0) {
        std::vector<char*> pointers;
        for (auto& word : command) pointers.push_back(word.data());
        // execv finds the end of the arguments by a null pointer.
        pointers.push_back(nullptr);
        execv("/bin/sh", pointers.data());
        // Reached only if execv fails. _exit leaves without running the test program's own exit
        // handlers in the child.
        _exit(127);
    }
    std::string text;
    // Waits up to 100 times 50 ms for the whole first line; a line without its end could hold half
    // a port number.
    for (int i = 0; i < 100 && text.find('\n') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The port follows the last colon, and atoi stops at the line's end. No request was made yet,
    // so no log line can add a later colon.
    int port = std::atoi(text.c_str() + text.rfind(':') + 1);
    EXPECT_EQ(Api(port).get("/health").status, 200);
    kill(pid, SIGTERM);
    int status = 0;
    // The file is read again only after the server has ended, when its output is complete.
    waitpid(pid, &status, 0);
    std::ifstream in(file);
    text.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("\"path\":\"/health\""), std::string::npos) << text;
    // With "-" the log must go to standard output instead of the usual file, not to both.
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "access.log"));
}

// A write may have passed the session check when the account goes away under it. Such a write must
// be answered 1074, as for an ended session, and not with an error from the database. Three rounds
// give the race more chances.
TEST_P(LimitTest, AWriteRacingTheAccountsDeletionIsAnsweredAsNoSession) {
    auto server = startServer({"--workers", "16"});
    for (int round = 0; round < 3; ++round) {
        Api api(server->port());
        std::string email = "ned" + std::to_string(round) + "@example.org";
        std::string session = api.signUp(email)["session"];
        std::atomic<bool> deleted{false};
        // The writers share this list, so they add to it under the mutex.
        std::vector<int> codes;
        std::mutex mutex;
        std::vector<std::thread> writers;
        for (int i = 0; i < 8; ++i)
            writers.emplace_back([&, i] {
                Api writer(server->port());
                // Odd writers post scores and even ones player data, so both kinds of write meet
                // the deletion. n % 10 keeps to ten keys, well below the limit for one player.
                for (int n = 0; n < 40; ++n) {
                    Reply reply =
                        i % 2 ? WriteStatistic(writer, session, "JadewellTournament", n)
                              : writer.post("/v1/user-data",
                                            {{"data", {{"K" + std::to_string(n % 10), "v"}}}}, session);
                    std::lock_guard lock(mutex);
                    codes.push_back(reply.status == 200 ? 200 : reply.code());
                    // Once the deletion was answered, one refused write is enough for a writer,
                    // and it stops early.
                    if (deleted && reply.status != 200) break;
                }
            });
        // Lets the writers get going, so that the deletion falls among their requests.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(api.del("/v1/account", session).status, 200);
        deleted = true;
        for (auto& writer : writers) writer.join();
        for (int code : codes) EXPECT_TRUE(code == 200 || code == 1074) << "answered " << code;
        // At least one writer must have met the deleted account; otherwise the round tested no
        // race.
        EXPECT_NE(std::find(codes.begin(), codes.end(), 1074), codes.end());
    }
}

// Each test above runs once on each backend, and SetUp skips the PostgreSQL half where no cluster
// can be started.
INSTANTIATE_TEST_SUITE_P(Backends, LimitTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace jw::server::testing
