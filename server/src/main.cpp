// jadewell-server: the game's back-end (accounts, statistics and leaderboards, title and player data).
// See server/README.md for the command line and the interface.

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "server/src/Admin.h"
#include "server/src/Cors.h"
#include "server/src/HttpApi.h"
#include "server/src/Schema.h"
#include "server/src/Secrets.h"
#include "server/src/Service.h"

namespace {

using namespace jw::server;

const char* kUsage =
    "usage: jadewell-server --port P (--data DIR | --database postgresql://... [--data DIR]) [--host ADDR]\n"
    "                       [--workers N] [--cert FILE --key FILE] [--public-url URL] [--session-seconds S]\n"
    "                       [--db-timeout-ms MS] [--max-body BYTES] [--access-log FILE] [--allow-origins "
    "LIST]\n"
    "       jadewell-server admin (--data DIR | --database URL) COMMAND ...\n";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> rest;

    bool has(const std::string& name) const { return values.count(name) > 0; }
    std::string get(const std::string& name, const std::string& fallback = "") const {
        auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    long number(const std::string& name, long fallback) const {
        return has(name) ? std::stol(get(name)) : fallback;
    }
};

// "--name value" pairs up to the first word that is not an option; the words from there on are kept.
Options ParseOptions(const std::vector<std::string>& words) {
    Options options;
    size_t i = 0;
    for (; i < words.size() && words[i].starts_with("--"); i += 2) {
        if (i + 1 >= words.size()) throw std::invalid_argument(words[i] + " needs a value");
        options.values[words[i].substr(2)] = words[i + 1];
    }
    options.rest.assign(words.begin() + static_cast<long>(i), words.end());
    return options;
}

std::string DatabaseAddress(const Options& options) {
    if (options.has("database")) return options.get("database");
    if (!options.has("data")) throw std::invalid_argument("give --data DIR or --database URL");
    std::filesystem::create_directories(options.get("data"));
    return (std::filesystem::path(options.get("data")) / "jadewell.sqlite3").string();
}

std::unique_ptr<Database> OpenMigrated(const Options& options) {
    auto database =
        OpenDatabase(DatabaseAddress(options), static_cast<int>(options.number("db-timeout-ms", 5000)));
    auto connection = database->connect();
    MigrateSchema(*connection, NowMs());
    return database;
}

// Without a folder for the outbox, recovery mails cannot go anywhere; the game then hears "unavailable".
class NoMailer : public Mailer {
  public:
    void send(const Mail&) override {
        throw ServiceError(kServiceUnavailable, "account recovery is not set up on this server");
    }
};

int RunAdmin(const std::vector<std::string>& words) {
    Options options = ParseOptions(words);
    auto database = OpenMigrated(options);
    auto connection = database->connect();
    // A pick of tournament levels without --seed prints the seed it drew, so it can be repeated.
    std::uint64_t seed = std::stoull(RandomHex(8), nullptr, 16);
    return RunAdminCommand(*connection, options.rest, NowMs(), seed, std::cout, std::cerr);
}

int RunServer(const std::vector<std::string>& words) {
    Options options = ParseOptions(words);
    if (!options.rest.empty() || !options.has("port")) throw std::invalid_argument("unexpected arguments");
    const CorsPolicy cors = CorsPolicy::FromList(options.get("allow-origins"));
    auto database = OpenMigrated(options);
    ConnectionPool pool(*database);

    std::unique_ptr<Mailer> mailer;
    std::FILE* logFile = stderr;
    if (options.has("data")) {
        std::filesystem::path data = options.get("data");
        mailer = std::make_unique<OutboxMailer>(data / "outbox",
                                                options.get("mail-from", "Jadewell <noreply@localhost>"));
        logFile = std::fopen((data / "access.log").c_str(), "a");
    } else {
        mailer = std::make_unique<NoMailer>();
    }
    if (options.has("access-log")) logFile = std::fopen(options.get("access-log").c_str(), "a");
    if (!logFile) throw std::runtime_error("cannot open the access log");
    AccessLog log(logFile);

    std::unique_ptr<httplib::Server> http;
    if (options.has("cert") || options.has("key")) {
        http = std::make_unique<httplib::SSLServer>(options.get("cert").c_str(), options.get("key").c_str());
        if (!http->is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
    } else {
        http = std::make_unique<httplib::Server>();
    }

    HttpLimits limits;
    limits.maxBodyBytes = static_cast<size_t>(options.number("max-body", 64 * 1024));
    limits.workers = static_cast<int>(options.number("workers", 32));
    ConfigureServer(*http, limits);

    std::string host = options.get("host", "127.0.0.1");
    int port = static_cast<int>(options.number("port", 0));
    if (port == 0) {
        port = http->bind_to_any_port(host);
    } else if (!http->bind_to_port(host, port)) {
        port = -1;
    }
    if (port < 0) throw std::runtime_error("cannot listen on " + host + ":" + options.get("port"));
    std::string scheme = options.has("cert") ? "https" : "http";
    std::string publicUrl = options.get("public-url", scheme + "://" + host + ":" + std::to_string(port));

    ServiceSettings settings;
    settings.sessionLifetimeMs = options.number("session-seconds", 24 * 60 * 60) * 1000;
    settings.publicUrl = publicUrl;
    Service service(pool, *mailer, NowMs, settings);
    InstallApi(*http, service, log);
    cors.install(*http);

    // SIGINT and SIGTERM end the server after the requests under way; the signals are blocked before any
    // worker starts, so only this thread receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread([stopSignals, server = http.get()] {
        int received = 0;
        sigwait(&stopSignals, &received);
        // A signal can come between the first line and the start of the listening loop, and stop() ends only
        // a loop that runs; if the loop never starts, main returns and takes this thread with it.
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server->stop();
    }).detach();

    std::cout << "listening on " << scheme << "://" << host << ":" << port << std::endl;
    bool clean = http->listen_after_bind();
    if (logFile != stderr) std::fclose(logFile);
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    try {
        InitializeSecrets();
        if (!words.empty() && words[0] == "admin") return RunAdmin({words.begin() + 1, words.end()});
        return RunServer(words);
    } catch (const std::invalid_argument& error) {
        std::cerr << "jadewell-server: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "jadewell-server: " << error.what() << "\n";
        return 1;
    }
}
