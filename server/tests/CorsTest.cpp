// Pages of other sites: which origins the operator can list, and what a browser hears from a real server
// for a listed origin, another one and none, before a request (the preflight) and in its answer.

#include <cctype>
#include <functional>
#include <set>
#include <stdexcept>

#include "server/src/Cors.h"
#include "server/tests/ServerHarness.h"

namespace jw::server::testing {
namespace {

// Checks the cross-origin rules at two levels. The policy tests parse operator lists in memory,
// comparing what is accepted, how it is normalised and what makes parsing throw. The server tests
// start real processes: one table of questions is crossed with a table of origins, each pair goes
// through Ask over HTTP, and the status and headers that come back are compared. A second server
// without a list gets the same questions, to show that its answers carry no cross-origin headers
// at all.
constexpr const char* kGameSite = "https://play.example.org";

TEST(CorsPolicy, TakesOriginsAsBrowsersSendThem) {
    struct Case {
        const char* list;
        std::set<std::string> allowed;
    };
    const Case cases[] = {
        {"", {}},
        {"  ", {}},
        {"https://play.example.org", {kGameSite}},
        {"HTTPS://Play.Example.ORG", {kGameSite}},
        {"http://127.0.0.1:8000", {"http://127.0.0.1:8000"}},
        {"http://[::1]:8080", {"http://[::1]:8080"}},
        {" https://a.example , http://b.example:81", {"https://a.example", "http://b.example:81"}},
    };
    for (const Case& c : cases) {
        // An empty or blank list must parse without throwing and give a policy that allows
        // nothing, unlike an empty entry between commas, which the next test expects to be
        // refused.
        const CorsPolicy policy = CorsPolicy::FromList(c.list);
        for (const std::string& origin : c.allowed) EXPECT_TRUE(policy.allows(origin)) << c.list;
        // Only the exact origin: not another scheme, port or a host that merely begins the same.
        for (const char* other : {"https://play.example.org.evil.example", "http://play.example.org",
                                  "https://play.example.org:8443", "http://127.0.0.1:8001", "null", ""})
            EXPECT_EQ(policy.allows(other), c.allowed.count(other) > 0) << c.list << " / " << other;
    }
}

TEST(CorsPolicy, RefusesWhatNoBrowserSendsAndEverySite) {
    for (const char* list : {"*",
                             "null",
                             "https://play.example.org/",
                             "https://play.example.org/game",
                             "https://play.example.org:443",
                             "http://a.example:80",
                             "ftp://a.example",
                             "play.example.org",
                             "https://",
                             "https://a.example:",
                             "https://a.example:0",
                             "https://a.example:65536",
                             "https://a.example:80a",
                             "https://user@a.example",
                             "https://[]",
                             "https://[::1",
                             "https://a.example,,https://b.example",
                             "https://a.example,",
                             "https://a_b.example",
                             "https://a.example?x=1"})
        EXPECT_THROW(CorsPolicy::FromList(list), std::invalid_argument) << list;
}

// Status stays 0 when no HTTP answer arrived. No question expects 0, so a failed connection fails
// the status check even though its empty headers would pass the checks for absent ones.
struct Answer {
    int status = 0;
    httplib::Headers headers;
};

// What a browser asks, as it would ask it.
struct Question {
    const char* what;
    std::function<httplib::Result(httplib::Client&, const httplib::Headers&)> send;
    int status;
};

// Every call opens its own client, so no connection state carries over from one question to the
// next.
Answer Ask(int port, const Question& question, const std::string& origin) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(20);
    httplib::Headers headers;
    // An empty origin means the header is left out altogether, as for a caller that is not a page,
    // rather than sent with an empty value.
    if (!origin.empty()) headers.emplace("Origin", origin);
    httplib::Result result = question.send(client, headers);
    if (!result) return {};
    return {result->status, result->headers};
}

std::string Lowered(std::string text) {
    // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values
    // other than EOF, which a plain char above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Matches by prefix, so a cross-origin header that no test names still counts. Names are lowered
// first because HTTP header names ignore case.
bool HasCorsHeader(const httplib::Headers& headers) {
    for (const auto& [name, value] : headers)
        if (Lowered(name).starts_with("access-control-")) return true;
    return false;
}

// Gives the first match. A missing header and an empty one both come back as "", which is how the
// tests below assert absence.
std::string Header(const httplib::Headers& headers, const std::string& name) {
    for (const auto& [key, value] : headers)
        if (Lowered(key) == Lowered(name)) return value;
    return "";
}

TEST(CorsServer, OnlyAListedOriginHearsThatItMayAskAndRead) {
    // Declared before the servers, so the folders are destroyed after them. Each server gets its
    // own data.
    TempFolder listing, closed;
    // Port 0 lets the system pick a free port, which port() then reports, so both servers can run
    // side by side.
    ServerProcess withList({"--port", "0", "--data", listing.path().string(), "--allow-origins",
                            std::string(kGameSite) + ",http://127.0.0.1:8000"});
    ServerProcess withoutList({"--port", "0", "--data", closed.path().string()});

    auto preflight = [](const char* method, const char* headers) {
        // Takes the headers by value because it adds the two preflight headers to its own copy.
        // The captured pointers refer to string literals, so they stay valid after preflight
        // returns.
        return [method, headers](httplib::Client& client, httplib::Headers sent) {
            sent.emplace("Access-Control-Request-Method", method);
            sent.emplace("Access-Control-Request-Headers", headers);
            return client.Options("/v1/login", sent);
        };
    };
    // 102400 bytes, meant to exceed the server's body limit. A question below holds it by
    // reference, so it must outlive the table.
    const std::string tooLarge(100 * 1024, 'x');
    // Errors are included on purpose: a page can read a 401, 404 or 413 only if that answer
    // carries the headers too. Each question goes to the listing server seven times, once per
    // origin, so its status must not depend on earlier calls.
    const Question questions[] = {
        {"preflight of a login", preflight("POST", "content-type,x-title-id"), 204},
        {"preflight of a session's request", preflight("GET", "authorization"), 204},
        {"health",
         [](httplib::Client& client, const httplib::Headers& sent) { return client.Get("/health", sent); },
         200},
        {"unknown account",
         [](httplib::Client& client, const httplib::Headers& sent) {
             return client.Post("/v1/login", sent, R"({"email":"nobody@example.org","password":"secret1"})",
                                "application/json");
         },
         404},
        {"no session",
         [](httplib::Client& client, const httplib::Headers& sent) {
             return client.Get("/v1/leaderboards/JadewellTournament", sent);
         },
         401},
        {"no such operation",
         [](httplib::Client& client, const httplib::Headers& sent) {
             return client.Get("/v1/nothing", sent);
         },
         404},
        {"body too large",
         [&tooLarge](httplib::Client& client, const httplib::Headers& sent) {
             return client.Post("/v1/login", sent, tooLarge, "application/json");
         },
         413},
    };
    struct Origin {
        std::string origin;
        bool listed;
    };
    const Origin origins[] = {
        {kGameSite, true},
        {"http://127.0.0.1:8000", true},
        {"https://evil.example", false},
        {"https://play.example.org.evil.example", false},
        {"http://play.example.org", false},
        {"null", false},
        {"", false},
    };
    for (const Question& question : questions) {
        for (const Origin& origin : origins) {
            SCOPED_TRACE(std::string(question.what) + " from " +
                         (origin.origin.empty() ? "no origin" : origin.origin));
            Answer answer = Ask(withList.port(), question, origin.origin);
            // The same status is expected for every origin. An unlisted one is not turned away by
            // the server; it only lacks the headers, and the browser then keeps the answer from
            // the page.
            EXPECT_EQ(answer.status, question.status);
            // With a list every answer depends on the origin, so caches must keep them apart.
            EXPECT_EQ(Header(answer.headers, "Vary"), "Origin");
            EXPECT_EQ(Header(answer.headers, "Access-Control-Allow-Credentials"), "");
            if (!origin.listed) {
                EXPECT_FALSE(HasCorsHeader(answer.headers));
                continue;
            }
            // The answer names the one origin that asked, not the whole list or a star.
            EXPECT_EQ(Header(answer.headers, "Access-Control-Allow-Origin"), origin.origin);
            // Only the two preflights expect 204, so the status tells them apart from ordinary
            // requests.
            if (question.status == 204) {
                EXPECT_EQ(Header(answer.headers, "Access-Control-Allow-Methods"), "GET, POST, DELETE");
                EXPECT_EQ(Header(answer.headers, "Access-Control-Allow-Headers"),
                          "Authorization, Content-Type, X-Title-Id");
            } else {
                EXPECT_EQ(Header(answer.headers, "Access-Control-Allow-Methods"), "");
            }
        }
        SCOPED_TRACE(std::string(question.what) + " on a server without a list");
        Answer answer = Ask(withoutList.port(), question, kGameSite);
        EXPECT_EQ(answer.status, question.status);
        EXPECT_FALSE(HasCorsHeader(answer.headers));
        // Without a list the answer is the same for every origin, so caches need not separate
        // them.
        EXPECT_EQ(Header(answer.headers, "Vary"), "");
    }
}

// A bad list must stop the start with exit status 2, before the server reports that it is
// listening, rather than run with the entry ignored. The second value shows that a mere trailing
// slash is enough.
TEST(CorsServer, AServerGivenEverySiteDoesNotStart) {
    TempFolder data;
    for (const char* list : {"*", "https://play.example.org/"}) {
        CommandResult result = RunCommand(
            {JADEWELL_SERVER_BINARY, "--port", "0", "--data", data.path().string(), "--allow-origins", list});
        EXPECT_EQ(result.exitStatus, 2) << list;
        EXPECT_EQ(result.output.find("listening"), std::string::npos) << list;
    }
}

}  // namespace
}  // namespace jw::server::testing
