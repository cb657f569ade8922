/*
 * Breaks a request's target into path and parameters, looks up headers without regard to case, and
 * finds the handler for a path. SplitTarget has to fill the request before HttpRouter::route runs,
 * because route compares the decoded path segment by segment. What each "*" matched reaches the
 * handler through request.matches.
 */
#include "server/src/HttpMessage.h"

#include <strings.h>

namespace jw::server {
namespace {

// Returns -1 for anything but a hex digit, which Decode uses to recognize a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" is a byte, and in forms and queries "+" is a space; a broken escape stays as it was sent.
std::string Decode(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plusIsSpace) {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. Skipping both digits means the output is
            // not decoded again: "%2541" becomes "%41".
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool SameName(std::string_view a, std::string_view b) {
    // The lengths must be compared first: a string_view need not end in a zero byte, and
    // strncasecmp reads up to the given size from both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool HttpRequest::hasHeader(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return true;
    return false;
}

// The first of several headers with the same name wins. An absent header and an empty one both
// give ""; hasHeader tells them apart.
std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return "";
}

std::string HttpRequest::param(const std::string& name) const {
    auto found = params.find(name);
    return found == params.end() ? "" : found->second;
}

// Replaces an earlier value, so a name set this way appears once, in the spelling first used.
void HttpResponse::setHeader(std::string name, std::string value) {
    for (auto& [key, old] : headers)
        if (SameName(key, name)) {
            old = std::move(value);
            return;
        }
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::setContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
}

// Pairs are split before decoding, so "%26" and "%3D" stay part of a name or value. Only the first
// "=" separates: "a=b=c" gives "b=c", and a bare "a" gives "".
std::map<std::string, std::string> ParseQuery(std::string_view query) {
    std::map<std::string, std::string> params;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        std::string_view pair = query.substr(start, end - start);
        if (!pair.empty()) {
            size_t equals = pair.find('=');
            std::string name = Decode(pair.substr(0, equals), true);
            std::string value = equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true);
            // emplace does not overwrite, so "a=1&a=2" keeps 1.
            params.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return params;
}

void SplitTarget(std::string_view target, HttpRequest& request) {
    size_t question = target.find('?');
    // The path is decoded before the router splits it, so "%2F" counts as a slash there. A "+" in
    // a path stays a plus.
    request.path = Decode(target.substr(0, question), false);
    if (question != std::string_view::npos) request.params = ParseQuery(target.substr(question + 1));
}

namespace {

// The leading slash yields an empty first segment: "/v1/login" gives "", "v1" and "login". A
// trailing slash adds an empty last one, so "/health/" does not match "/health".
std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = std::min(path.find('/', start), path.size());
        segments.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

}  // namespace

void HttpRouter::add(std::string method, const std::string& pattern, HttpHandler handler) {
    routes_.push_back({std::move(method), Segments(pattern), std::move(handler)});
}

bool HttpRouter::route(HttpRequest& request, HttpResponse& response) const {
    const std::vector<std::string> segments = Segments(request.path);
    for (const Route& route : routes_) {
        // HEAD is GET without the body (which the server leaves out).
        bool method = route.method == request.method || (request.method == "HEAD" && route.method == "GET");
        // Equal counts are required, so a "*" never spans a slash and the indexing below stays in
        // range.
        if (!method || route.segments.size() != segments.size()) continue;
        std::vector<std::string> matches;
        bool matched = true;
        for (size_t i = 0; i < segments.size() && matched; ++i) {
            // An empty segment fails here and then differs from "*" in the comparison below, so
            // "/v1/leaderboards/" finds no route.
            if (route.segments[i] == "*" && !segments[i].empty()) {
                matches.push_back(segments[i]);
            } else {
                matched = route.segments[i] == segments[i];
            }
        }
        if (!matched) continue;
        // Set only once the whole pattern fits, so a partly matching route leaves nothing behind
        // for a later one.
        request.matches = std::move(matches);
        route.handler(request, response);
        return true;
    }
    return false;
}

}  // namespace jw::server
