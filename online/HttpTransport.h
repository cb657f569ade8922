#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/HttpBackendService.h"

namespace jw {

struct HttpRequest {
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What came back over the wire. A request that reached no server, or ran past its time limit, has
// `reached` false and says why in `failure`.
struct HttpReply {
    bool reached = false;
    std::string failure;
    long status = 0;
    std::string body;
};

// Carries the back-end client's requests: libcurl on a worker thread on the desktop, the browser's own
// requests in the web build. Replies wait until the main thread calls DeliverReplies, which runs each
// request's handler exactly once, in order of arrival. Requests still under way when the transport is
// destroyed are dropped unanswered.
class HttpTransport {
  public:
    using ReplyHandler = std::function<void(const HttpReply&)>;

    virtual ~HttpTransport() = default;
    virtual void Start(HttpRequest request, ReplyHandler onReply) = 0;
    virtual void DeliverReplies() = 0;
};

// The transport of this build, with the config's time limits and certificates.
std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpBackendConfig& config);

}  // namespace jw
