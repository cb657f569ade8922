/*
 * Maps HTTP requests onto the service's operations and turns the results into JSON answers, or
 * into HTML pages for the password reset. MakeApi builds the route table once and returns a
 * function that passes each request through AnswerRequest and then logs it. Open and Authenticated
 * wrap an operation in Serve, where exceptions become error codes; the reset pages bypass Serve
 * and catch their own. The handlers keep the service and the log by reference, so both must
 * outlive the returned application, while the origin policy is copied.
 */
#include "server/src/HttpApi.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "server/src/Cors.h"
#include "server/src/Service.h"
#include "server/src/TrustedProxies.h"

namespace jw::server {
namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// Replaces invalid UTF-8 instead of throwing. Paths hold percent-decoded bytes from the client and
// end up in error reports and log lines, so "%FF" in an address would otherwise throw while an
// error is being answered. The indent of -1 keeps the output on one line, as the access log needs.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Answer(HttpResponse& response, int status, const json& body) {
    response.status = status;
    response.setContent(Dump(body), "application/json; charset=utf-8");
}

// The HTTP status follows from the code, so a caller that wants another status must overwrite
// response.status after this call. The report names the path without its query.
void AnswerError(HttpResponse& response, const HttpRequest& request, int code, const std::string& message) {
    Answer(response, HttpStatusFor(code),
           {{"code", code},
            {"message", message},
            {"report", request.method + " " + request.path + ": " + message}});
}

// Runs one operation and turns every way it can end into an answer.
template <typename Operation>
void Serve(const HttpRequest& request, HttpResponse& response, Operation&& operation) {
    // The response is untouched until the operation has returned its value. The handlers for
    // particular types must stand before std::exception, their common base, or they would never be
    // reached.
    try {
        Answer(response, 200, operation());
    } catch (const ServiceError& error) {
        AnswerError(response, request, error.code, error.what());
    } catch (const json::exception&) {
        // Besides parse errors this catches the library's type and missing-key errors, thrown when
        // an operation reads a field that is absent or of the wrong kind.
        AnswerError(response, request, kInvalidParams, "the request body is not valid JSON");
    } catch (const DatabaseUnavailable& error) {
        std::cerr << "database unavailable: " << error.what() << std::endl;
        AnswerError(response, request, kServiceUnavailable, "the service is unavailable; try again later");
    } catch (const std::exception& error) {
        // The details go to the error stream only; the client gets a fixed text.
        std::cerr << "internal error in " << request.method << " " << request.path << ": " << error.what()
                  << std::endl;
        AnswerError(response, request, kInternalServerError, "internal server error");
    }
}

// Throws on an empty or malformed body, so it has to be called inside Serve, which turns that into
// kInvalidParams.
json Body(const HttpRequest& request) {
    return json::parse(request.body);
}

std::int64_t IntegerParameter(const HttpRequest& request, const char* name, std::int64_t fallback) {
    if (!request.hasParam(name)) return fallback;
    std::string text = request.param(name);
    std::int64_t value = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error. "12x"
    // parses as 12 but stops before the x, so comparing the end refuses it. A parameter that is
    // present but empty is an error too, not the fallback.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ServiceError(kInvalidParams, std::string("not a whole number: ") + name);
    return value;
}

std::optional<std::int64_t> OptionalInteger(const HttpRequest& request, const char* name) {
    if (!request.hasParam(name)) return std::nullopt;
    // The fallback of 0 is never used, since the parameter is known to be present. An absent one
    // thus stays distinct from an explicit 0.
    return IntegerParameter(request, name, 0);
}

std::vector<std::string> KeysParameter(const HttpRequest& request) {
    std::vector<std::string> keys;
    std::string text = request.param("keys");
    size_t start = 0;
    // Empty pieces are skipped and duplicates kept: "a,,b" gives a and b. After the last piece
    // start is size + 1, which ends the loop. A missing parameter gives an empty list.
    while (start <= text.size() && !text.empty()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) keys.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

std::string IsoNow() {
    // Seconds and milliseconds come from one reading of the clock, so they belong together:
    // 1234567 ms after the epoch gives 1970-01-01T00:20:34.567Z.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills the caller's own struct; plain gmtime shares one buffer between threads.
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMs[48];
    std::snprintf(withMs, sizeof withMs, "%s.%03lldZ", text, static_cast<long long>(ms));
    return withMs;
}

// A handler that needs a session: the player id comes from the authorization header.
template <typename Operation>
HttpHandler Authenticated(Service& service, Operation operation) {
    return [&service, operation](const HttpRequest& request, HttpResponse& response) {
        Serve(request, response, [&] {
            // This runs inside Serve, so an exception from it becomes an error answer and the
            // operation is not reached.
            std::string playerId = service.authenticate(request.header("Authorization"));
            return operation(request, playerId);
        });
    };
}

// Accepts exactly 64 lower-case hex digits. This keeps quotes and angle brackets out of the page
// ResetForm builds, and saves asking the service about a malformed token.
bool IsRecoveryToken(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The content goes into the page unescaped, so callers may pass only fixed text and checked
// tokens.
void AnswerPage(HttpResponse& response, int status, const std::string& content) {
    response.status = status;
    // With 'none' as the default no script, image or frame loads. The two exceptions are what the
    // page needs: its inline style block and a form that posts back to this site.
    response.setHeader("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    // The reset page's address carries the token in its query; without this header a browser could
    // pass it on as the referrer.
    response.setHeader("Referrer-Policy", "no-referrer");
    response.setHeader("Cache-Control", "no-store");
    response.setHeader("X-Frame-Options", "DENY");
    response.setContent(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>Jadewell password</title><style>body{font-family:sans-serif;"
        "max-width:26em;margin:3em auto;padding:0 1em}input{display:block;width:100%;margin:.4em 0 1em;"
        "padding:.4em}</style></head><body><h1>Jadewell</h1>" +
            content + "</body></html>",
        "text/html; charset=utf-8");
}

// The token has been checked to be 64 hex digits, so it can stand in the page as it is.
std::string ResetForm(const std::string& token, const std::string& note) {
    // The hidden field carries the token into the posted body, so the form's action needs no
    // query. The minlength attribute is only the browser's check; the service still judges the
    // password.
    return "<p>" + note +
           "</p><form method=\"post\" action=\"/reset\"><input type=\"hidden\" name=\"token\" value=\"" +
           token +
           "\"><label>New password<input type=\"password\" name=\"password\" minlength=\"6\" required "
           "autocomplete=\"new-password\"></label><label>The same again<input type=\"password\" "
           "name=\"confirm\" minlength=\"6\" required autocomplete=\"new-password\"></label><button>Set the "
           "password</button></form>";
}

// One text serves malformed tokens, tokens the service does not accept and most service errors on
// the reset, so the page does not tell them apart.
const char* kLinkGone = "<p>This link has expired or was used already. Ask the game for a new one.</p>";

using Form = std::map<std::string, std::string>;

// The page's form comes as its body (the page posts it); its password never travels in the address.
Form FormFields(const HttpRequest& request) {
    // A posted form has the syntax of a query string, so the same parser serves; of a repeated
    // field the first value counts.
    return ParseQuery(request.body);
}

std::string FormField(const Form& form, const std::string& name) {
    auto found = form.find(name);
    return found == form.end() ? "" : found->second;
}

void AddResetPage(HttpRouter& router, Service& service) {
    router.add("GET", "/reset", [&service](const HttpRequest& request, HttpResponse& response) {
        std::string token = request.param("token");
        try {
            // The format check comes first, so a malformed token never reaches the service. A
            // valid one only brings up the form; the password is set by the POST below.
            if (IsRecoveryToken(token) && service.recoveryLinkValid(token))
                return AnswerPage(response, 200,
                                  ResetForm(token, "Choose a new password of at least 6 characters."));
            AnswerPage(response, 400, kLinkGone);
        } catch (const std::exception&) {
            AnswerPage(response, 503, "<p>The service is unavailable. Try again later.</p>");
        }
    });
    router.add("POST", "/reset", [&service](const HttpRequest& request, HttpResponse& response) {
        Form form = FormFields(request);
        std::string token = FormField(form, "token");
        std::string password = FormField(form, "password");
        if (!IsRecoveryToken(token)) return AnswerPage(response, 400, kLinkGone);
        // Two missing fields are both "" and pass this comparison, so an empty password is left
        // for resetPassword to judge.
        if (password != FormField(form, "confirm"))
            return AnswerPage(response, 400,
                              ResetForm(token, "The two passwords differ. Please type them again."));
        try {
            service.resetPassword(token, password);
            AnswerPage(response, 200, "<p>Your new password is set. Log in with it in the game.</p>");
        } catch (const ServiceError& error) {
            // Only a rejected password brings the form back, with the token still in it; any other
            // service error ends at the expired-link page.
            if (error.code == kInvalidPassword)
                return AnswerPage(response, 400, ResetForm(token, "A password needs 6 to 512 characters."));
            AnswerPage(response, 400, kLinkGone);
        } catch (const std::exception&) {
            AnswerPage(response, 503, "<p>The service is unavailable. Try again later.</p>");
        }
    });
}

// For operations that need no session: the handler passes the request on without looking at the
// authorization header.
template <typename Operation>
HttpHandler Open(Operation operation) {
    return [operation](const HttpRequest& request, HttpResponse& response) {
        Serve(request, response, [&] { return operation(request); });
    };
}

HttpRouter ApiRoutes(Service& service) {
    HttpRouter router;
    router.add("GET", "/health", Open([&service](const HttpRequest&) { return service.health(); }));
    router.add("POST", "/v1/register", Open([&service](const HttpRequest& request) {
                   return service.registerPlayer(Body(request), LimitedAddress(request.remoteAddress));
               }));
    router.add("POST", "/v1/login", Open([&service](const HttpRequest& request) {
                   return service.login(Body(request), LimitedAddress(request.remoteAddress));
               }));
    router.add("POST", "/v1/logout", [&service](const HttpRequest& request, HttpResponse& response) {
        // The raw header goes to the service, without the authenticate call that Authenticated
        // would make first.
        Serve(request, response, [&] { return service.logout(request.header("Authorization")); });
    });
    router.add("POST", "/v1/recovery", Open([&service](const HttpRequest& request) {
                   return service.sendRecoveryMail(Body(request), LimitedAddress(request.remoteAddress));
               }));
    router.add("POST", "/v1/display-name",
               Authenticated(service, [&service](const HttpRequest& request, const std::string& player) {
                   return service.setDisplayName(player, Body(request));
               }));
    router.add("GET", "/v1/statistics/*/versions",
               Authenticated(service, [&service](const HttpRequest& request, const std::string&) {
                   // The index is valid because the pattern has one "*", and a match stores one
                   // entry for each.
                   return service.statisticVersions(request.matches[0]);
               }));
    router.add("POST", "/v1/statistics",
               Authenticated(service, [&service](const HttpRequest& request, const std::string& player) {
                   return service.updateStatistics(player, Body(request));
               }));
    router.add("GET", "/v1/leaderboards/*/around-me",
               Authenticated(service, [&service](const HttpRequest& request, const std::string& player) {
                   // An absent version is passed on as no value rather than as a number, so the
                   // service can tell the two apart.
                   return service.leaderboardAroundPlayer(player, request.matches[0],
                                                          OptionalInteger(request, "version"),
                                                          IntegerParameter(request, "max", 10));
               }));
    router.add("GET", "/v1/leaderboards/*",
               Authenticated(service, [&service](const HttpRequest& request, const std::string&) {
                   return service.leaderboard(request.matches[0], OptionalInteger(request, "version"),
                                              IntegerParameter(request, "start", 0),
                                              IntegerParameter(request, "max", 20));
               }));
    router.add("GET", "/v1/title-data",
               Authenticated(service, [&service](const HttpRequest& request, const std::string&) {
                   return service.titleData(KeysParameter(request));
               }));
    router.add("GET", "/v1/user-data",
               Authenticated(service, [&service](const HttpRequest& request, const std::string& player) {
                   // Stays empty unless the request names a player. The asking player's id is
                   // passed in either case, so the service knows both who asks and whose data is
                   // meant.
                   std::optional<std::string> ofPlayer;
                   if (request.hasParam("player_id")) ofPlayer = request.param("player_id");
                   return service.userData(player, KeysParameter(request), ofPlayer);
               }));
    router.add("POST", "/v1/user-data",
               Authenticated(service, [&service](const HttpRequest& request, const std::string& player) {
                   return service.updateUserData(player, Body(request),
                                                 LimitedAddress(request.remoteAddress));
               }));
    router.add("DELETE", "/v1/account",
               Authenticated(service, [&service](const HttpRequest&, const std::string& player) {
                   return service.deleteAccount(player);
               }));
    AddResetPage(router, service);
    return router;
}

std::string RefusalMessage(int status) {
    switch (status) {
        case 413: return "the request body is too large";
        case 431: return "the request headers are too large or too many";
        default: return "the request cannot be read";
    }
}

// Everything but the access log: refusals, the password rule, the browser's preflight, the routes.
void AnswerRequest(const HttpRouter& router, const CorsPolicy& cors, HttpRequest& request, int refusedStatus,
                   HttpResponse& response) {
    // The order matters. A request refused before it got here is not examined further, and the
    // password rule comes before routing so that no operation runs on such a request. It looks at
    // query parameters only; a form's password in the body does not trip it.
    if (refusedStatus != 0) {
        AnswerError(response, request, kInvalidParams, RefusalMessage(refusedStatus));
        // AnswerError has just set the status belonging to the code; the one given by the caller
        // replaces it.
        response.status = refusedStatus;
    } else if (request.hasParam("password")) {
        // An address ends up in proxies' and browsers' histories and logs.
        AnswerError(response, request, kInvalidParams, "a password belongs in the request body");
    } else if (request.method == "OPTIONS") {
        // Any OPTIONS request is taken as a preflight, before the router could report its path as
        // unknown.
        cors.preflight(request, response);
    } else if (!router.route(request, response)) {
        AnswerError(response, request, kInvalidParams, "no such operation");
        // A known path with the wrong method ends here too, since the router reports only whether
        // a route matched.
        response.status = 404;
    }
    cors.decorate(request, response);
}

}  // namespace

// Throws when the file cannot be opened at the start. Every constructed log therefore has a
// stream, which write relies on without checking.
AccessLog::AccessLog(std::string file) : file_(std::move(file)) {
    reopen();
}

AccessLog::~AccessLog() {
    // Closes only a file opened here; the standard streams belong to the whole process.
    if (out_ && out_ != stdout && out_ != stderr) std::fclose(out_);
}

void AccessLog::reopen() {
    // The lock shared with write keeps a thread from writing to a stream that is being closed
    // here.
    std::lock_guard lock(mutex_);
    if (file_ == "-") {
        out_ = stdout;
        return;
    }
    if (file_.empty()) {
        out_ = stderr;
        return;
    }
    // Append mode keeps the lines already in the file. The new stream is opened before the old one
    // is closed, so a failure leaves the old one in use.
    std::FILE* opened = std::fopen(file_.c_str(), "a");
    if (!opened) {
        // The old file keeps the lines rather than losing them.
        if (out_) return;
        throw std::runtime_error("cannot open the access log " + file_);
    }
    if (out_) std::fclose(out_);
    out_ = opened;
}

void AccessLog::write(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Line and newline are written under one lock, so lines of different threads do not mix. The
    // flush hands each line to the system at once instead of leaving it in the buffer.
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

HttpApplication MakeApi(Service& service, AccessLog& log, const CorsPolicy& cors) {
    // Copies of the returned function share this one table, which is not changed after it is
    // built.
    auto router = std::make_shared<HttpRouter>(ApiRoutes(service));
    return [router, &log, cors](HttpRequest& request, int refusedStatus) {
        HttpResponse response;
        AnswerRequest(*router, cors, request, refusedStatus, response);
        // Counted from the request's own start time, not from the entry into this function.
        double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - request.started).count();
        // The library sorts object keys, so a line begins with bytes_in, not time. The duration is
        // cut, not rounded, to two decimals: 12.3456 becomes 1234 and then 12.34.
        log.write(Dump({{"time", IsoNow()},
                        {"remote", request.remoteAddress},
                        {"method", request.method},
                        {"path", request.path},
                        {"status", response.status},
                        {"bytes_in", request.body.size()},
                        {"bytes_out", response.body.size()},
                        {"ms", static_cast<double>(static_cast<std::int64_t>(ms * 100)) / 100}}));
        return response;
    };
}

}  // namespace jw::server
