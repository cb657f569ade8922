/*
 * Turns HTTP requests into Service calls, and their results or exceptions into JSON answers, and
 * serves the HTML password reset page. A JSON route passes through Serve, which runs the operation
 * and maps exceptions to error codes; Authenticated adds a session check inside the same Serve.
 * The reset page has handlers of its own that answer in HTML. ConfigureServer sets the limits,
 * while InstallApi registers routes and hooks; its pre-routing hook and logger share a
 * thread-local start time. Service and AccessLog are captured by reference, so both must outlive
 * request handling.
 */
#include "server/src/HttpApi.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "server/src/Service.h"

namespace jw::server {
namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// Set when routing starts; the access log, written on the same thread, measures from it.
thread_local SteadyClock::time_point requestStart;

// Strings taken from a request may hold invalid UTF-8, on which dump throws by default. The
// replace handler writes U+FFFD instead, so an answer or a log line does not fail on it.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(Dump(body), "application/json; charset=utf-8");
}

// The code picks the status through HttpStatusFor; report joins method, path and message, as in
// "POST /v1/login: internal server error".
void AnswerError(httplib::Response& response, const httplib::Request& request, int code,
                 const std::string& message) {
    Answer(response, HttpStatusFor(code),
           {{"code", code},
            {"message", message},
            {"report", request.method + " " + request.path + ": " + message}});
}

// Runs one operation and turns every way it can end into an answer.
template <typename Operation>
void Serve(const httplib::Request& request, httplib::Response& response, Operation&& operation) {
    // operation() finishes before Answer touches the response, so a throw leaves nothing half
    // written. The order of the handlers matters: std::exception is a base of the others and would
    // swallow them if it came first. The text of a ServiceError reaches the client as it stands;
    // for the last two handlers the cause goes to stderr and the client gets a fixed sentence.
    try {
        Answer(response, 200, operation());
    } catch (const ServiceError& error) {
        AnswerError(response, request, error.code, error.what());
    } catch (const json::exception&) {
        AnswerError(response, request, kInvalidParams, "the request body is not valid JSON");
    } catch (const DatabaseUnavailable& error) {
        std::cerr << "database unavailable: " << error.what() << std::endl;
        AnswerError(response, request, kServiceUnavailable, "the service is unavailable; try again later");
    } catch (const std::exception& error) {
        std::cerr << "internal error in " << request.method << " " << request.path << ": " << error.what()
                  << std::endl;
        AnswerError(response, request, kInternalServerError, "internal server error");
    }
}

// Throws on a malformed or empty body, so call it inside Serve, which answers that with
// kInvalidParams.
json Body(const httplib::Request& request) {
    return json::parse(request.body);
}

std::int64_t IntegerParameter(const httplib::Request& request, const char* name, std::int64_t fallback) {
    if (!request.has_param(name)) return fallback;
    std::string text = request.get_param_value(name);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the comparison of end is what
    // rejects "12x". Empty text, a leading "+" and values beyond 64 bits are reported through
    // error. A minus sign is accepted, so negative numbers reach the operation.
    if (error != std::errc() || end != text.data() + text.size())
        throw ServiceError(kInvalidParams, std::string("not a whole number: ") + name);
    return value;
}

std::optional<std::int64_t> OptionalInteger(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) return std::nullopt;
    // The fallback of 0 is never used, because the parameter is known to be present; absence stays
    // distinct from an explicit 0.
    return IntegerParameter(request, name, 0);
}

std::vector<std::string> KeysParameter(const httplib::Request& request) {
    std::vector<std::string> keys;
    std::string text = request.get_param_value("keys");
    size_t start = 0;
    // Empty items are skipped: for "a,,b" (size 4) start goes 0, 2, 3, 5 and the keys are "a" and
    // "b". Stepping one past the end of the text is what ends the loop. An absent or empty
    // parameter gives no keys.
    while (start <= text.size() && !text.empty()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) keys.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

std::string IsoNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // strftime has no field for fractions, so the milliseconds are added apart, as the remainder
    // within the second: 1700000000042 ms gives 042.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMs[48];
    std::snprintf(withMs, sizeof withMs, "%s.%03lldZ", text, static_cast<long long>(ms));
    return withMs;
}

// A handler that needs a session: the player id comes from the authorization header.
template <typename Operation>
httplib::Server::Handler Authenticated(Service& service, Operation operation) {
    return [&service, operation](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response, [&] {
            // Runs inside Serve, so a ServiceError thrown by authenticate becomes a normal error
            // answer and operation is not reached. A missing header arrives as an empty string.
            std::string playerId = service.authenticate(request.get_header_value("Authorization"));
            return operation(request, playerId);
        });
    };
}

// Accepts exactly 64 characters of 0-9 and a-f; upper-case digits are refused. ResetForm relies on
// this check, because it puts the token into HTML unescaped.
bool IsRecoveryToken(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// content goes into the page unescaped, so callers must pass finished markup. The page address can
// carry a recovery token: no-referrer keeps it out of the Referer header, and no-store keeps the
// page, with the token in its form, out of caches. The content policy blocks scripts and outside
// resources, allows the inline style and lets the form post only to this server.
void AnswerPage(httplib::Response& response, int status, const std::string& content) {
    response.status = status;
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Frame-Options", "DENY");
    response.set_content(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>Jadewell password</title><style>body{font-family:sans-serif;"
        "max-width:26em;margin:3em auto;padding:0 1em}input{display:block;width:100%;margin:.4em 0 1em;"
        "padding:.4em}</style></head><body><h1>Jadewell</h1>" +
            content + "</body></html>",
        "text/html; charset=utf-8");
}

// The token has been checked to be 64 hex digits, so it can stand in the page as it is.
std::string ResetForm(const std::string& token, const std::string& note) {
    return "<p>" + note +
           "</p><form method=\"post\" action=\"/reset\"><input type=\"hidden\" name=\"token\" value=\"" +
           token +
           "\"><label>New password<input type=\"password\" name=\"password\" minlength=\"6\" required "
           "autocomplete=\"new-password\"></label><label>The same again<input type=\"password\" "
           "name=\"confirm\" minlength=\"6\" required autocomplete=\"new-password\"></label><button>Set the "
           "password</button></form>";
}

const char* kLinkGone = "<p>This link has expired or was used already. Ask the game for a new one.</p>";

void InstallResetPage(httplib::Server& server, Service& service) {
    server.Get("/reset", [&service](const httplib::Request& request, httplib::Response& response) {
        std::string token = request.get_param_value("token");
        try {
            if (IsRecoveryToken(token) && service.recoveryLinkValid(token))
                return AnswerPage(response, 200,
                                  ResetForm(token, "Choose a new password of at least 6 characters."));
            AnswerPage(response, 400, kLinkGone);
        } catch (const std::exception&) {
            AnswerPage(response, 503, "<p>The service is unavailable. Try again later.</p>");
        }
    });
    // The token comes back through the hidden field, which the library reads as a parameter. It is
    // checked again here, since a client can post without having loaded the form.
    server.Post("/reset", [&service](const httplib::Request& request, httplib::Response& response) {
        std::string token = request.get_param_value("token");
        std::string password = request.get_param_value("password");
        if (!IsRecoveryToken(token)) return AnswerPage(response, 400, kLinkGone);
        // Compared before the service is called, so a typing slip changes nothing and the form
        // comes back with the same token.
        if (password != request.get_param_value("confirm"))
            return AnswerPage(response, 400,
                              ResetForm(token, "The two passwords differ. Please type them again."));
        try {
            service.resetPassword(token, password);
            AnswerPage(response, 200, "<p>Your new password is set. Log in with it in the game.</p>");
        } catch (const ServiceError& error) {
            // Only a refused password brings the form back; a ServiceError with another code ends
            // on the expired-link page.
            if (error.code == kInvalidPassword)
                return AnswerPage(response, 400, ResetForm(token, "A password needs 6 to 512 characters."));
            AnswerPage(response, 400, kLinkGone);
        } catch (const std::exception&) {
            AnswerPage(response, 503, "<p>The service is unavailable. Try again later.</p>");
        }
    });
}

}  // namespace

void AccessLog::write(const std::string& line) {
    // Worker threads share the log; the lock spans both writes so that a line and its line break
    // stay together. The flush hands each line to the system at once, so it does not wait in the
    // buffer.
    std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void ConfigureServer(httplib::Server& server, const HttpLimits& limits) {
    int workers = limits.workers;
    // The library calls this factory when it starts listening and deletes the pool itself.
    // Capturing the number avoids a reference to limits, which may be gone by then.
    server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    server.set_payload_max_length(limits.maxBodyBytes);
    server.set_read_timeout(limits.readTimeoutSeconds, 0);
    server.set_write_timeout(limits.writeTimeoutSeconds, 0);
    // At most 100 requests per connection and 5 seconds of idle waiting, because an open
    // connection occupies a worker thread all that time.
    server.set_keep_alive_max_count(100);
    server.set_keep_alive_timeout(5);
    // Answers are small and go out in more than one write; without this, delayed acknowledgements add
    // tens of milliseconds to each.
    server.set_tcp_nodelay(true);
}

void InstallApi(httplib::Server& server, Service& service, AccessLog& log) {
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = SteadyClock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Answers the library makes itself (no route, body over the limit, a request it cannot read) get the
    // same error body as ours; ours already have one.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& request, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            int status = response.status;
            std::string message = status == 413   ? "the request body is too large"
                                  : status == 404 ? "no such operation"
                                                  : "the request cannot be read";
            AnswerError(response, request, kInvalidParams, message);
            // AnswerError has just set 400 from kInvalidParams; this puts back the library's own
            // status, such as 404 or 413.
            response.status = status;
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_logger([&log](const httplib::Request& request, const httplib::Response& response) {
        double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - requestStart).count();
        // The start time is still at its zero value when routing never began, for instance for a
        // request that could not be read. It is reset after use so that the next request on this
        // thread cannot inherit an old start.
        if (requestStart == SteadyClock::time_point()) ms = 0;
        requestStart = SteadyClock::time_point();
        // The duration is cut to two decimals: 12.3456 ms becomes 1234 and then 12.34.
        log.write(Dump({{"time", IsoNow()},
                        {"remote", request.remote_addr},
                        {"method", request.method},
                        {"path", request.path},
                        {"status", response.status},
                        {"bytes_in", request.body.size()},
                        {"bytes_out", response.body.size()},
                        {"ms", static_cast<double>(static_cast<std::int64_t>(ms * 100)) / 100}}));
    });

    // Health, register, login and recovery need no session; the /v1 routes after them go through
    // Authenticated.
    server.Get("/health", [&service](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response, [&] { return service.health(); });
    });
    server.Post("/v1/register", [&service](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response, [&] { return service.registerPlayer(Body(request)); });
    });
    server.Post("/v1/login", [&service](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response, [&] { return service.login(Body(request), request.remote_addr); });
    });
    server.Post("/v1/recovery", [&service](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response, [&] { return service.sendRecoveryMail(Body(request)); });
    });
    server.Post("/v1/display-name", Authenticated(service, [&service](const httplib::Request& request,
                                                                      const std::string& player) {
                    return service.setDisplayName(player, Body(request));
                }));
    // The group captures one path segment, read back as matches[1]. A pattern must match the whole
    // path, so the two leaderboard routes below cannot take each other's requests.
    server.Get(R"(/v1/statistics/([^/]+)/versions)",
               Authenticated(service, [&service](const httplib::Request& request, const std::string&) {
                   return service.statisticVersions(request.matches[1]);
               }));
    server.Post("/v1/statistics", Authenticated(service, [&service](const httplib::Request& request,
                                                                    const std::string& player) {
                    return service.updateStatistics(player, Body(request));
                }));
    server.Get(R"(/v1/leaderboards/([^/]+)/around-me)",
               Authenticated(service, [&service](const httplib::Request& request, const std::string& player) {
                   return service.leaderboardAroundPlayer(player, request.matches[1],
                                                          OptionalInteger(request, "version"),
                                                          IntegerParameter(request, "max", 10));
               }));
    server.Get(R"(/v1/leaderboards/([^/]+))",
               Authenticated(service, [&service](const httplib::Request& request, const std::string&) {
                   return service.leaderboard(request.matches[1], OptionalInteger(request, "version"),
                                              IntegerParameter(request, "start", 0),
                                              IntegerParameter(request, "max", 20));
               }));
    server.Get("/v1/title-data",
               Authenticated(service, [&service](const httplib::Request& request, const std::string&) {
                   return service.titleData(KeysParameter(request));
               }));
    server.Get("/v1/user-data",
               Authenticated(service, [&service](const httplib::Request& request, const std::string& player) {
                   std::optional<std::string> ofPlayer;
                   // ofPlayer stays empty when the parameter is absent, which differs from one
                   // given as an empty string; player remains the caller.
                   if (request.has_param("player_id")) ofPlayer = request.get_param_value("player_id");
                   return service.userData(player, KeysParameter(request), ofPlayer);
               }));
    server.Post("/v1/user-data", Authenticated(service, [&service](const httplib::Request& request,
                                                                   const std::string& player) {
                    return service.updateUserData(player, Body(request));
                }));
    server.Delete("/v1/account",
                  Authenticated(service, [&service](const httplib::Request&, const std::string& player) {
                      return service.deleteAccount(player);
                  }));
    InstallResetPage(server, service);
}

}  // namespace jw::server
