#pragma once

#include <stdexcept>
#include <string>

namespace jw::server {

// The error codes the game branches on, with the numbers its back-end contract gives them.
enum ErrorCode : int {
    kInvalidParams = 1000,
    kAccountNotFound = 1001,
    kInvalidEmailAddress = 1005,
    kEmailAddressNotAvailable = 1006,
    kInvalidPassword = 1008,
    kDuplicateEmail = 1046,
    kNotAuthenticated = 1074,
    kInternalServerError = 1110,
    kServiceUnavailable = 1123,
    kInvalidEmailOrPassword = 1142,
    kExpiredAuthToken = 1153,
    kAuthTokenRevoked = 1328,
    kFailedLoginRateLimit = 1356,
};

int HttpStatusFor(int code);

// An answer the client is meant to act on: a code from the list above and a message a player may read.
struct ServiceError : std::runtime_error {
    ServiceError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

}  // namespace jw::server
