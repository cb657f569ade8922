/*
 * Checks account input before a request is sent and turns the service's error codes into string
 * keys afterwards. CheckLogin and CheckNewAccount stop at the first rule that fails and return
 * nothing when all pass; both rely on MatchesEmailPattern, and neither trims or lower-cases its
 * input. The only state is the e-mail pattern, compiled once.
 */
#include "online/AccountChecks.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/BackendService.h"
#include "platform/ui/Utf8.h"

namespace jw {

namespace {

const icu::RegexPattern* EmailRegex() {
    // Compiled on the first call and kept from then on; a failed compilation is kept as null, so
    // it is not tried again.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kEmailPattern), where, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

// Only ASCII white space counts, whatever the locale, so Trimmed cannot cut into a multi-byte
// UTF-8 character.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string UnavailableKey(AccountRequest request, bool forLeaderboard) {
    // A password reset keeps its own key even for a leaderboard, while the other two requests
    // share one key there.
    if (forLeaderboard && request != AccountRequest::ResetPassword) return "leaderboardconnectionerror";
    switch (request) {
        case AccountRequest::LogIn: return "connectionerror";
        case AccountRequest::SignUp: return "signupconnectionerror";
        case AccountRequest::ResetPassword: return "resetpasswordconnectionerror";
    }
    return "connectionerror";
}

}  // namespace

bool IsServiceUnavailable(int code) {
    return code == BackendErrors::kServiceUnavailable || code == BackendErrors::kConnectionError;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast keeps bytes above 127 from reaching tolower as negative values, which
               // would be undefined behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool MatchesEmailPattern(std::string_view email) {
    const icu::RegexPattern* pattern = EmailRegex();
    // If the pattern did not compile, every address is refused.
    if (!pattern) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(email.data(), email.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    // The first check keeps a matcher that could not be created from being used; the last one
    // catches an error raised during the match.
    return U_SUCCESS(status) && matcher->matches(status) && U_SUCCESS(status);
}

std::string LowerCased(std::string_view text) {
    std::string lower;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size())).toLower().toUTF8String(lower);
    return lower;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<AccountInputError> CheckLogin(std::string_view email, std::string_view password) {
    if (email.empty() || password.empty()) return AccountInputError::EmptyFields;
    if (!MatchesEmailPattern(email)) return AccountInputError::EmailPattern;
    // Counted by Utf8Length rather than in bytes; a length of exactly 6 passes.
    if (Utf8Length(password) < kShortestPassword) return AccountInputError::PasswordLength;
    return std::nullopt;
}

std::optional<AccountInputError> CheckNewAccount(const NewAccountInput& input) {
    if (input.firstName.empty() || input.lastName.empty() || input.email.empty() || input.password.empty())
        return AccountInputError::EmptyFields;
    if (!MatchesEmailPattern(input.email)) return AccountInputError::EmailPattern;
    if (Utf8Length(input.password) < kShortestPassword) return AccountInputError::PasswordLength;
    if (input.password != input.passwordAgain) return AccountInputError::PasswordsDiffer;
    return std::nullopt;
}

AccountErrorMessage MessageForServiceError(AccountRequest request, int code, bool forLeaderboard) {
    if (IsServiceUnavailable(code)) return {true, UnavailableKey(request, forLeaderboard)};
    switch (code) {
        case BackendErrors::kAccountNotFound: return {false, "emailmissing"};
        case BackendErrors::kEmailAddressNotAvailable: return {false, "emailnotavailable"};
        case BackendErrors::kInvalidEmailOrPassword: return {false, "emailpassword"};
        default: break;
    }
    // The next two codes have a key only for a sign-up; a login with the same codes gets the empty
    // key at the end.
    if (request == AccountRequest::SignUp && code == BackendErrors::kInvalidEmailAddress)
        return {false, "emailinvalid"};
    if (request == AccountRequest::SignUp && code == BackendErrors::kDuplicateEmail)
        return {false, "emailduplicate"};
    // Any other refusal of a reset says the address is unknown; of the others, the service's own words.
    return {false, request == AccountRequest::ResetPassword ? "emailnotexist" : ""};
}

}  // namespace jw
