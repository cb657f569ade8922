/*
 * Runs the real server binary as a child process and speaks to it over loopback, with folders and
 * databases that last only as long as the tests. ServerTest picks the backend and builds the same
 * database options for the server and for the admin command, so both work on the same data.
 * ServerProcess starts the child and learns its port, which Api then uses for HTTP requests and
 * RawConnection for bare bytes. One PostgreSQL cluster and its skip reason are shared by the whole
 * test program, and the reason is filled in only by the attempt to start.
 */
#include "server/tests/ServerHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <thread>

namespace jw::server::testing {
namespace {

// The pointers lead into the caller's strings, so those must live until execv. The null pointer at
// the end is how execv finds the last argument.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Reads until end of file or an error. On a pipe the end comes only when every copy of the writing
// end is closed.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    return text;
}

// How long stop() waits for the server to end: 10 s in steps of 10 ms.
constexpr int kStopWaitSteps = 1000;

// A child ended by a signal is reported as 128 plus its number, as shells do: SIGKILL, 9, gives
// 137.
int WaitFor(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jadewell-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the six X in place, so pattern now holds the name of the folder it
    // made.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a file it cannot remove, which in a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

// Runs a program without a shell and returns its standard output and exit status; its error output
// is dropped. The first argument must be a path, since execv does not search PATH.
CommandResult RunCommand(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return {};
    int pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        auto pointers = ArgumentPointers(arguments);
        execv(pointers[0], pointers.data());
        // 127 tells the caller that the program could not be run. _exit keeps the forked copy from
        // flushing the test program's buffers a second time.
        _exit(127);
    }
    // The parent must give up its writing end, or ReadAll would wait for an end of file that
    // cannot come.
    close(out[1]);
    CommandResult result;
    // The output is read before the wait: a child that fills the pipe would block, and waiting for
    // it first would hang both.
    result.output = ReadAll(out[0]);
    close(out[0]);
    result.exitStatus = WaitFor(pid);
    return result;
}

namespace {
// A static inside the function exists from the first call on, whichever test asks first.
std::string& PostgresSkipReason() {
    static std::string reason;
    return reason;
}
}  // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::start() {
    // Directly under /tmp: the socket path must stay short, and the user PostgreSQL runs as must reach it.
    std::string pattern = "/tmp/jadewell-pg-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        PostgresSkipReason() = "no temporary folder for PostgreSQL";
        return nullptr;
    }
    CommandResult result = RunCommand({"/bin/bash", JADEWELL_POSTGRES_SCRIPT, "start", pattern});
    // The script's exit status 77 stands for a missing installation; any other failure points to
    // the log in the folder, which is therefore left in place.
    if (result.exitStatus != 0) {
        PostgresSkipReason() = result.exitStatus == 77
                                   ? "PostgreSQL is not installed (Debian package postgresql)"
                                   : "PostgreSQL could not be started; its log is in " + pattern;
        return nullptr;
    }
    auto cluster = std::unique_ptr<PostgresCluster>(new PostgresCluster());
    cluster->folder_ = pattern;
    // The first line of the output is the URL. Without a line end find gives npos, and substr then
    // takes the whole text.
    cluster->baseUrl_ = result.output.substr(0, result.output.find('\n'));
    return cluster;
}

// The cluster starts at the first call and is shared from then on. A failed start is remembered as
// null and not tried again, and at the end of the program the static's destructor stops the
// cluster.
PostgresCluster* PostgresCluster::get() {
    static std::unique_ptr<PostgresCluster> cluster = start();
    return cluster.get();
}

const std::string& PostgresCluster::skipReason() {
    return PostgresSkipReason();
}

// Numbers the databases test1, test2 and so on, so each caller gets an empty one. The URL names a
// folder as its host, which makes the client connect through the Unix socket there.
std::string PostgresCluster::newDatabase() {
    std::string name = "test" + std::to_string(++databases_);
    CommandResult result =
        RunCommand({"/bin/bash", JADEWELL_POSTGRES_SCRIPT, "createdb", folder_.string(), name});
    if (result.exitStatus != 0) throw std::runtime_error("createdb failed");
    return "postgresql://jadewell@/" + name + "?host=" + folder_.string();
}

PostgresCluster::~PostgresCluster() {
    // Without a URL there is no running cluster to stop.
    if (baseUrl_.empty()) return;
    RunCommand({"/bin/bash", JADEWELL_POSTGRES_SCRIPT, "stop", folder_.string()});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Returns only when the server has printed its port, so a caller can connect at once. The server's
// error output stays that of the test program.
ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {JADEWELL_SERVER_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        auto pointers = ArgumentPointers(command);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    // If the server ends without a word, read now reports the end of the pipe instead of waiting,
    // and the loop stops.
    close(out[1]);
    // The server's first line names its port: "listening on http://127.0.0.1:PORT".
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    size_t colon = line.rfind(':');
    if (!line.starts_with("listening on ") || colon == std::string::npos) {
        // The destructor does not run when a constructor throws, so the child is waited for here.
        WaitFor(pid_);
        pid_ = -1;
        throw std::runtime_error("jadewell-server did not start: " + line);
    }
    port_ = std::atoi(line.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() {
    // After stop() or kill() the id is -1 and nothing is left to do. Passing -1 on to the system's
    // kill would signal every process the user may reach.
    if (pid_ > 0) stop();
}

void ServerProcess::signal(int number) {
    ::kill(pid_, number);
}

// SIGKILL gives the server no chance to finish its work, unlike stop(). The wait removes the ended
// child from the process table.
void ServerProcess::kill() {
    ::kill(pid_, SIGKILL);
    WaitFor(pid_);
    pid_ = -1;
}

int ServerProcess::stop() {
    ::kill(pid_, SIGTERM);
    // A server that ignores the signal fails its test instead of hanging the whole run.
    int status = 0;
    // With WNOHANG waitpid answers 0 as long as the server runs, so the loop sleeps only until it
    // ends.
    for (int waited = 0; waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
        if (waited == kStopWaitSteps) {
            kill();
            return kDidNotStop;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Api::Api(int port) : client_("127.0.0.1", port) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(20);
}

namespace {

// No answer at all leaves the Reply as it was constructed. A body that is not JSON does not throw
// but gives a discarded value, and text still holds it as received.
Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.text = result->body;
    reply.body = json::parse(result->body, nullptr, false);
    return reply;
}

httplib::Headers SessionHeaders(const std::string& session) {
    // An empty session sends no Authorization header at all, rather than one with an empty token.
    if (session.empty()) return {};
    return {{"Authorization", "Bearer " + session}};
}

}  // namespace

Reply Api::get(const std::string& path, const std::string& session) {
    return ToReply(client_.Get(path.c_str(), SessionHeaders(session)));
}

Reply Api::post(const std::string& path, const json& body, const std::string& session) {
    return postRaw(path, body.dump(), "application/json", session);
}

Reply Api::postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                   const std::string& session) {
    return ToReply(client_.Post(path.c_str(), SessionHeaders(session), body, contentType.c_str()));
}

Reply Api::del(const std::string& path, const std::string& session) {
    return ToReply(client_.Delete(path.c_str(), SessionHeaders(session)));
}

json Api::signUp(const std::string& email, const std::string& password) {
    Reply registered = post("/v1/register", {{"email", email}, {"password", password}});
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(registered.status, 200) << registered.text;
    return login(email, password);
}

// The header goes out with each later request of this Api until the next call replaces it.
void Api::forwardFor(const std::string& address) {
    client_.set_default_headers({{"X-Forwarded-For", address}});
}

json Api::login(const std::string& email, const std::string& password) {
    Reply reply = post("/v1/login", {{"email", email}, {"password", password}});
    EXPECT_EQ(reply.status, 200) << reply.text;
    return reply.body;
}

// The loop needs unsigned bytes, since isalnum is undefined for negative values and the shift must
// give 0 to 15. A blank, 32, becomes %20: 32 >> 4 is 2 and 32 & 15 is 0.
std::string UrlEncode(const std::string& text) {
    std::string encoded;
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

// Binding to the source address first makes the server see that loopback address as the client. If
// either step fails fd_ becomes -1, which the other methods check.
RawConnection::RawConnection(int port, const std::string& source) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

// MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the test
// program. A part sent counts as failure.
bool RawConnection::send(const std::string& bytes) {
    return fd_ >= 0 &&
           ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

namespace {

// The answer is whole when its headers have ended and Content-Length bytes of body have followed.
bool AnswerComplete(const std::string& text) {
    size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::smatch match;
    // Only the headers are searched, so a body that mentions Content-Length cannot mislead.
    std::string head = text.substr(0, end);
    if (!std::regex_search(head, match, std::regex("Content-Length: *([0-9]+)", std::regex::icase)))
        return true;
    // The 4 is the blank line's own length: headers that end at 100 with Content-Length 15 make
    // 119 bytes.
    return text.size() >= end + 4 + std::stoul(match[1]);
}

}  // namespace

// The time limit covers the whole answer, not each read. On a timeout, a close or an error the
// text received so far is returned.
std::string RawConnection::receive(int timeoutMs) {
    std::string text;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fd_ >= 0 && !AnswerComplete(text)) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count());
        pollfd wait{fd_, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, left) <= 0) break;
        char buffer[4096];
        ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// Reads and drops whatever still arrives until the server closes. A reset counts as closed too,
// and so does a connection that was never made.
bool RawConnection::closedWithin(int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fd_ >= 0) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count());
        pollfd wait{fd_, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, left) <= 0) return false;
        char buffer[4096];
        ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return true;
    }
    return true;
}

void ServerTest::SetUp() {
    if (GetParam() == Backend::Postgres) {
        PostgresCluster* cluster = PostgresCluster::get();
        // A skip in SetUp keeps the test's body from running.
        if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << PostgresCluster::skipReason();
        // Each test gets its own database, so tests cannot see one another's accounts. For SQLite
        // the URL stays empty, which databaseOptions() takes as the sign to name only the data
        // folder.
        postgresUrl_ = cluster->newDatabase();
    }
}

std::vector<std::string> ServerTest::databaseOptions() const {
    std::vector<std::string> options = {"--data", data_.path().string()};
    if (!postgresUrl_.empty()) options.insert(options.end(), {"--database", postgresUrl_});
    return options;
}

std::unique_ptr<ServerProcess> ServerTest::startServer(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"--port", "0", "--workers", "8"};
    for (const std::string& option : databaseOptions()) arguments.push_back(option);
    // The test's own options come last, so its --workers stands after the default of 8.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return std::make_unique<ServerProcess>(arguments);
}

// Runs the same binary as a second process on the test's database, which works while a server is
// running.
CommandResult ServerTest::admin(const std::vector<std::string>& command) {
    std::vector<std::string> arguments = {JADEWELL_SERVER_BINARY, "admin"};
    for (const std::string& option : databaseOptions()) arguments.push_back(option);
    arguments.insert(arguments.end(), command.begin(), command.end());
    return RunCommand(arguments);
}

// The result becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace jw::server::testing
