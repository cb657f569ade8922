#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jw {

// What the account dialogs refuse before anything is sent, in the order of CloudConnect's errorMsgs.
enum class AccountInputError { EmptyFields = 0, EmailPattern = 1, PasswordLength = 2, PasswordsDiffer = 3 };

// The pattern an e-mail address must match once lower-cased: dot-separated word groups (or a single letter,
// or two or more word characters), "@", and either a dotted IPv4 address or a domain whose last label has
// 2 to 4 letters. `\w` takes word characters of every script.
inline constexpr const char* kEmailPattern =
    R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
    R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
    R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";

// Passwords shorter than this are refused.
inline constexpr size_t kShortestPassword = 6;

bool MatchesEmailPattern(std::string_view email);
// Lower case in every script, as the pattern is applied.
std::string LowerCased(std::string_view text);
// Without the white space at either end.
std::string Trimmed(std::string_view text);
// Equal but for the letter case of ASCII letters, as the service's names and ids are compared.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// The service could not be reached, or said it is not available: the alert tells it, not a message line.
bool IsServiceUnavailable(int code);

std::optional<AccountInputError> CheckLogin(std::string_view email, std::string_view password);

struct NewAccountInput {
    std::string email;  // lower-cased
    std::string firstName;
    std::string lastName;
    std::string password;
    std::string passwordAgain;
};
std::optional<AccountInputError> CheckNewAccount(const NewAccountInput& input);

// The three requests the dialogs send themselves.
enum class AccountRequest { LogIn, SignUp, ResetPassword };

// How a refused request is told: on the dialog's message line (a string key, or the service's own message
// when the key is empty), or, when the service could not be reached, in the connection alert with the
// message line emptied.
struct AccountErrorMessage {
    bool inAlert = false;
    std::string key;
};
// `forLeaderboard`: the dialogs were opened for a leaderboard rather than for the weekly tournament.
AccountErrorMessage MessageForServiceError(AccountRequest request, int code, bool forLeaderboard);

}  // namespace jw
