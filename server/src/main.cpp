// jadewell-server: the game's back-end (accounts, statistics and leaderboards, title and player data).
// See server/README.md for the command line and the interface.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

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
    "                       [--db-timeout-ms MS] [--max-body BYTES] [--access-log FILE|-] [--allow-origins "
    "LIST]\n"
    "                       [--trust-proxy CIDR...] [--io-threads N] [--max-connections N]\n"
    "                       [--max-connections-per-address N] [--header-seconds S] [--body-seconds S]\n"
    "                       [--idle-seconds S]\n"
    "       jadewell-server admin (--data DIR | --database URL) COMMAND ...\n";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The parsed command line: values maps an option's name without its dashes to its text, and rest
// holds the words from the first non-option on.
struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> rest;

    bool has(const std::string& name) const { return values.count(name) > 0; }
    std::string get(const std::string& name, const std::string& fallback = "") const {
        auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    // Text that does not start with a number makes stol throw std::invalid_argument, which main
    // answers with the usage text and exit status 2.
    long number(const std::string& name, long fallback) const {
        return has(name) ? std::stol(get(name)) : fallback;
    }
};

// Options that take every word up to the next option, joined with commas.
bool TakesSeveral(const std::string& option) {
    return option == "--trust-proxy";
}

// "--name value" pairs up to the first word that is not an option; the words from there on are kept.
Options ParseOptions(const std::vector<std::string>& words) {
    Options options;
    size_t i = 0;
    while (i < words.size() && words[i].starts_with("--")) {
        if (i + 1 >= words.size()) throw std::invalid_argument(words[i] + " needs a value");
        std::string& value = options.values[words[i].substr(2)];
        value = words[i + 1];
        size_t next = i + 2;
        if (TakesSeveral(words[i]))
            for (; next < words.size() && !words[next].starts_with("--"); ++next) value += "," + words[next];
        i = next;
    }
    options.rest.assign(words.begin() + static_cast<long>(i), words.end());
    return options;
}

// Empty pieces are dropped, so "a,,b," gives a and b, and empty text gives an empty list. Without
// another comma the search result is clamped to the text's length; start then moves past the end
// and the loop stops.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// The database, the outbox and the log hold players' addresses and hashes: only the server's own user
// reaches them (the process creates every file 0600 and folder 0700).
void PrepareDataFolder(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    // Set even when the folder was there before: the umask in main covers only what this process
    // creates.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

std::string DatabaseAddress(const Options& options) {
    // The folder is prepared even when --database is given too, because the outbox and the default
    // access log still go there.
    if (options.has("data")) PrepareDataFolder(options.get("data"));
    if (options.has("database")) return options.get("database");
    if (!options.has("data")) throw std::invalid_argument("give --data DIR or --database URL");
    return (std::filesystem::path(options.get("data")) / "jadewell.sqlite3").string();
}

// Every held connection is a file descriptor; the soft limit is often far below what the system allows.
void RaiseFileLimit() {
    rlimit limit{};
    // A failure leaves the old limit in force and the server starts all the same.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// A limit that is not on the command line keeps its default from HttpLimits, except the body size,
// whose default is set here at 64 * 1024 = 65536 bytes.
HttpLimits LimitsOf(const Options& options) {
    HttpLimits limits;
    limits.maxBodyBytes = static_cast<size_t>(options.number("max-body", 64 * 1024));
    limits.workers = static_cast<int>(options.number("workers", limits.workers));
    limits.ioThreads = static_cast<int>(options.number("io-threads", limits.ioThreads));
    limits.maxConnections = static_cast<int>(options.number("max-connections", limits.maxConnections));
    limits.maxConnectionsPerAddress =
        static_cast<int>(options.number("max-connections-per-address", limits.maxConnectionsPerAddress));
    limits.headerDeadline =
        std::chrono::seconds(options.number("header-seconds", limits.headerDeadline.count()));
    limits.bodyDeadline = std::chrono::seconds(options.number("body-seconds", limits.bodyDeadline.count()));
    limits.idleKeepAlive = std::chrono::seconds(options.number("idle-seconds", limits.idleKeepAlive.count()));
    // Zero and negative numbers end the start with the usage text.
    if (limits.workers < 1 || limits.ioThreads < 1 || limits.maxConnections < 1 ||
        limits.maxConnectionsPerAddress < 1 || limits.headerDeadline.count() < 1 ||
        limits.bodyDeadline.count() < 1 || limits.idleKeepAlive.count() < 1)
        throw std::invalid_argument("workers, io-threads, connection limits and deadlines are at least 1");
    return limits;
}

// The server and the admin command both come through here, so either may be the first to meet a
// new database. Migration uses a connection of its own, which closes on return.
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
    // Parsing stops at the command, so the command's own options stay in rest: in --data d
    // tournament-levels --seed 42 only --data is read here.
    Options options = ParseOptions(words);
    auto database = OpenMigrated(options);
    auto connection = database->connect();
    // A pick of tournament levels without --seed prints the seed it drew, so it can be repeated.
    std::uint64_t seed = std::stoull(RandomHex(8), nullptr, 16);
    return RunAdminCommand(*connection, options.rest, NowMs(), seed, std::cout, std::cerr);
}

int RunServer(const std::vector<std::string>& words) {
    Options options = ParseOptions(words);
    // The server takes no plain words, and --port has to be given, even if only as 0.
    if (!options.rest.empty() || !options.has("port")) throw std::invalid_argument("unexpected arguments");
    // These settings are parsed first, so a mistake in them ends the start before the database is
    // touched or a port is bound.
    const CorsPolicy cors = CorsPolicy::FromList(options.get("allow-origins"));
    const TrustedProxies proxies = TrustedProxies::FromList(SplitList(options.get("trust-proxy")));
    const HttpLimits limits = LimitsOf(options);
    RaiseFileLimit();
    auto database = OpenMigrated(options);
    // Locals are destroyed in reverse order: the database outlives its pool, and the pool, mailer
    // and log outlive the service and the server that use them. Keep the declarations in this
    // order.
    ConnectionPool pool(*database);

    std::unique_ptr<Mailer> mailer;
    std::string logFile;
    if (options.has("data")) {
        std::filesystem::path data = options.get("data");
        mailer = std::make_unique<OutboxMailer>(data / "outbox",
                                                options.get("mail-from", "Jadewell <noreply@localhost>"));
        // Only the default; --access-log replaces it.
        logFile = (data / "access.log").string();
    } else {
        mailer = std::make_unique<NoMailer>();
    }
    AccessLog log(options.get("access-log", logFile));

    std::optional<TlsFiles> tls;
    if (options.has("cert") || options.has("key")) tls = TlsFiles{options.get("cert"), options.get("key")};
    std::string host = options.get("host", "127.0.0.1");
    ServiceSettings settings;
    // The option is in seconds, the setting in milliseconds: the default day gives 86400 * 1000 =
    // 86400000.
    settings.sessionLifetimeMs = options.number("session-seconds", 24 * 60 * 60) * 1000;
    // The link in the mail is known once the port is: the service is made after the server binds.
    std::unique_ptr<Service> service;
    HttpApplication api;
    // The handler holds a reference to api, which is not set yet; it is assigned below before run
    // starts, and that order must stay.
    HttpServer server(
        limits, proxies, [&api](HttpRequest& request, int refused) { return api(request, refused); }, tls);
    // With port 0 the system picks a free port, so the addresses below use the port listen
    // returns, not the option.
    int port = server.listen(host, static_cast<int>(options.number("port", 0)));
    std::string scheme = tls ? "https" : "http";
    // Behind a proxy the host and port bound here may mean nothing to a player, so --public-url
    // replaces the whole address.
    settings.publicUrl = options.get("public-url", scheme + "://" + host + ":" + std::to_string(port));
    service = std::make_unique<Service>(pool, *mailer, NowMs, settings);
    api = MakeApi(*service, log, cors);

    // endl flushes, so a process that reads this through a pipe sees at once that the port is
    // bound and which one it is.
    std::cout << "listening on " << scheme << "://" << host << ":" << port << std::endl;
    server.run([&log] { log.reopen(); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    // A closed standard output (the access log may go there) must not end the server.
    signal(SIGPIPE, SIG_IGN);
    // Set before the first file is created: mode 0666 becomes 0600 and 0777 becomes 0700.
    umask(0077);
    try {
        InitializeSecrets();
        if (!words.empty() && words[0] == "admin") return RunAdmin({words.begin() + 1, words.end()});
        return RunServer(words);
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument derives from std::exception, so its handler has to come first; it
        // exits with 2 and the usage text, other standard exceptions with 1.
        std::cerr << "jadewell-server: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "jadewell-server: " << error.what() << "\n";
        return 1;
    }
}
