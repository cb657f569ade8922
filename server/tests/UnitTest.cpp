// The server's cores without HTTP: the weekly schedule, the tournament picker, the text rules, TLS.

#include <set>

#include "server/src/Schema.h"
#include "server/src/Secrets.h"
#include "server/src/Service.h"
#include "server/src/Statistics.h"
#include "server/src/TextRules.h"
#include "server/src/TournamentPicker.h"
#include "server/src/TrustedProxies.h"
#include "server/tests/ServerHarness.h"

namespace jw::server::testing {
namespace {

constexpr std::int64_t kHour = 60LL * 60 * 1000;
constexpr std::int64_t kDay = 24 * kHour;
// Wednesday 2026-12-23 12:00 UTC and the Monday before it.
constexpr std::int64_t kWednesday = 1798027200000LL;
// Noon on Wednesday is two and a half days after Monday midnight, hence two days and twelve hours
// back.
constexpr std::int64_t kMonday = kWednesday - 2 * kDay - 12 * kHour;

// A week includes its first millisecond and excludes the next week's: Monday midnight maps to
// itself, and one millisecond earlier maps to the Monday seven days before.
TEST(WeeklySchedule, WeeksStartOnMondayAtMidnightUtc) {
    EXPECT_EQ(WeekStartMs(kWednesday), kMonday);
    EXPECT_EQ(WeekStartMs(kMonday), kMonday);
    EXPECT_EQ(WeekStartMs(kMonday - 1), kMonday - 7 * kDay);
    EXPECT_EQ(NextWeekStartMs(kWednesday), kMonday + 7 * kDay);
    // The result is negative, so rounding down to a week must go towards the past here; a division
    // that cuts towards zero would give a later Monday.
    EXPECT_EQ(WeekStartMs(0), -3 * kDay) << "1970 began on a Thursday";
}

// Asking for the current version is also what starts a new one once a later week has begun. The
// moments below therefore have to run forwards, as each expected number builds on the calls before
// it.
TEST(WeeklySchedule, TheWeeklyStatisticGetsANewVersionEachMonday) {
    TempFolder folder;
    auto database = OpenSqliteDatabase((folder.path() / "db.sqlite3").string(), 1000);
    auto connection = database->connect();
    MigrateSchema(*connection, kWednesday);
    MigrateSchema(*connection, kWednesday);  // a second start changes nothing
    // The commit keeps a version that the call started, so that the next call counts on from it.
    // The fallback of -1 differs from every expected version, so a missing statistic shows up as a
    // failed comparison.
    auto versionAt = [&](std::int64_t now) {
        Transaction transaction(*connection);
        auto version = CurrentVersion(*connection, "weeklytournament", now);
        transaction.commit();
        return version.value_or(-1);
    };
    EXPECT_EQ(versionAt(kWednesday), 0);
    EXPECT_EQ(versionAt(kMonday + 7 * kDay - 1), 0);
    EXPECT_EQ(versionAt(kMonday + 7 * kDay), 1);
    EXPECT_EQ(versionAt(kMonday + 8 * kDay), 1);
    // A server that was down for three weeks starts one new version, not three.
    EXPECT_EQ(versionAt(kMonday + 31 * kDay), 2);
    // Later versions still begin on Mondays, not seven days after the late call: day 31 lies in
    // the week from day 28, so the next version is due on day 35.
    EXPECT_EQ(versionAt(kMonday + 35 * kDay), 3);
    // Day 400 lies in the week that began on day 399 (57 times 7), so day 405 is its last day and
    // day 406 starts the next version.
    EXPECT_EQ(versionAt(kMonday + 400 * kDay), 4);
    EXPECT_EQ(versionAt(kMonday + 405 * kDay), 4);
    EXPECT_EQ(versionAt(kMonday + 406 * kDay), 5);
    EXPECT_EQ(CurrentVersion(*connection, "jadewelltournament", kMonday + 1000 * kDay).value_or(-1), 0)
        << "a statistic without a schedule never resets by itself";
    // An unknown name gives an empty result, which callers can tell from version 0.
    EXPECT_FALSE(CurrentVersion(*connection, "nosuch", kWednesday));
    SqlRows started = connection->query(
        "SELECT started_at FROM statistic_versions WHERE name_key = 'weeklytournament' AND version = 1");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].integer(0), kMonday + 7 * kDay);
}

TEST(TrustedProxies, TheClientIsTheNearestAddressThatIsNotAProxy) {
    const TrustedProxies proxies = TrustedProxies::FromList({"127.0.0.1", "10.0.0.0/8", "fd00::/8"});
    auto peer = [](const char* text) { return boost::asio::ip::make_address(text); };
    struct Case {
        const char* peer;
        const char* forwardedFor;
        const char* client;
    };
    // When every address is a proxy, the farthest one counts as the client; when the header cannot
    // be parsed, the peer does. A v4 address written in v6 form is matched against the v4 ranges
    // and reported in plain v4 form.
    const Case cases[] = {
        {"203.0.113.9", "198.51.100.1", "203.0.113.9"},  // not a proxy: its header proves nothing
        {"127.0.0.1", "", "127.0.0.1"},
        {"127.0.0.1", "198.51.100.1", "198.51.100.1"},
        {"127.0.0.1", "192.0.2.66, 198.51.100.1", "198.51.100.1"},  // the client wrote the first one
        {"127.0.0.1", "198.51.100.1, 10.1.2.3", "198.51.100.1"},    // through two proxies of ours
        {"127.0.0.1", "10.1.2.3", "10.1.2.3"},
        {"127.0.0.1", "not an address", "127.0.0.1"},
        {"::ffff:127.0.0.1", "198.51.100.1", "198.51.100.1"},
        {"fd12::1", "2001:db8::5", "2001:db8::5"},
        {"::ffff:203.0.113.9", "", "203.0.113.9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proxies.clientAddress(peer(c.peer), c.forwardedFor), c.client)
            << c.peer << " / " << c.forwardedFor;
    // Per-address limits take a v6 client by its /64, which is one household's or server's.
    EXPECT_EQ(LimitedAddress("2001:db8:1:2:aaaa:bbbb:cccc:dddd"), "2001:db8:1:2::/64");
    EXPECT_EQ(LimitedAddress("2001:db8:1:2::1"), LimitedAddress("2001:db8:1:2:ffff::9"));
    // The fourth group is still inside the first 64 bits, so 2 and 3 there make two separate
    // clients.
    EXPECT_NE(LimitedAddress("2001:db8:1:2::1"), LimitedAddress("2001:db8:1:3::1"));
    EXPECT_EQ(LimitedAddress("198.51.100.7"), "198.51.100.7");
    EXPECT_EQ(LimitedAddress("::ffff:198.51.100.7"), "198.51.100.7");
    // A prefix may not exceed the address length, 32 bits for v4 and 128 for v6, and host names or
    // trailing characters are refused instead of ignored.
    for (const char* bad : {"10.0.0.0/33", "example.org", "10.0.0.1/8x", "", "::1/129"})
        EXPECT_THROW(TrustedProxies::FromList({bad}), std::invalid_argument) << bad;
}

// Drops every mail, so that a Service can be built without a mail server.
class NoMail : public Mailer {
  public:
    void send(const Mail&) override {}
};

TEST(Sessions, ASessionEndsAtTheVeryMillisecondItExpires) {
    InitializeSecrets();
    TempFolder folder;
    auto database = OpenSqliteDatabase((folder.path() / "db.sqlite3").string(), 1000);
    MigrateSchema(*database->connect(), kWednesday);
    ConnectionPool pool(*database);
    NoMail mail;
    // The service reads this variable through its clock function, so assigning to it moves time.
    // It is declared before the service because it must outlive it.
    std::int64_t now = kWednesday;
    ServiceSettings settings;
    settings.sessionLifetimeMs = kHour;
    Service service(
        pool, mail, [&now] { return now; }, settings);
    nlohmann::json credentials = {{"email", "ona@example.org"}, {"password", "123456"}};
    service.registerPlayer(credentials, "127.0.0.1");
    std::string bearer = "Bearer " + service.login(credentials, "127.0.0.1")["session"].get<std::string>();
    // Returns 0 when the session is accepted and the service's error code when it is not. Any
    // other exception escapes and fails the test.
    auto codeAt = [&](std::int64_t moment) {
        now = moment;
        try {
            service.authenticate(bearer);
            return 0;
        } catch (const ServiceError& error) {
            return error.code;
        }
    };
    // Login happened at kWednesday with a lifetime of one hour. The accepted call one millisecond
    // before the end does not prolong the session, as the next call is already refused.
    EXPECT_EQ(codeAt(kWednesday + kHour - 1), 0);
    EXPECT_EQ(codeAt(kWednesday + kHour), 1153);
    EXPECT_EQ(codeAt(kWednesday + kHour + 1), 1153);
}

TEST(TournamentPicker, PicksTwentyOneVariedLevels) {
    // A fixed seed makes a failure repeatable, and 200 weeks from one generator exercise many
    // different picks.
    SeededRandom random(7);
    std::vector<int> previous;
    for (int week = 0; week < 200; ++week) {
        std::vector<int> levels = PickTournamentLevels(random, previous);
        ASSERT_EQ(levels.size(), 21u);
        std::set<int> distinct(levels.begin(), levels.end());
        EXPECT_EQ(distinct.size(), 21u);
        // Chapters count from 1, so entry 0 stays unused.
        int perChapter[7] = {};
        for (int puzzle = 0; puzzle < 21; ++puzzle) {
            int level = levels[puzzle];
            // These stop the test at once, because a level such as 1891 would give chapter 7 and
            // write past the end of perChapter.
            ASSERT_GE(level, 1);
            ASSERT_LE(level, 1890);
            // Six chapters of 315 levels make 1890. Level 400 is number 85 of chapter 2, and (85 -
            // 1) / 45 is 1, so it may only be one of puzzles 3 to 5.
            int chapter = (level - 1) / 315 + 1;
            int inChapter = (level - 1) % 315 + 1;
            ++perChapter[chapter];
            EXPECT_EQ((inChapter - 1) / 45, puzzle / 3) << "the week climbs in steps of 45 levels";
        }
        for (int step = 0; step < 7; ++step) {
            std::set<int> chapters;
            for (int puzzle = step * 3; puzzle < step * 3 + 3; ++puzzle)
                chapters.insert((levels[puzzle] - 1) / 315);
            EXPECT_EQ(chapters.size(), 3u) << "a step's puzzles come from three chapters";
        }
        // 21 puzzles over six chapters cannot be even: three chapters get four and three get
        // three.
        for (int chapter = 1; chapter <= 6; ++chapter) {
            EXPECT_GE(perChapter[chapter], 3);
            EXPECT_LE(perChapter[chapter], 4);
        }
        // The first week has no predecessor, so nothing is compared then.
        for (int level : previous) EXPECT_FALSE(distinct.count(level)) << "no level of last week again";
        previous = levels;
    }
}

TEST(TournamentPicker, TheSameSeedPicksTheSameLevels) {
    SeededRandom first(99);
    SeededRandom second(99);
    SeededRandom other(100);
    std::vector<int> picked = PickTournamentLevels(first, {});
    EXPECT_EQ(picked, PickTournamentLevels(second, {}));
    EXPECT_NE(picked, PickTournamentLevels(other, {}));
    EXPECT_EQ(TournamentLevelsText({5, 7, 1890}), "5,7,1890");
}

TEST(TextRules, EmailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"a@b.co", true},
        {"first.last+tag@mail.example.org", true},
        {"name@10.0.0.1", true},
        {"\xC3\xA9l\xC3\xA8ve@exemple.fr", true},
        {"", false},
        {"a@b", false},
        {"@b.co", false},
        {"a@@b.co", false},
        {"a@b..co", false},
        {"a@b.co.", false},
        {"a b@c.co", false},
        {"a@.co", false},
        {"a\n@b.co", false},
    };
    for (const auto& [email, valid] : cases) EXPECT_EQ(IsPlausibleEmail(email), valid) << email;
    // 250 letters and the five characters of the domain part make 255, which is too long.
    EXPECT_FALSE(IsPlausibleEmail(std::string(250, 'a') + "@b.co"));
    // The part before the @ is lowered too, so spellings that differ only in case share one key.
    EXPECT_EQ(EmailKey("Ann.Lee@Example.ORG"), "ann.lee@example.org");
    // Characters are counted, not bytes: a three-byte one, a four-byte one and an x are eight
    // bytes but count as 3.
    EXPECT_EQ(CountCharacters("\xE9\xBA\xBB\xF0\x9F\x80\x84x"), 3u);
}

TEST(Tls, TheServerSpeaksHttpsWithACertificate) {
    TempFolder folder;
    std::string key = (folder.path() / "key.pem").string();
    std::string cert = (folder.path() / "cert.pem").string();
    // The -nodes option leaves the key unencrypted, so the server can load it without a
    // passphrase.
    CommandResult made = RunCommand({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                     "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
    if (made.exitStatus != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    // Port 0 lets the system choose a free port, which port() then reports. The server is declared
    // after the folder, so it is stopped before its files are removed.
    ServerProcess server(
        {"--port", "0", "--data", (folder.path() / "data").string(), "--cert", cert, "--key", key});
    httplib::SSLClient client("127.0.0.1", server.port());
    // The certificate is self-signed, so verification would refuse it before any request was sent.
    client.enable_server_certificate_verification(false);
    auto result = client.Get("/health");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    httplib::Client plain("127.0.0.1", server.port());
    EXPECT_FALSE(plain.Get("/health")) << "no plain HTTP on the TLS port";
}

}  // namespace
}  // namespace jw::server::testing
