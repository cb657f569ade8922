#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "server/src/HttpServer.h"

namespace jw::server {

class CorsPolicy;
class Service;

// One JSON line per request: time, client address, method, path (never the query, which may carry a
// recovery token), status, sizes and duration. Bodies and headers, where passwords and sessions travel,
// are never written. "-" is standard output; a file is opened again on reopen(), so that a log rotation
// can move it away and have a new one started.
class AccessLog {
  public:
    explicit AccessLog(std::string file);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;
    void write(const std::string& line);
    void reopen();

  private:
    std::string file_;
    std::FILE* out_ = nullptr;
    std::mutex mutex_;
};

// The interface on the service: routes, error answers, the browser origin rules and the access log.
HttpApplication MakeApi(Service& service, AccessLog& log, const CorsPolicy& cors);

}  // namespace jw::server
