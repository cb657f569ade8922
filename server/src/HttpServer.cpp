/*
 * Accepts TCP connections, under TLS when configured, and takes each through a loop of reading a
 * request, running the application on a worker pool and writing the answer. A shared State holds
 * the limits, the event loop, the pool and the counts of open connections. Each connection has its
 * own strand, so its stream and flags are used by one thread at a time although several threads
 * run the loop; a whole request leaves the strand for a worker and its answer is posted back.
 * listen() has to come before run(), which returns after a stop signal once the remaining
 * connections have ended.
 */
#include "server/src/HttpServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace jw::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// A connection as the server's stop sees it: end it now if it is only waiting for a request.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual void stopWhenIdle() = 0;
};

}  // namespace

// Everything the connections share; it lives as long as the last of them.
struct HttpServer::State : std::enable_shared_from_this<HttpServer::State> {
    // A worker count of zero or less still gives one thread, so a request that was read always
    // finds a worker.
    State(HttpLimits limits, TrustedProxies proxies, HttpApplication application)
        : limits(limits),
          proxies(std::move(proxies)),
          application(std::move(application)),
          workers(static_cast<size_t>(std::max(1, limits.workers))) {}

    // Counts a new connection against the caps; false when it must be turned away.
    bool admit(const std::string& address, bool capped) {
        // The total is checked first, so a full server adds no entry to perAddress. With a limit
        // of 64, an address that holds 64 connections is refused its 65th. Each true result must
        // be matched by one release() with the same address and capped flag.
        std::lock_guard lock(mutex);
        if (open >= limits.maxConnections) return false;
        if (capped && perAddress[address] >= limits.maxConnectionsPerAddress) return false;
        ++open;
        if (capped) ++perAddress[address];
        return true;
    }
    void release(const std::string& address, bool capped, Connection* connection) {
        std::lock_guard lock(mutex);
        --open;
        connections.erase(connection);
        // An entry that falls to zero is removed, so the map holds only addresses with open
        // connections and doesn't grow with every client ever seen.
        if (capped && --perAddress[address] == 0) perAddress.erase(address);
    }

    const HttpLimits limits;
    const TrustedProxies proxies;
    const HttpApplication application;
    // Declared ahead of the pool, the acceptor and the signal set, so it is destroyed after them:
    // the last two are bound to it, and work queued in the pool holds its executor.
    asio::io_context io;
    asio::thread_pool workers;
    // Filled in the server's constructor, before any connection exists; empty means plain HTTP.
    // TLS streams are built on this object, so it must stay in place while they live.
    std::optional<ssl::context> tls;
    // On a strand of its own: the stop closes it from another thread than the one that accepts.
    tcp::acceptor acceptor{asio::make_strand(io)};
    // Set up from the start, so that a stop asked for before the loop runs is kept for it.
    asio::signal_set signals{io, SIGINT, SIGTERM, SIGHUP};
    // Goes from false to true once and is read on every strand without the mutex.
    std::atomic<bool> stopping{false};

    // Guards the three fields below, which are used by the accepting strand, by the stop and by
    // connection destructors on whichever thread drops the last reference.
    std::mutex mutex;
    int open = 0;
    std::map<std::string, int> perAddress;
    // Keyed by raw pointer, because a destructor must find its entry when the weak pointer has
    // already expired. Weak, so that the map keeps no connection open.
    std::unordered_map<Connection*, std::weak_ptr<Connection>> connections;
};

namespace {

using State = HttpServer::State;

// One client connection: reads a request under its deadlines, hands it to a worker, writes the answer,
// and waits for the next one while it is kept alive. Stream is a beast::tcp_stream or its TLS wrapper.
template <typename Stream>
class StreamConnection : public Connection, public std::enable_shared_from_this<StreamConnection<Stream>> {
  public:
    // Takes over a place that admit() has already counted. peerKey_ and capped_ must equal what
    // admit() was given, since the destructor gives back the place under them.
    template <typename... Args>
    StreamConnection(std::shared_ptr<State> state, asio::ip::address peer, bool capped, Args&&... args)
        : state_(std::move(state)),
          stream_(std::forward<Args>(args)...),
          peer_(peer),
          peerKey_(LimitedAddress(peer)),
          capped_(capped) {}
    // Each pending operation holds a shared pointer to the connection, so this runs when the last
    // handler is gone, and the place is given back exactly once however the connection ended.
    ~StreamConnection() override { state_->release(peerKey_, capped_, this); }

    auto executor() { return lowest().get_executor(); }

    void start() {
        // Catches a stop that began before this connection started to read; a later one reaches it
        // through stopWhenIdle().
        if (state_->stopping) return close();
        if constexpr (kTls) {
            lowest().expires_after(state_->limits.handshakeDeadline);
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error) return self->close();
                                        self->waitForRequest();
                                    });
        } else {
            waitForRequest();
        }
    }

    // Called from the stop's thread, so the work is posted to the strand, where busy_ and the
    // socket can be used without a lock.
    void stopWhenIdle() override {
        asio::post(lowest().get_executor(), [self = this->shared_from_this()] {
            // Shutting the receiving side ends the read under way and any read still to start (an
            // operation can be between two steps), while an answer could still go out.
            beast::error_code ignored;
            if (!self->busy_) self->lowest().socket().shutdown(tcp::socket::shutdown_receive, ignored);
        });
    }

  private:
    // Used with if constexpr, so the TLS calls are not compiled for a plain tcp_stream, which has
    // no handshake or TLS shutdown.
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

    // Between requests the connection only waits for a first byte, under the short keep-alive limit.
    void waitForRequest() {
        if (state_->stopping) return close();
        // Bytes left over from the last read are the start of a pipelined request. Waiting for the
        // socket here could stall, as the client may have nothing more to send.
        if (buffer_.size() > 0) return readHeader();
        // With the default limits a new connection has 10 seconds to send its first byte and a
        // kept-alive one 5. readHeader() then sets a fresh deadline for the headers.
        lowest().expires_after(firstRequest_ ? state_->limits.headerDeadline : state_->limits.idleKeepAlive);
        stream_.async_read_some(buffer_.prepare(2048),
                                [self = this->shared_from_this()](beast::error_code error, size_t bytes) {
                                    if (error) return self->close();
                                    self->buffer_.commit(bytes);
                                    self->readHeader();
                                });
    }

    void readHeader() {
        firstRequest_ = false;
        // A Beast parser serves a single message, so each request gets a new one with its limits
        // set again.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(state_->limits.maxHeaderBytes));
        parser_->body_limit(state_->limits.maxBodyBytes);
        // Set once for the whole header read, not for each piece that arrives, so slow progress
        // doesn't extend it.
        lowest().expires_after(state_->limits.headerDeadline);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code error, size_t) { self->onHeader(error); });
    }

    void onHeader(beast::error_code error) {
        if (error == http::error::header_limit) return refuse(431, false);
        // Beast reports this already at the end of the headers when the declared length is too
        // large: with the default of 65536 bytes, a Content-Length of 70000 is refused before its
        // body is read.
        if (error == http::error::body_limit) return refuse(413, true);
        if (error) return IsParseError(error) ? refuse(400, false) : close();
        const auto& header = parser_->get();
        // The parser limits bytes, not lines, so the count is checked here: with the default of
        // 64, a request with 65 header lines gets 431.
        if (static_cast<size_t>(std::distance(header.begin(), header.end())) > state_->limits.maxHeaderCount)
            return refuse(431, true);
        // Such a client may hold its body back until it sees the interim answer. A request that is
        // already complete needs none. The shared pointer keeps the message alive until the write
        // has finished.
        if (beast::iequals(header[http::field::expect], "100-continue") && !parser_->is_done()) {
            auto interim =
                std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
            lowest().expires_after(state_->limits.writeDeadline);
            return http::async_write(
                stream_, *interim,
                [self = this->shared_from_this(), interim](beast::error_code error, size_t) {
                    if (error) return self->close();
                    self->readBody();
                });
        }
        readBody();
    }

    void readBody() {
        if (parser_->is_done()) return dispatch();
        lowest().expires_after(state_->limits.bodyDeadline);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, size_t) {
                             if (error == http::error::body_limit) return self->refuse(413, true);
                             if (error) return IsParseError(error) ? self->refuse(400, true) : self->close();
                             self->dispatch();
                         });
    }

    // True when the bytes were not valid HTTP, which still deserves an answer. Network errors have
    // another category, and the two excluded codes mean that the peer closed between or within
    // messages, so those connections are just closed.
    static bool IsParseError(const beast::error_code& error) {
        return error.category() == http::make_error_code(http::error::bad_target).category() &&
               error != http::error::end_of_stream && error != http::error::partial_message;
    }

    // Besides building the request, this sets keepAlive_, head_ and version_, which write() uses
    // for the answer. Without a readable header only the time and the client address are filled
    // in.
    HttpRequest requestFromHeader(bool haveHeader) {
        HttpRequest request;
        request.started = SteadyClock::now();
        std::string forwardedFor;
        if (haveHeader) {
            const auto& header = parser_->get();
            request.method = std::string(header.method_string());
            SplitTarget(std::string_view(header.target().data(), header.target().size()), request);
            for (const auto& field : header) {
                request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
            }
            forwardedFor = std::string(header["X-Forwarded-For"]);
            keepAlive_ = header.keep_alive();
            head_ = header.method() == http::verb::head;
            version_ = header.version();
        }
        request.remoteAddress = state_->proxies.clientAddress(peer_, forwardedFor);
        return request;
    }

    // An answer without the rest of the request; the connection ends after it, as the rest of the
    // request is not read.
    void refuse(int status, bool haveHeader) {
        HttpRequest request = requestFromHeader(haveHeader);
        keepAlive_ = false;
        write(state_->application(request, status));
    }

    void dispatch() {
        // The header fields are copied before release() below moves the message out of the parser.
        HttpRequest request = requestFromHeader(true);
        request.body = parser_->release().body();
        // From here until the answer is written, a stop leaves the receiving side open and lets
        // the request finish.
        busy_ = true;
        // The io_context counts the request as work under way, so a stop waits for its answer.
        auto tracked = asio::prefer(state_->io.get_executor(), asio::execution::outstanding_work.tracked);
        asio::post(state_->workers,
                   [self = this->shared_from_this(), request = std::move(request), tracked]() mutable {
                       HttpResponse response;
                       try {
                           response = self->state_->application(request, 0);
                       } catch (const std::exception& error) {
                           std::cerr << "unanswered request: " << error.what() << std::endl;
                           // The failed call assigned nothing, so the client gets a bare 500 with
                           // an empty body instead of waiting for an answer that never comes.
                           response.status = 500;
                       }
                       // Back to the strand, because write() uses the stream and the connection's
                       // fields, which a worker thread must not touch.
                       asio::post(self->lowest().get_executor(),
                                  [self, response = std::move(response), tracked]() mutable {
                                      self->write(std::move(response));
                                  });
                   });
    }

    // Runs on the connection's strand. The answer is built in a member because the asynchronous
    // write reads from it until its handler runs.
    void write(HttpResponse answer) {
        response_ = {};
        // Set before keep_alive(), which chooses the Connection header by version: HTTP/1.1 needs
        // one to close, HTTP/1.0 needs one to stay open.
        response_.version(version_);
        response_.result(static_cast<unsigned>(answer.status));
        for (const auto& [name, value] : answer.headers) response_.set(name, value);
        // Replaces a Content-Type given among the headers, as set() keeps one value for a name.
        if (!answer.contentType.empty()) response_.set(http::field::content_type, answer.contentType);
        response_.body() = std::move(answer.body);
        // Once a stop has begun, this answer is the connection's last, and the client is told so.
        response_.keep_alive(keepAlive_ && !state_->stopping);
        response_.prepare_payload();
        if (head_) {
            // The length of the body a GET would have had, and no body.
            const size_t length = response_.body().size();
            response_.body().clear();
            response_.content_length(length);
        }
        lowest().expires_after(state_->limits.writeDeadline);
        http::async_write(stream_, response_,
                          [self = this->shared_from_this()](beast::error_code error, size_t) {
                              // Cleared before the next wait, so that a stop arriving during that
                              // wait finds the connection idle.
                              self->busy_ = false;
                              if (error || !self->response_.keep_alive()) return self->close();
                              self->waitForRequest();
                          });
    }

    void close() {
        if constexpr (kTls) {
            // A TLS goodbye when the peer is still there; not waited for long.
            lowest().expires_after(std::chrono::seconds(2));
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                beast::error_code ignored;
                self->lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
                self->lowest().close();
            });
        } else {
            beast::error_code ignored;
            lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
            lowest().close();
        }
    }

    // Declared first and so destroyed last: the stream below depends on the io_context and the TLS
    // context that State owns.
    std::shared_ptr<State> state_;
    Stream stream_;
    asio::ip::address peer_;
    std::string peerKey_;
    bool capped_;
    // Kept across requests, since one read can bring in bytes of the next request too.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    bool firstRequest_ = true;
    bool keepAlive_ = false;
    bool head_ = false;
    bool busy_ = false;
    // Beast's number for HTTP/1.1, used when the first request can't be read far enough to learn
    // its version.
    unsigned version_ = 11;
};

// Registers the connection before its start is posted. A stop either finds it in the map or has
// already set the flag that start() checks.
template <typename ConnectionType, typename... Args>
void StartConnection(const std::shared_ptr<State>& state, asio::ip::address peer, bool capped,
                     Args&&... args) {
    auto connection = std::make_shared<ConnectionType>(state, peer, capped, std::forward<Args>(args)...);
    {
        std::lock_guard lock(state->mutex);
        state->connections[connection.get()] = connection;
    }
    // On the connection's own strand, ahead of anything a stop posts there after registering it.
    asio::post(connection->executor(), [connection] { connection->start(); });
}

// Takes one connection and then calls itself for the next. Each new socket gets its own strand, on
// which all its handlers run.
void Accept(const std::shared_ptr<State>& state) {
    state->acceptor.async_accept(asio::make_strand(state->io), [state](beast::error_code error,
                                                                       tcp::socket socket) {
        // Tested before the error, because closing the acceptor also completes the accept with an
        // error, and retrying then would keep the loop from ever ending.
        if (state->stopping) return;
        if (error) {
            // Out of file descriptors, most likely: try again in a moment rather than spin.
            auto timer = std::make_shared<asio::steady_timer>(state->acceptor.get_executor(),
                                                              std::chrono::milliseconds(50));
            timer->async_wait([state, timer](beast::error_code) { Accept(state); });
            return;
        }
        beast::error_code ignored;
        auto peer = Unmapped(socket.remote_endpoint(ignored).address());
        // Many clients can share a proxy's address, so trusted proxies count only towards the
        // total.
        bool capped = !state->proxies.trusts(peer);
        if (!state->admit(LimitedAddress(peer), capped)) {
            socket.close(ignored);
        } else {
            // Answers are small and go out in more than one write; without this, delayed
            // acknowledgements add tens of milliseconds to each.
            socket.set_option(tcp::no_delay(true), ignored);
            if (state->tls) {
                StartConnection<StreamConnection<beast::ssl_stream<beast::tcp_stream>>>(
                    state, peer, capped, std::move(socket), *state->tls);
            } else {
                StartConnection<StreamConnection<beast::tcp_stream>>(state, peer, capped, std::move(socket));
            }
        }
        Accept(state);
    });
}

void Stop(const std::shared_ptr<State>& state) {
    // Set before the connections are collected: one that is missed below, or is between two
    // requests, sees the flag itself and closes.
    state->stopping = true;
    asio::post(state->acceptor.get_executor(), [state] {
        beast::error_code ignored;
        state->acceptor.close(ignored);
    });
    // Declared outside the lock, so these references are dropped after it is released. If one is
    // the last, the connection's destructor takes the same mutex and would deadlock.
    std::vector<std::shared_ptr<Connection>> open;
    {
        std::lock_guard lock(state->mutex);
        for (auto& [pointer, weak] : state->connections)
            if (auto connection = weak.lock()) open.push_back(connection);
    }
    for (auto& connection : open) connection->stopWhenIdle();
}

}  // namespace

HttpServer::HttpServer(HttpLimits limits, TrustedProxies proxies, HttpApplication application,
                       const std::optional<TlsFiles>& tls)
    : state_(std::make_shared<State>(limits, std::move(proxies), std::move(application))) {
    if (!tls) return;
    auto& context = state_->tls.emplace(ssl::context::tls_server);
    // Leaves TLS 1.2 and later.
    context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    try {
        context.use_certificate_chain_file(tls->certificate);
        context.use_private_key_file(tls->key, ssl::context::pem);
    } catch (const std::exception&) {
        throw std::runtime_error("cannot load the TLS certificate or key");
    }
}

HttpServer::~HttpServer() {
    // Waits until the pool has finished the work it was given.
    state_->workers.join();
}

int HttpServer::listen(const std::string& host, int port) {
    beast::error_code error;
    auto address = asio::ip::make_address(host, error);
    if (error) throw std::runtime_error("not an address to listen on: " + host);
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol(), error);
    // Has to come between open and bind. It lets a restarted server bind while old connections on
    // the port are still in TIME_WAIT. Each step runs only if the ones before it succeeded, so one
    // check at the end covers them all.
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    return acceptor.local_endpoint().port();
}

void HttpServer::run(const std::function<void()>& onHangup) {
    auto state = state_;
    // A std::function, so that the handler can start the next wait by name. It and onHangup are
    // captured by reference, which holds because run() returns only after every loop thread has
    // ended.
    std::function<void()> wait = [&] {
        // One wait delivers one signal, so SIGHUP has to wait again. After SIGINT or SIGTERM there
        // is no new wait, as a pending one would keep the loop running.
        state->signals.async_wait([&, state](beast::error_code error, int signal) {
            if (error) return;
            if (signal == SIGHUP) {
                onHangup();
                return wait();
            }
            // From here the loop ends by itself once the last connection has closed and the last
            // request has been answered.
            Stop(state);
            state->signals.cancel();
        });
    };
    wait();
    Accept(state);
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread runs the loop too: ioThreads = 4 starts three
    // threads, and 0 or 1 starts none.
    for (int i = 1; i < std::max(1, state->limits.ioThreads); ++i)
        threads.emplace_back([state] { state->io.run(); });
    state->io.run();
    for (auto& thread : threads) thread.join();
}

}  // namespace jw::server
