/*
 * Maps service error codes to the HTTP status they are sent with.
 */
#include "server/src/ErrorCodes.h"

namespace jw::server {

int HttpStatusFor(int code) {
    switch (code) {
        case kAccountNotFound: return 404;
        case kEmailAddressNotAvailable:
        case kDuplicateEmail: return 409;
        case kNotAuthenticated:
        case kExpiredAuthToken:
        case kAuthTokenRevoked:
        case kInvalidEmailOrPassword: return 401;
        case kFailedLoginRateLimit: return 429;
        case kServiceUnavailable: return 503;
        case kInternalServerError: return 500;
        // Covers kInvalidParams, kInvalidEmailAddress and kInvalidPassword, and any code without a
        // case of its own.
        default: return 400;
    }
}

}  // namespace jw::server
