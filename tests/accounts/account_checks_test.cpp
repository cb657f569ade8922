/*
 * Checks the account dialogs' input rules and error texts as plain function calls, with no engine,
 * screen or server. Most tests walk a table whose rows pair an input with the expected outcome, so
 * a new rule usually means a new row. The tests share no state and can run in any order. Rows use
 * EXPECT, so one failing row does not hide the ones after it.
 */
#include <gtest/gtest.h>

#include "online/AccountChecks.h"
#include "platform/BackendService.h"

namespace jw {
namespace {

TEST(EmailPattern, AcceptsAndRefusesAddresses) {
    struct Case {
        const char* email;
        bool matches;
    } cases[] = {
        {"ann@example.org", true},
        {"ann.lee.smith@mail.example.co", true},
        {"a@example.info", true},          // one letter before "@"
        {"ab_9-x@sub.example.com", true},  // word characters and hyphens
        {"ann@192.168.0.17", true},        // a dotted IPv4 address
        {"jürgen@example.de", true},       // word characters of any script
        {"ann@example.c", false},          // the last label needs 2 to 4 letters
        {"ann@example.museum", false},
        {"ann@example", false},
        {"1@example.org", false},  // a single character before "@" must be a letter
        {"ann@@example.org", false},
        {"ann lee@example.org", false},
        {"Ann@Example.org", true},  // checked lower-cased; the pattern itself allows capitals
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesEmailPattern(c.email), c.matches) << c.email;
}

// A row that breaks several rules shows which one is reported first. "ann@example" with "12" fails
// both the pattern and the length, and the pattern wins.
TEST(AccountInput, LoginChecksInOrder) {
    struct Case {
        const char* email;
        const char* password;
        std::optional<AccountInputError> error;
    } cases[] = {
        {"", "secret1", AccountInputError::EmptyFields},
        {"ann@example.org", "", AccountInputError::EmptyFields},
        {"ann@example", "12", AccountInputError::EmailPattern},  // the address is checked before the length
        {"ann@example.org", "12345", AccountInputError::PasswordLength},
        {"ann@example.org", "ärger", AccountInputError::PasswordLength},  // five characters, six bytes
        {"ann@example.org", "123456", std::nullopt},
    };
    // An empty optional means the input is accepted; it equals only another empty optional, so an
    // unexpected error fails the last row.
    for (const Case& c : cases)
        EXPECT_EQ(CheckLogin(c.email, c.password), c.error) << c.email << " " << c.password;
}

TEST(AccountInput, NewAccountChecksInOrder) {
    // The members are filled by position: address, first name, last name, password, repeated
    // password. This input passes first, so the errors below come from what each row changes in
    // it.
    const NewAccountInput good{"ann@example.org", "Ann", "Lee", "secret1", "secret1"};
    EXPECT_EQ(CheckNewAccount(good), std::nullopt);
    struct Case {
        const char* what;
        NewAccountInput input;
        AccountInputError error;
    } cases[] = {
        {"no first name",
         {"ann@example.org", "", "Lee", "secret1", "secret1"},
         AccountInputError::EmptyFields},
        {"no last name",
         {"ann@example.org", "Ann", "", "secret1", "secret1"},
         AccountInputError::EmptyFields},
        {"bad address",
         {"ann.example.org", "Ann", "Lee", "secret1", "secret1"},
         AccountInputError::EmailPattern},
        {"short password",
         {"ann@example.org", "Ann", "Lee", "12345", "12345"},
         AccountInputError::PasswordLength},
        {"differ in case",
         {"ann@example.org", "Ann", "Lee", "Secret1", "secret1"},
         AccountInputError::PasswordsDiffer},
    };
    // Each row breaks a single rule. The short password, for instance, is repeated identically, so
    // only its length can be refused.
    for (const Case& c : cases) EXPECT_EQ(CheckNewAccount(c.input), c.error) << c.what;
    // Fields are checked as typed: six spaces are a password long enough (and are sent trimmed).
    EXPECT_EQ(CheckNewAccount({"ann@example.org", "Ann", "Lee", "      ", "      "}), std::nullopt);
}

// Trimming removes spaces, tabs and line ends at the edges and keeps the case; text of spaces
// alone becomes empty. Lower-casing has to reach beyond ASCII: "Ä" is two bytes in UTF-8, which a
// plain byte-wise conversion would leave unchanged.
TEST(AccountInput, TrimsAndLowerCases) {
    EXPECT_EQ(Trimmed("  Ann@Example.ORG \t\n"), "Ann@Example.ORG");
    EXPECT_EQ(Trimmed("   "), "");
    EXPECT_EQ(LowerCased("ÄNN@Example.ORG"), "änn@example.org");
}

// The same code can lead to different texts depending on the request: an internal server error
// leaves the key empty for a sign-up but gives "emailnotexist" for a password reset.
TEST(AccountInput, ServiceErrorsBecomeMessages) {
    using R = AccountRequest;
    namespace E = BackendErrors;
    struct Case {
        R request;
        int code;
        // Changes the key for a lost connection at login or sign-up. A password reset keeps its
        // own connection text, and a sign-up refused for its address keeps "emailnotavailable",
        // even when this is true.
        bool forLeaderboard;
        // First whether the message belongs in the alert, then its text key. In these rows only
        // connection and availability failures go to the alert.
        AccountErrorMessage message;
    } cases[] = {
        {R::LogIn, E::kAccountNotFound, false, {false, "emailmissing"}},
        {R::LogIn, E::kEmailAddressNotAvailable, false, {false, "emailnotavailable"}},
        {R::LogIn, E::kInvalidEmailOrPassword, false, {false, "emailpassword"}},
        {R::LogIn, E::kDuplicateEmail, false, {false, ""}},  // the service's own words
        {R::LogIn, E::kServiceUnavailable, false, {true, "connectionerror"}},
        {R::LogIn, E::kConnectionError, true, {true, "leaderboardconnectionerror"}},
        {R::SignUp, E::kInvalidEmailAddress, false, {false, "emailinvalid"}},
        {R::SignUp, E::kDuplicateEmail, false, {false, "emailduplicate"}},
        {R::SignUp, E::kEmailAddressNotAvailable, true, {false, "emailnotavailable"}},
        {R::SignUp, E::kServiceUnavailable, false, {true, "signupconnectionerror"}},
        {R::SignUp, E::kConnectionError, true, {true, "leaderboardconnectionerror"}},
        {R::SignUp, E::kInternalServerError, false, {false, ""}},
        {R::ResetPassword, E::kAccountNotFound, false, {false, "emailmissing"}},
        {R::ResetPassword, E::kConnectionError, true, {true, "resetpasswordconnectionerror"}},
        {R::ResetPassword, E::kInternalServerError, false, {false, "emailnotexist"}},
    };
    for (const Case& c : cases) {
        AccountErrorMessage message = MessageForServiceError(c.request, c.code, c.forLeaderboard);
        EXPECT_EQ(message.inAlert, c.message.inAlert) << c.code;
        EXPECT_EQ(message.key, c.message.key) << c.code;
    }
}

}  // namespace
}  // namespace jw
