#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace jw::server {

class Service;

// One JSON line per request: time, client address, method, path (never the query, which may carry a
// recovery token), status, sizes and duration. Bodies and headers, where passwords and sessions travel,
// are never written.
class AccessLog {
  public:
    explicit AccessLog(std::FILE* out) : out_(out) {}
    void write(const std::string& line);

  private:
    std::FILE* out_;
    std::mutex mutex_;
};

struct HttpLimits {
    size_t maxBodyBytes = 64 * 1024;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int workers = 32;
};

// The worker pool, the limits and the socket options; before the server binds its port.
void ConfigureServer(httplib::Server& server, const HttpLimits& limits);
// Routes the interface onto the service, with the error answers and the access log.
void InstallApi(httplib::Server& server, Service& service, AccessLog& log);

}  // namespace jw::server
