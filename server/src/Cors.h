#pragma once

#include <set>
#include <string>

#include "server/src/HttpMessage.h"

namespace jw::server {

// Which web pages on other sites may call the interface: the browser game served from its own site. A
// browser asks first (a preflight OPTIONS) before it sends the game's headers to another site, and hands an
// answer to the page only when the answer names the page's origin. The list is empty unless the operator
// gives one, and then no page of another site reaches the server; the desktop game is no page and is not
// affected. Sessions travel in the Authorization header, never in cookies, so credentials are not allowed.
class CorsPolicy {
  public:
    CorsPolicy() = default;
    // Origins as a browser sends them, comma-separated: "https://play.example.org,http://127.0.0.1:8000"
    // (scheme, host, and the port unless it is the scheme's own). Throws std::invalid_argument for anything
    // else: a path, a default port a browser leaves out, "*" (every site) or "null" (sandboxed frames and
    // local files, which any page can make).
    static CorsPolicy FromList(const std::string& list);

    bool allows(const std::string& origin) const { return origins_.count(origin) > 0; }
    // The answer to a preflight OPTIONS, whatever its path.
    void preflight(const HttpRequest& request, HttpResponse& response) const;
    // The origin headers on every answer (errors too, so that the page can read their codes).
    void decorate(const HttpRequest& request, HttpResponse& response) const;

  private:
    std::set<std::string> origins_;
};

}  // namespace jw::server
