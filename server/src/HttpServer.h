#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/src/HttpMessage.h"
#include "server/src/TrustedProxies.h"

namespace jw::server {

// What one connection may take from the server. A connection waiting for its next request holds no worker,
// only its socket and a small buffer, so thousands of idle or slow clients cost memory, not answers.
struct HttpLimits {
    size_t maxBodyBytes = 64 * 1024;
    // The request line and every header together, and the number of header lines.
    size_t maxHeaderBytes = 16 * 1024;
    size_t maxHeaderCount = 64;
    // Whole-request deadlines: the headers from the request's first byte, the body from the end of the
    // headers; a client that trickles its request a byte at a time is cut off all the same.
    std::chrono::seconds headerDeadline{10};
    std::chrono::seconds bodyDeadline{30};
    // How long a kept-alive connection may wait for its next request, and the TLS handshake for its end.
    std::chrono::seconds idleKeepAlive{5};
    std::chrono::seconds handshakeDeadline{10};
    std::chrono::seconds writeDeadline{10};
    // Open connections from one client address (trusted proxies excepted), and from everyone.
    int maxConnectionsPerAddress = 64;
    int maxConnections = 10000;
    // Threads that run requests (the database and password hashing block) and threads that move bytes.
    int workers = 32;
    int ioThreads = 4;
};

struct TlsFiles {
    std::string certificate;
    std::string key;
};

// Answers one whole request; runs on a worker thread. A request refused before it was read whole arrives
// with refusedStatus set (400 unreadable, 413 body too large, 431 headers too large) and only its request
// line and headers.
using HttpApplication = std::function<HttpResponse(HttpRequest& request, int refusedStatus)>;

// HTTP/1.1 (and HTTPS) on Boost.Beast: a few threads move the bytes of every connection, a pool of
// workers runs the requests.
class HttpServer {
  public:
    HttpServer(HttpLimits limits, TrustedProxies proxies, HttpApplication application,
               const std::optional<TlsFiles>& tls);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; returns the port (the one the system chose for 0). Throws when it cannot.
    int listen(const std::string& host, int port);
    // Serves until SIGTERM or SIGINT, then ends after the requests under way. SIGHUP calls onHangup (the
    // access log is opened again, for log rotation).
    void run(const std::function<void()>& onHangup);

    // What the connections share (inside the server's source only).
    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace jw::server
