// jadewell-server-load: many simulated players against running servers, for `make bench-server`.
//
//   jadewell-server-load --urls URL[,URL...] --players N --seconds S [--threads T] [--acks FILE]
//       signs the players up (or in), then for S seconds each thread plays its players in turn: half the
//       operations write the overall and a chapter total, the rest read the top 20 or the rows around the
//       player. Prints throughput and latency percentiles; with --acks, writes each player's last
//       acknowledged overall total.
//   jadewell-server-load --urls URL --players N --verify FILE
//       checks that every acknowledged total is on the server (a later total may have landed too).
//   ... --hold-idle N --hold-trickling M
//       while the players play, holds N idle keep-alive connections and M that trickle a header line every
//       2 s, from loopback addresses 127.1.x.y (50 a source address); a connection the server closes is
//       opened again at once. Prints how many of each were open at the least and on average.
//
// The players sign in as if through a TLS proxy (X-Forwarded-For, one made-up address each), so the
// server runs with --trust-proxy 127.0.0.1 and the per-address limits see players, not the bench.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

struct Options {
    std::vector<std::string> urls;
    int players = 100;
    int seconds = 5;
    int threads = 16;
    std::string acks;
    std::string verify;
    int holdIdle = 0;
    int holdTrickling = 0;
};

// Empty parts are dropped, so "a,,b" gives "a" and "b", and an empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        std::string value = argv[i + 1];
        if (name == "--urls") options.urls = Split(value, ',');
        if (name == "--players") options.players = std::stoi(value);
        if (name == "--seconds") options.seconds = std::stoi(value);
        if (name == "--threads") options.threads = std::stoi(value);
        if (name == "--acks") options.acks = value;
        if (name == "--verify") options.verify = value;
        if (name == "--hold-idle") options.holdIdle = std::stoi(value);
        if (name == "--hold-trickling") options.holdTrickling = std::stoi(value);
    }
    return options;
}

// The bench's players are made up; their passwords follow from their number and are never stored.
std::string Email(int player) {
    return "load" + std::to_string(player) + "@bench.example.org";
}
// The same number gives the same password each time, so a second run or the --verify run can log
// in to accounts made earlier.
std::string Password(int player) {
    return "bench-password-" + std::to_string(player * 7919 % 10007);
}

httplib::Headers Session(const std::string& session) {
    return {{"Authorization", "Bearer " + session}};
}

// The login answer: session and player id.
json SignIn(httplib::Client& client, int player) {
    json credentials = {{"email", Email(player)}, {"password", Password(player)}};
    httplib::Headers from = {{"X-Forwarded-For", "10." + std::to_string(player / 65536 % 256) + "." +
                                                     std::to_string(player / 256 % 256) + "." +
                                                     std::to_string(player % 256)}};
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Post("/v1/register", from, credentials.dump(), "application/json");
        auto login = client.Post("/v1/login", from, credentials.dump(), "application/json");
        if (login && login->status == 200) return json::parse(login->body);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    throw std::runtime_error("cannot sign in " + Email(player));
}

// The connection is kept open and small packets are sent at once, so that the latencies measure
// the server's answers and not repeated connects or send buffering. Timeouts are in seconds.
std::unique_ptr<httplib::Client> Connect(const std::string& url) {
    auto client = std::make_unique<httplib::Client>(url);
    client->set_connection_timeout(2);
    client->set_read_timeout(10);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

// The results of all load threads. Each thread counts on its own and takes the mutex once, when it
// is finished.
struct Totals {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    long errors = 0;
    long writes = 0;
    std::map<std::string, long> acknowledged;  // player id -> last acknowledged overall total
};

// One simulated player. It belongs to a single thread, so its total needs no lock.
struct Player {
    int number = 0;
    std::string session;
    std::string id;
    long total = 0;
};

// Runs one thread's share of the load until end. The time is checked before each request, so the
// last one may finish a little late. The players list must not be empty, which holds when
// --players is at least --threads.
void PlayFor(const Options& options, int thread, SteadyClock::time_point end, std::vector<Player>& players,
             Totals& totals) {
    auto client = Connect(options.urls[thread % options.urls.size()]);
    std::vector<double> latencies;
    long errors = 0;
    long writes = 0;
    std::map<std::string, long> acknowledged;
    // A small generator with a fixed start per thread makes the mix of operations the same in
    // every run. Thread 0 starts at 0, so its first step is 12345; shifted right by 16 that is 0,
    // and the first operation is a write.
    unsigned step = static_cast<unsigned>(thread) * 2654435761u;
    for (size_t turn = 0; SteadyClock::now() < end; ++turn) {
        Player& player = players[turn % players.size()];
        step = step * 1103515245u + 12345u;
        // Of the ten kinds, 0 to 4 write, 5 to 8 read the top 20 and 9 reads the rows around the
        // player.
        unsigned kind = (step >> 16) % 10;
        auto started = SteadyClock::now();
        // The total goes up before the request is sent and stays up if it fails, so no value is
        // sent twice in a run. A write is at least 1, which lets 0 stand for a read.
        long written = kind < 5 ? ++player.total : 0;
        httplib::Result result = [&] {
            if (written) {
                // Players are spread over six chapters by number: player 7 writes to
                // Chapter2Tournament.
                std::string chapter = "Chapter" + std::to_string(1 + player.number % 6) + "Tournament";
                json body = {{"values",
                              {{{"name", "JadewellTournament"}, {"value", written}},
                               {{"name", chapter}, {"value", written}}}}};
                return client->Post("/v1/statistics", Session(player.session), body.dump(),
                                    "application/json");
            }
            if (kind < 9)
                return client->Get("/v1/leaderboards/JadewellTournament?start=0&max=20",
                                   Session(player.session));
            return client->Get("/v1/leaderboards/JadewellTournament/around-me?max=10",
                               Session(player.session));
        }();
        double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
        if (!result || result->status != 200) {
            ++errors;
            // Without an answer the server may be down, and the pause keeps the thread from
            // spinning on refused connections. An answer with an error status is counted but not
            // waited on.
            if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        latencies.push_back(ms);
        if (written) {
            ++writes;
            // Only a write answered with 200 is recorded. One that timed out may still have been
            // stored, which is why Verify accepts a higher total.
            acknowledged[player.id] = written;
        }
    }
    std::lock_guard lock(totals.mutex);
    totals.latenciesMs.insert(totals.latenciesMs.end(), latencies.begin(), latencies.end());
    totals.errors += errors;
    totals.writes += writes;
    for (const auto& [id, value] : acknowledged)
        totals.acknowledged[id] = std::max(totals.acknowledged[id], value);
}

// Puts the values partly in order, just far enough to find the one at the wanted rank. With 4
// values and fraction 0.50 the index is 2, the third smallest. The index is capped at the last
// element, and an empty list gives 0.
double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
    return values[index];
}

// Connections that hold the server's sockets without asking much of it, all on one thread (epoll).
class Holders {
  public:
    Holders(const std::string& url, int idle, int trickling) {
        auto colon = url.rfind(':');
        port_ = std::stoi(url.substr(colon + 1));
        epoll_ = epoll_create1(0);
        for (int i = 0; i < idle + trickling; ++i) held_.push_back({-1, i >= idle, i, {}});
    }
    ~Holders() {
        for (Held& held : held_)
            if (held.fd >= 0) close(held.fd);
        close(epoll_);
    }

    void runUntil(SteadyClock::time_point end) {
        for (Held& held : held_) open(held);
        while (SteadyClock::now() < end) {
            epoll_event events[256];
            int ready = epoll_wait(epoll_, events, 256, 100);
            for (int i = 0; i < ready; ++i) onReadable(held_[events[i].data.u32]);
            // Counted before the closed ones are opened again, so a gap shows.
            sample();
            auto now = SteadyClock::now();
            for (Held& held : held_) {
                if (held.fd < 0) open(held);
                if (held.trickle && held.fd >= 0 && now >= held.next) {
                    sendText(held, "X-Trickle: " + std::to_string(++held.lines) + "\r\n");
                    held.next = now + std::chrono::seconds(2);
                }
            }
        }
    }

    std::string report() const {
        char text[200];
        std::snprintf(
            text, sizeof text,
            "held %d idle (open: least %d, mean %.0f), %d trickling (least %d, mean %.0f), %ld reopened",
            count(false), least_[0], mean(0), count(true), least_[1], mean(1), reopened_);
        return text;
    }

  private:
    struct Held {
        int fd;
        bool trickle;
        int index;
        SteadyClock::time_point next;
        int lines = 0;
    };

    int count(bool trickle) const {
        int n = 0;
        for (const Held& held : held_) n += held.trickle == trickle;
        return n;
    }
    double mean(int kind) const { return samples_ ? static_cast<double>(sums_[kind]) / samples_ : 0; }

    void open(Held& held) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        int source = held.index / 50;
        std::string address =
            "127.1." + std::to_string(source / 250) + "." + std::to_string(source % 250 + 1);
        inet_pton(AF_INET, address.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<uint16_t>(port_));
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            if (fd >= 0) close(fd);
            return;
        }
        connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.u32 = static_cast<uint32_t>(&held - held_.data());
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
        if (held.fd == -2) ++reopened_;
        held.fd = fd;
        held.lines = 0;
        held.next = SteadyClock::now() + std::chrono::seconds(2);
        // A request written before the connection is up waits in the socket's buffer.
        sendText(held, held.trickle ? "GET /health HTTP/1.1\r\nHost: bench\r\n"
                                    : "GET /health HTTP/1.1\r\nHost: bench\r\n\r\n");
    }

    void sendText(Held& held, const std::string& text) {
        if (send(held.fd, text.data(), text.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN &&
            errno != EINPROGRESS)
            drop(held);
    }

    void onReadable(Held& held) {
        char buffer[4096];
        ssize_t got = recv(held.fd, buffer, sizeof buffer, 0);
        // An idle connection reads its one answer and then waits; anything else is the server's goodbye.
        if (got == 0 || (got < 0 && errno != EAGAIN)) drop(held);
    }

    void drop(Held& held) {
        if (held.fd < 0) return;
        epoll_ctl(epoll_, EPOLL_CTL_DEL, held.fd, nullptr);
        close(held.fd);
        held.fd = -2;
    }

    void sample() {
        auto now = SteadyClock::now();
        if (now < nextSample_) return;
        nextSample_ = now + std::chrono::milliseconds(500);
        int open[2] = {0, 0};
        for (const Held& held : held_) open[held.trickle] += held.fd >= 0;
        for (int kind = 0; kind < 2; ++kind) {
            least_[kind] = samples_ ? std::min(least_[kind], open[kind]) : open[kind];
            sums_[kind] += open[kind];
        }
        ++samples_;
    }

    int port_ = 0;
    int epoll_ = -1;
    std::vector<Held> held_;
    SteadyClock::time_point nextSample_ = SteadyClock::now() + std::chrono::seconds(1);
    int least_[2] = {0, 0};
    long sums_[2] = {0, 0};
    long samples_ = 0;
    long reopened_ = 0;
};

int RunLoad(const Options& options) {
    std::vector<std::vector<Player>> perThread(options.threads);
    {
        std::vector<std::thread> signers;
        std::atomic<bool> failed = false;
        for (int t = 0; t < options.threads; ++t) {
            signers.emplace_back([&, t] {
                try {
                    auto client = Connect(options.urls[t % options.urls.size()]);
                    for (int number = t; number < options.players; number += options.threads) {
                        Player player;
                        player.number = number;
                        json login = SignIn(*client, number);
                        player.session = login["session"];
                        player.id = login["player_id"];
                        perThread[t].push_back(player);
                    }
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "jadewell-server-load: %s\n", error.what());
                    failed = true;
                }
            });
        }
        for (auto& signer : signers) signer.join();
        if (failed) return 1;
    }
    // The bench script waits for this line before it kills a server in the middle of the load.
    std::fprintf(stderr, "timed load started\n");
    std::fflush(stderr);
    Totals totals;
    std::unique_ptr<Holders> holders;
    std::thread holding;
    if (options.holdIdle + options.holdTrickling > 0) {
        // The held connections settle in for a few seconds before the players' clock starts.
        holders = std::make_unique<Holders>(options.urls[0], options.holdIdle, options.holdTrickling);
        auto holdUntil = SteadyClock::now() + std::chrono::seconds(options.seconds + 4);
        holding = std::thread([&, holdUntil] { holders->runUntil(holdUntil); });
        std::this_thread::sleep_for(std::chrono::seconds(3));
    }
    auto started = SteadyClock::now();
    auto end = started + std::chrono::seconds(options.seconds);
    std::vector<std::thread> workers;
    for (int t = 0; t < options.threads; ++t)
        workers.emplace_back([&, t] { PlayFor(options, t, end, perThread[t], totals); });
    for (auto& worker : workers) worker.join();
    if (holding.joinable()) holding.join();
    double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();

    size_t ops = totals.latenciesMs.size();
    double p50 = Percentile(totals.latenciesMs, 0.50);
    double p99 = Percentile(totals.latenciesMs, 0.99);
    std::printf(
        "servers %zu, players %d, threads %d: %zu requests in %.1f s = %.0f/s, p50 %.2f ms, p99 %.2f ms, "
        "%ld writes acknowledged, %ld failed requests\n",
        options.urls.size(), options.players, options.threads, ops, seconds, ops / seconds, p50, p99,
        totals.writes, totals.errors);
    if (holders) std::printf("  %s\n", holders->report().c_str());
    if (!options.acks.empty()) {
        std::ofstream out(options.acks);
        for (const auto& [id, value] : totals.acknowledged) out << id << " " << value << "\n";
    }
    return 0;
}

// Reads the whole leaderboard into a map, then compares it with the file written by --acks. Only
// the first URL is asked, with player 0's session.
int Verify(const Options& options) {
    auto client = Connect(options.urls[0]);
    std::string session = SignIn(*client, 0)["session"];
    std::map<std::string, long> stored;
    // A page with fewer than 100 rows is taken as the last. With 250 rows the requests start at 0,
    // 100 and 200, and the third brings 50; with exactly 200 the third is empty and ends the loop.
    for (int start = 0;; start += 100) {
        auto page =
            client->Get("/v1/leaderboards/JadewellTournament?start=" + std::to_string(start) + "&max=100",
                        Session(session));
        if (!page || page->status != 200) throw std::runtime_error("cannot read the leaderboard");
        json rows = json::parse(page->body)["rows"];
        for (const json& row : rows) stored[row["player_id"]] = row["value"];
        if (rows.size() < 100) break;
    }
    std::ifstream in(options.verify);
    std::string id;
    long value = 0;
    long checked = 0;
    long lost = 0;
    while (in >> id >> value) {
        ++checked;
        // A player missing from the leaderboard reads as 0 and counts as lost, since acknowledged
        // totals start at 1.
        if (stored[id] < value) {
            ++lost;
            std::printf("lost: player %s acknowledged %ld, stored %ld\n", id.c_str(), value, stored[id]);
        }
    }
    std::printf("verified %ld players' last acknowledged writes after the restart: %ld lost\n", checked,
                lost);
    // A file that is empty or cannot be read checks nothing, and that must not pass as success.
    return lost == 0 && checked > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    if (options.urls.empty()) {
        std::fprintf(stderr,
                     "usage: jadewell-server-load --urls URL[,URL] --players N --seconds S [--threads T]"
                     " [--acks FILE] | --verify FILE\n");
        return 2;
    }
    try {
        return options.verify.empty() ? RunLoad(options) : Verify(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jadewell-server-load: %s\n", error.what());
        return 1;
    }
}
