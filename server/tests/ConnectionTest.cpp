// Clients that misbehave at the HTTP level: slow, idle, oversized, too many. Real servers over loopback.

#include <signal.h>

#include <memory>
#include <thread>

#include "server/tests/ServerHarness.h"

namespace jw::server::testing {
namespace {

using ConnectionTest = ServerTest;

const std::string kHealthRequest = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

int StatusOf(const std::string& answer) {
    if (!answer.starts_with("HTTP/1.1 ")) return 0;
    return std::atoi(answer.c_str() + 9);
}

// More held connections than there are workers, so a server that gave each connection a worker would
// have none left.
constexpr int kMoreThanWorkers = 40;

TEST_P(ConnectionTest, TricklingClientsNeitherBlockOthersNorOutlastTheirDeadline) {
    auto server = startServer({"--header-seconds", "2", "--body-seconds", "3"});
    std::vector<std::unique_ptr<RawConnection>> slowHeaders;
    std::vector<std::unique_ptr<RawConnection>> slowBodies;
    for (int i = 0; i < kMoreThanWorkers; ++i) {
        slowHeaders.push_back(std::make_unique<RawConnection>(server->port(), "127.0.0.2"));
        ASSERT_TRUE(slowHeaders.back()->send("GET /health HTTP/1.1\r\n"));
        slowBodies.push_back(std::make_unique<RawConnection>(server->port(), "127.0.0.3"));
        ASSERT_TRUE(
            slowBodies.back()->send("POST /v1/login HTTP/1.1\r\nHost: x\r\nContent-Type: "
                                    "application/json\r\nContent-Length: 100\r\n\r\n{"));
    }
    Api api(server->port());
    EXPECT_EQ(api.get("/health").status, 200) << "an honest client is answered while the slow ones wait";

    // A line every half second keeps each read short, but the whole request has its deadline.
    auto start = std::chrono::steady_clock::now();
    bool headerCut = false;
    bool bodyCut = false;
    for (int tick = 0; tick < 16 && !(headerCut && bodyCut); ++tick) {
        headerCut = headerCut || !slowHeaders[0]->send("X-Slow: " + std::to_string(tick) + "\r\n");
        bodyCut = bodyCut || !slowBodies[0]->send(" ");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(headerCut || slowHeaders[0]->closedWithin(1000)) << "headers past their deadline";
    EXPECT_TRUE(bodyCut || slowBodies[0]->closedWithin(1000)) << "a body past its deadline";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(9));
    EXPECT_EQ(api.get("/health").status, 200);
}

TEST_P(ConnectionTest, IdleKeepAliveConnectionsHoldNoWorkerAndAreClosedSoon) {
    auto server = startServer({"--idle-seconds", "1"});
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kMoreThanWorkers; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(idle.back()->send(kHealthRequest));
        ASSERT_EQ(StatusOf(idle.back()->receive(5000)), 200) << "connection " << i;
    }
    Api api(server->port());
    EXPECT_EQ(api.get("/health").status, 200) << "one more client while all of those stay open";
    EXPECT_TRUE(idle.front()->closedWithin(3000)) << "an idle connection ends after the keep-alive limit";
    EXPECT_TRUE(idle.back()->closedWithin(3000));
}

TEST_P(ConnectionTest, OversizedOrTooManyHeadersAreRefused) {
    auto server = startServer();
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    std::string manyHeaders;
    for (int i = 0; i < 65; ++i) manyHeaders += "X-Item-" + std::to_string(i) + ": 1\r\n";
    const Case cases[] = {
        {"64 headers pass",
         "GET /health HTTP/1.1\r\n" + manyHeaders.substr(0, manyHeaders.rfind("X-Item-64")) + "\r\n", 200},
        {"65 headers", "GET /health HTTP/1.1\r\n" + manyHeaders + "\r\n", 431},
        {"one header of 20 kB", "GET /health HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n",
         431},
        {"a body over the limit", "POST /v1/login HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", 413},
        {"not HTTP", "HELLO\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        RawConnection connection(server->port());
        connection.send(c.request);
        std::string answer = connection.receive(5000);
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        if (c.status != 200) {
            EXPECT_NE(answer.find("\"code\":1000"), std::string::npos) << c.what;
        }
    }
    // A stream of headers that never ends is cut off at the limit, not stored.
    RawConnection endless(server->port());
    endless.send("GET /health HTTP/1.1\r\n");
    std::string line = "X-A: b\r\n";
    std::string block;
    for (int i = 0; i < 1000; ++i) block += line;
    bool refused = false;
    for (int i = 0; i < 200 && !refused; ++i) refused = !endless.send(block);
    std::string answer = endless.receive(2000);
    EXPECT_TRUE(refused || StatusOf(answer) == 431) << answer.substr(0, 200);
    EXPECT_EQ(Api(server->port()).get("/health").status, 200);
}

TEST_P(ConnectionTest, ABodyAfterContinueIsRead) {
    auto server = startServer();
    RawConnection connection(server->port());
    std::string body = R"({"email":"pat@example.org","password":"correct horse"})";
    connection.send("POST /v1/register HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(StatusOf(connection.receive(3000)), 100);
    connection.send(body);
    std::string answer = connection.receive(5000);
    EXPECT_EQ(StatusOf(answer), 200) << answer;
}

TEST_P(ConnectionTest, HeadIsGetWithoutTheBody) {
    auto server = startServer();
    RawConnection connection(server->port());
    connection.send("HEAD /health HTTP/1.1\r\nHost: x\r\n\r\n" + kHealthRequest);
    std::string answers = connection.receive(3000);
    answers += connection.receive(1000);
    EXPECT_TRUE(answers.starts_with("HTTP/1.1 200 OK\r\n")) << answers;
    EXPECT_NE(answers.find("Content-Length: 15\r\n"), std::string::npos) << answers;
    // The GET behind it on the same connection is answered whole, after a HEAD answer without a body.
    size_t second = answers.find("HTTP/1.1 200 OK", 1);
    ASSERT_NE(second, std::string::npos) << answers;
    EXPECT_EQ(answers.find("{\"status\""), answers.size() - 15) << answers;
}

TEST_P(ConnectionTest, ConnectionsPerAddressAreCapped) {
    auto server = startServer({"--max-connections-per-address", "10", "--trust-proxy", "127.0.0.9"});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 10; ++i) {
        held.push_back(std::make_unique<RawConnection>(server->port(), "127.0.0.2"));
        ASSERT_TRUE(held.back()->send(kHealthRequest));
        ASSERT_EQ(StatusOf(held.back()->receive(5000)), 200);
    }
    RawConnection eleventh(server->port(), "127.0.0.2");
    eleventh.send(kHealthRequest);
    EXPECT_EQ(eleventh.receive(3000), "") << "the eleventh from one address is turned away";

    RawConnection neighbour(server->port(), "127.0.0.3");
    neighbour.send(kHealthRequest);
    EXPECT_EQ(StatusOf(neighbour.receive(5000)), 200) << "another address is not affected";

    std::vector<std::unique_ptr<RawConnection>> proxied;
    for (int i = 0; i < 12; ++i) {
        proxied.push_back(std::make_unique<RawConnection>(server->port(), "127.0.0.9"));
        proxied.back()->send(kHealthRequest);
        EXPECT_EQ(StatusOf(proxied.back()->receive(5000)), 200) << "a trusted proxy carries many clients";
    }

    held.pop_back();
    // The server hears of the close when its loop next runs: on a loaded machine that may take a while, so
    // knock again until a deadline rather than once after a fixed pause.
    int freedStatus = 0;
    for (int knock = 0; knock < 50 && freedStatus != 200; ++knock) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RawConnection again(server->port(), "127.0.0.2");
        again.send(kHealthRequest);
        freedStatus = StatusOf(again.receive(1000));
    }
    EXPECT_EQ(freedStatus, 200) << "a closed connection frees its place";
}

TEST_P(ConnectionTest, AStopEndsTheServerWhileIdleConnectionsAreOpen) {
    auto server = startServer();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kMoreThanWorkers; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        idle.back()->send(kHealthRequest);
        idle.back()->receive(5000);
    }
    RawConnection halfSent(server->port());
    halfSent.send("GET /health HTTP/1.1\r\n");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(server->stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace jw::server::testing
