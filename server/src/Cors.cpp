/*
 * Turns the operator's comma-separated origin list into a set of exact strings and answers
 * browsers from it. FromList checks and lowers each entry once, so a later lookup is a plain
 * string comparison with the Origin header. A preflight answer needs two calls: preflight names
 * the methods and headers, and decorate adds the allowed origin itself.
 */
#include "server/src/Cors.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace jw::server {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || IsDigit(c) || c == '.' || c == '-';
}
bool IsAddressCharacter(char c) {
    return (c >= 'a' && c <= 'f') || IsDigit(c) || c == ':' || c == '.';
}

// Strips spaces and tabs only. A blank text gives "", which FromList takes for no list at all or
// for an empty entry.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A browser sends an origin with its host in lower case, so the operator's spelling is lowered to match.
std::string CheckedOrigin(std::string origin) {
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto refuse = [&origin](const std::string& why) {
        return std::invalid_argument("--allow-origins: " + origin + " " + why);
    };
    if (origin == "*" || origin == "null")
        throw refuse("would let any page use the players' sessions; list the game's sites instead");
    std::string defaultPort;
    // The index of the next unread character; 8 and 7 below are the lengths of the two scheme
    // prefixes.
    size_t at = 0;
    if (origin.starts_with("https://")) {
        defaultPort = "443";
        at = 8;
    } else if (origin.starts_with("http://")) {
        defaultPort = "80";
        at = 7;
    } else {
        throw refuse("is not an http:// or https:// origin");
    }
    const size_t hostStart = at;
    if (at < origin.size() && origin[at] == '[') {
        // The increment comes first to step over the "[". For "[]" the loop stops at hostStart +
        // 1, which the next check refuses as an empty address.
        while (++at < origin.size() && IsAddressCharacter(origin[at])) {
        }
        if (at == origin.size() || origin[at] != ']' || at == hostStart + 1)
            throw refuse("has a bad address");
        ++at;
    } else {
        while (at < origin.size() && IsHostCharacter(origin[at])) ++at;
        if (at == hostStart) throw refuse("has no host");
    }
    if (at < origin.size() && origin[at] == ':') {
        const std::string port = origin.substr(at + 1);
        const bool digits =
            !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), IsDigit);
        // The limit of five digits keeps std::stoi from overflowing before the range check.
        // Refusing a leading zero also rules out port 0.
        if (!digits || port[0] == '0' || std::stoi(port) > 65535) throw refuse("has a bad port");
        if (port == defaultPort) throw refuse("names the scheme's own port, which a browser leaves out");
        at = origin.size();
    }
    if (at != origin.size()) throw refuse("holds more than scheme, host and port (a browser sends no path)");
    return origin;
}

}  // namespace

CorsPolicy CorsPolicy::FromList(const std::string& list) {
    CorsPolicy policy;
    // A blank list means no origins; without this check the loop would refuse it as an empty
    // entry.
    if (Trimmed(list).empty()) return policy;
    size_t start = 0;
    for (;;) {
        // The minimum turns "not found" into the end of the list, which marks the last entry. A
        // trailing comma, as in "a,", leaves an empty entry and throws.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = Trimmed(list.substr(start, comma - start));
        if (item.empty()) throw std::invalid_argument("--allow-origins: an empty entry in " + list);
        policy.origins_.insert(CheckedOrigin(item));
        if (comma == list.size()) return policy;
        start = comma + 1;
    }
}

// The browser's question before a request with the game's headers: which methods and headers this origin
// may send. Only the game's own; the answer may be kept for ten minutes.
void CorsPolicy::preflight(const HttpRequest& request, HttpResponse& response) const {
    // The status is the same for a refused origin; what stops the browser is the absence of the
    // allow headers.
    response.status = 204;
    if (!allows(request.header("Origin")) || !request.hasHeader("Access-Control-Request-Method")) return;
    response.setHeader("Access-Control-Allow-Methods", "GET, POST, DELETE");
    response.setHeader("Access-Control-Allow-Headers", "Authorization, Content-Type, X-Title-Id");
    response.setHeader("Access-Control-Max-Age", "600");
}

// With a list, an answer depends on the asking page's origin, so a cache must keep them apart.
void CorsPolicy::decorate(const HttpRequest& request, HttpResponse& response) const {
    if (origins_.empty()) return;
    response.setHeader("Vary", "Origin");
    // A request without the header gives "", which CheckedOrigin never lets into the set. The
    // asking origin is echoed because the header can name only one.
    const std::string origin = request.header("Origin");
    if (allows(origin)) response.setHeader("Access-Control-Allow-Origin", origin);
}

}  // namespace jw::server
