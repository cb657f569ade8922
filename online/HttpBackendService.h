#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/BackendService.h"

namespace jw {

struct HttpBackendConfig {
    // The server's address, such as "https://play.example.org" or "http://127.0.0.1:8080".
    std::string address;
    std::chrono::milliseconds connectTimeout{5000};
    // The longest a request may take from start to its last byte; a server that hangs ends here.
    std::chrono::milliseconds requestTimeout{15000};
    // Certificates to trust instead of the system's (a test server's own); the server's name is checked
    // either way.
    std::string caFile;
    std::function<BackendClock::time_point()> clock = [] { return BackendClock::now(); };
};

// The client of our own server (server/README.md) over HTTP or HTTPS: through libcurl on one worker thread on
// the desktop, through the browser's own requests in the web build (online/HttpTransport.h). The answers wait
// until the main thread calls DeliverAnswers. A transfer that cannot connect or runs past its time limit ends
// as kConnectionError; an answer that cannot be read ends as an error of its own request, never as a crash.
std::unique_ptr<BackendService> MakeHttpBackendService(HttpBackendConfig config);

// Whether the account's password may be sent to this address: HTTPS anywhere, plain HTTP only to this
// machine (a server behind a local TLS proxy, the tests).
bool MayCarryPasswords(const std::string& address);

// The service client for a server address: offline when it is empty or may not carry passwords.
std::unique_ptr<BackendService> MakeBackendService(const std::string& address);

}  // namespace jw
