// The deployment of server/deploy/ on loopback: nginx with its TLS in front of two server processes that
// share one PostgreSQL database, and a player who logs in, posts a score and reads the board through it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "server/tests/ServerHarness.h"

namespace jw::server::testing {
namespace {

const char* kNginx = "/usr/sbin/nginx";

// Binding to port 0 makes the kernel pick an unused port, and getsockname reads back which one.
// The socket is closed before the return so that nginx can bind the same port itself.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // getsockname reads this as the room it may fill, so it must hold the size before the call.
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A file that cannot be opened reads as an empty string, which is why the caller checks the nginx
// template for emptiness before using it.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search goes on behind the inserted value, so a value that contains the word is not replaced
// again: "a" by "aa" turns "aba" into "aabaa" and ends. The word must not be empty, since an empty
// one is found at every position.
void Replace(std::string& text, const std::string& word, const std::string& value) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
        text.replace(at, word.size(), value);
}

// nginx as the folder's owner: under root that is "nobody", as for the tests' PostgreSQL.
std::vector<std::string> AsOwner(std::vector<std::string> command) {
    if (getuid() != 0) return command;
    // The words go in front of the command, and "--" ends runuser's own options so that -p and -c
    // reach nginx.
    command.insert(command.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
    return command;
}

// Ties a running nginx to a scope: the constructor runs the start command and waits for it, the
// destructor sends the stop. A failed start does not throw, so the test must ask started() before
// it goes on.
class Nginx {
  public:
    Nginx(const std::filesystem::path& prefix, const std::filesystem::path& config)
        : prefix_(prefix), config_(config) {
        result_ = RunCommand(AsOwner({kNginx, "-p", prefix.string() + "/", "-c", config.string()}));
    }
    ~Nginx() {
        // Only an nginx that started is told to stop. The stop command needs the same prefix and
        // configuration as the start, because nginx finds the running process through the pid file
        // they lead to.
        if (result_.exitStatus == 0)
            RunCommand(AsOwner({kNginx, "-p", prefix_.string() + "/", "-c", config_.string(), "-s", "stop"}));
    }
    bool started() const { return result_.exitStatus == 0; }
    int status() const { return result_.exitStatus; }

  private:
    std::filesystem::path prefix_;
    std::filesystem::path config_;
    CommandResult result_;
};

TEST(Deployment, NginxTerminatesTlsInFrontOfTwoProcessesOnOnePostgres) {
    if (!std::filesystem::exists(kNginx)) GTEST_SKIP() << "nginx is not installed (Debian package nginx)";
    PostgresCluster* cluster = PostgresCluster::get();
    if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << PostgresCluster::skipReason();
    std::string database = cluster->newDatabase();

    // Locals are destroyed in reverse order: nginx stops first, then the two servers, and the
    // folder with their files goes last. Keep the declarations in this order.
    TempFolder folder;
    std::filesystem::path proxy = folder.path() / "proxy";
    std::filesystem::create_directories(proxy);
    std::string key = (proxy / "key.pem").string();
    std::string cert = (proxy / "cert.pem").string();
    // The certificate is signed with its own key, and -nodes leaves that key without a passphrase,
    // so nginx can start with nobody there to type one.
    CommandResult made = RunCommand({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                     "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
    ASSERT_EQ(made.exitStatus, 0) << "openssl cannot make a test certificate";

    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::string upstreams;
    for (const char* name : {"a", "b"}) {
        // Both processes get the same database but a data folder each, so their access logs stay
        // apart. Port 0 leaves the choice to the server, and nginx's address is named as the proxy
        // whose forwarded addresses count.
        servers.push_back(std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--database", database, "--data", (folder.path() / name).string(), "--trust-proxy",
            "127.0.0.1/32", "--public-url", "https://127.0.0.1"}));
        upstreams += "server 127.0.0.1:" + std::to_string(servers.back()->port()) + ";\n        ";
    }

    int port = FreePort();
    std::string config = ReadText(JADEWELL_DEPLOY_DIR "/nginx.conf");
    ASSERT_FALSE(config.empty());
    Replace(config, "@LISTEN@", "127.0.0.1:" + std::to_string(port));
    Replace(config, "@SERVER_NAME@", "127.0.0.1");
    Replace(config, "@CERTIFICATE@", cert);
    Replace(config, "@KEY@", key);
    Replace(config, "@UPSTREAMS@", upstreams);
    std::filesystem::path configFile = proxy / "nginx.conf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before nginx reads it.
    std::ofstream(configFile) << config;
    ASSERT_EQ(config.find('@'), std::string::npos) << "every word to replace was replaced";
    // TempFolder makes its folder with mode 0700, which "nobody" cannot enter. Mode 0701 lets that
    // user pass through without listing the folder, and owning proxy lets nginx read its key and
    // write there.
    if (getuid() == 0) {
        std::filesystem::permissions(folder.path(),
                                     std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
        RunCommand({"/bin/chown", "-R", "nobody", proxy.string()});
    }
    Nginx nginx(proxy, configFile);
    ASSERT_TRUE(nginx.started()) << nginx.status() << ReadText(proxy / "error.log");

    httplib::SSLClient client("127.0.0.1", port);
    // No authority vouches for the certificate made above, so verification would refuse the
    // connection.
    client.enable_server_certificate_verification(false);
    client.set_read_timeout(20);
    httplib::Result health = client.Get("/health");
    // Only a missing answer is tried again, up to 50 times with 100 ms between. An answer with an
    // error status ends the loop and fails the check of the status below.
    for (int attempt = 0; attempt < 50 && !health; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        health = client.Get("/health");
    }
    ASSERT_TRUE(health) << "nginx answers on " << port;
    EXPECT_EQ(health->status, 200);

    json credentials = {{"email", "ada@example.org"}, {"password", "correct horse"}};
    auto registered = client.Post("/v1/register", credentials.dump(), "application/json");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 200) << registered->body;
    auto login = client.Post("/v1/login", credentials.dump(), "application/json");
    ASSERT_TRUE(login && login->status == 200);
    httplib::Headers session = {
        {"Authorization", "Bearer " + json::parse(login->body)["session"].get<std::string>()}};
    json score = {{"values", {{{"name", "JadewellTournament"}, {"value", 5400}}}}};
    // Posting the same score six times must leave one row of 5400 for the player, neither six rows
    // nor the sum of 32400.
    for (int i = 0; i < 6; ++i) {
        auto posted = client.Post("/v1/statistics", session, score.dump(), "application/json");
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->status, 200) << posted->body;
    }
    auto board = client.Get("/v1/leaderboards/JadewellTournament", session);
    ASSERT_TRUE(board && board->status == 200);
    json rows = json::parse(board->body)["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["value"], 5400);
    // A client's own X-Forwarded-For does not reach the servers' limits: nginx sends the address it saw.
    auto forged = client.Get("/health", {{"X-Forwarded-For", "192.0.2.1"}});
    ASSERT_TRUE(forged);

    // A player at another address is seen at that address, not at nginx's.
    CommandResult fromElsewhere = RunCommand({"/usr/bin/curl", "-sk", "--interface", "127.0.0.7",
                                              "https://127.0.0.1:" + std::to_string(port) + "/health"});
    EXPECT_EQ(fromElsewhere.output, "{\"status\":\"ok\"}");

    std::string logs;
    // Either process may have answered a given request, so the two logs are searched as one text.
    for (const char* name : {"a", "b"}) logs += ReadText(folder.path() / name / "access.log");
    EXPECT_NE(logs.find("\"remote\":\"127.0.0.7\""), std::string::npos) << logs;
    EXPECT_EQ(logs.find("192.0.2.1"), std::string::npos) << "a forged address was taken: " << logs;
    EXPECT_NE(logs.find("/v1/statistics"), std::string::npos);

    // Whichever process nginx chose, both serve the same players and boards.
    for (auto& server : servers) {
        // This goes past nginx by plain HTTP. The account was registered through only one of the
        // processes, so logging in at both shows that they read the same database.
        Api direct(server->port());
        json board =
            direct.get("/v1/leaderboards/JadewellTournament", direct.login("ada@example.org")["session"])
                .body;
        EXPECT_EQ(board["rows"][0]["value"], 5400) << "process on port " << server->port();
    }
}

}  // namespace
}  // namespace jw::server::testing
