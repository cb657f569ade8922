#pragma once

// Real jadewell-server processes over loopback, on SQLite or on a throw-away PostgreSQL, for the tests.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace jw::server::testing {

using nlohmann::json;

enum class Backend { Sqlite, Postgres };

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct CommandResult {
    int exitStatus = -1;
    std::string output;
};
CommandResult RunCommand(const std::vector<std::string>& arguments);

// One PostgreSQL server for the whole test program, started on first use; nothing when it cannot be
// installed or started (the reason is in skipReason()).
class PostgresCluster {
  public:
    static PostgresCluster* get();
    static const std::string& skipReason();
    // A new, empty database's URL.
    std::string newDatabase();
    const std::filesystem::path& folder() const { return folder_; }
    ~PostgresCluster();

  private:
    PostgresCluster() = default;
    static std::unique_ptr<PostgresCluster> start();

    std::filesystem::path folder_;
    std::string baseUrl_;
    int databases_ = 0;
};

// A running jadewell-server; stopped with SIGTERM when destroyed.
class ServerProcess {
  public:
    explicit ServerProcess(const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    int port() const { return port_; }
    void signal(int number);
    // Ends the process at once (SIGKILL), as a crash would.
    void kill();
    // Ends it with SIGTERM and returns its exit status, or kDidNotStop.
    int stop();
    // What stop() answers when the server is still running 10 s after the signal (it is then killed).
    static constexpr int kDidNotStop = -1;

  private:
    int pid_ = -1;
    int port_ = -1;
};

struct Reply {
    int status = 0;
    json body;
    std::string text;
    int code() const { return body.is_object() && body.contains("code") ? body["code"].get<int>() : 0; }
};

// The game's side of the interface, one call per request.
class Api {
  public:
    explicit Api(int port);
    Reply get(const std::string& path, const std::string& session = "");
    Reply post(const std::string& path, const json& body, const std::string& session = "");
    Reply postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                  const std::string& session = "");
    Reply del(const std::string& path, const std::string& session = "");

    // Registers and logs in; returns the login answer (session, player_id, ...).
    json signUp(const std::string& email, const std::string& password = "correct horse");
    // Later requests say, as a proxy would, that they come from this client address.
    void forwardFor(const std::string& address);
    json login(const std::string& email, const std::string& password = "correct horse");

  private:
    httplib::Client client_;
};

std::string UrlEncode(const std::string& text);

// A bare TCP connection to a server on loopback, from a loopback source address of its own choosing, for
// clients that misbehave: slow, idle, oversized.
class RawConnection {
  public:
    explicit RawConnection(int port, const std::string& source = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    bool connected() const { return fd_ >= 0; }
    // False once the server has closed the connection.
    bool send(const std::string& bytes);
    // What arrives within the time; stops early at the end of the first answer's headers and body when
    // it can tell (Content-Length).
    std::string receive(int timeoutMs);
    // True when the server closes the connection within the time.
    bool closedWithin(int timeoutMs);

  private:
    int fd_ = -1;
};

// Each test gets its own data folder and database on the back-end it is run for.
class ServerTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override;
    // The options that name this test's database (--data, and --database for PostgreSQL).
    std::vector<std::string> databaseOptions() const;
    std::unique_ptr<ServerProcess> startServer(const std::vector<std::string>& extra = {});
    CommandResult admin(const std::vector<std::string>& command);

    TempFolder data_;
    std::string postgresUrl_;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace jw::server::testing
