#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jw::server {

// One request as the routes see it: the target split into path and decoded query parameters, the headers,
// the whole body, and the client's address (the peer's, or the one a trusted proxy forwarded).
struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> params;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    // When its headers had arrived; the access log measures from here.
    std::chrono::steady_clock::time_point started;
    // The path segments a route's pattern left open ("*"), in order.
    std::vector<std::string> matches;

    bool hasHeader(std::string_view name) const;
    // The first header of this name (compared without regard to letter case), or "".
    std::string header(std::string_view name) const;
    bool hasParam(const std::string& name) const { return params.count(name) > 0; }
    std::string param(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;

    void setHeader(std::string name, std::string value);
    void setContent(std::string content, std::string type);
};

// Splits "a=1&b=%20x+y" into decoded pairs; the first of a repeated name is kept.
std::map<std::string, std::string> ParseQuery(std::string_view query);
// Splits a request target into its path and its decoded query parameters.
void SplitTarget(std::string_view target, HttpRequest& request);

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

// Method and path pattern to handler, tried in the order added; a HEAD request takes the GET route. A pattern
// is a path whose "*" segments take any one non-empty segment: "/v1/leaderboards/*/around-me".
class HttpRouter {
  public:
    void add(std::string method, const std::string& pattern, HttpHandler handler);
    // False when no route takes the request.
    bool route(HttpRequest& request, HttpResponse& response) const;

  private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        HttpHandler handler;
    };
    std::vector<Route> routes_;
};

}  // namespace jw::server
