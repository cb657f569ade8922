#pragma once

#include <array>
#include <string>
#include <vector>

#include "online/AccountChecks.h"
#include "platform/BackendService.h"
#include "platform/Component.h"

namespace jw {

class AlertScript;
class Button;
class GameObject;
class InputField;
class Text;

// The account dialogs: a main dialog that explains the account and offers to log in or sign up, the login
// dialog, the sign-up dialog and the reset-password dialog. The input is checked before anything is sent;
// a refusal of the service is told on the dialog's message line, a service that cannot be reached in the
// connection alert. A login that follows a press of a leaderboard or the weekly button leads straight on
// to the screen the player asked for.
class CloudConnect : public Component {
  public:
    enum class CURRENT_DIALOG { MAIN_DIALOG = 0, LOGN_DIALOG = 1, SIGNUP_DIALOG = 2, RESET_DIALOG = 3 };

    CURRENT_DIALOG eDialog = CURRENT_DIALOG::MAIN_DIALOG;
    GameObject* BackgroundPanel = nullptr;
    GameObject* Dialog = nullptr;
    GameObject* LoginDialog = nullptr;
    GameObject* SignUpDialog = nullptr;
    GameObject* ResetDialog = nullptr;
    InputField* loginEmail = nullptr;
    InputField* loginPassword = nullptr;
    InputField* resetPasswordEmail = nullptr;
    // [0] e-mail, [1] first name, [2] last name, [3] password, [4] the password again.
    std::array<InputField*, 5> signUpFields{};
    // The message lines of the login, sign-up and reset dialogs.
    std::array<Text*, 3> invalidInfoText{};
    Text* textForgotPasswordUnderline = nullptr;
    Text* textMahjongDialog = nullptr;
    // The statistic of the leaderboard the player asked for; "" for the weekly tournament.
    std::string LeaderboardName = "";
    std::vector<std::string> errorMsgs;
    AlertScript* alertScriptObj = nullptr;
    std::string tooltip_Button = "Close";
    bool fromRegister = false;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;

    void ShowDialog(const std::string& leaderBoardName);
    void HideDialog();
    void ShowLoginDialog();
    void ShowSignUpDialog();
    void ShowResetDialog();
    void CloseMainDialogButton_pressed();
    void CloseLoginDialogButton_pressed();
    void CloseSignupDialogButton_pressed();
    void CloseResetDialogButton_pressed();
    void LoginToCloud();
    void CreateCloudAccount();
    void ResetPassword();
    void SendResetPassword();
    bool ValidateLogin(const std::string& email, const std::string& password);
    bool ValidateNewAccountCreation();
    void gotoSceneTournament();

    void OnLoginWithEmail(const std::string& email, const std::string& password, bool registerAccount);

  private:
    enum Line { kLoginLine = 0, kSignUpLine = 1, kResetLine = 2 };

    // The text of a string key in the player's language.
    std::string L(std::string_view key);

    void CloseAfterPause(CURRENT_DIALOG dialog);
    void ShowMessage(int line, const std::string& text);
    void HideMessage(int line);
    void HideAllMessages();
    void EmptySignUpFields();
    void ShowAlert(const std::string& key);
    // A refusal of `request`: the localized message on `line`, or the alert.
    void TellServiceError(AccountRequest request, int line, const BackendError& error);
    void RegisterEndEditHandlers();
    std::string TitleId() const;
    int LoginLine() const { return fromRegister ? kSignUpLine : kLoginLine; }

    void OnLoginSucceeded(const LoginAnswer& answer, const std::string& email, const std::string& password);
    void LookUpBoardVersions();
    void OnBoardVersions(const std::string& statistic, const std::vector<StatisticVersion>& versions,
                         bool recursive);
    void FetchChosenBoard(const std::string& statistic, bool recursive);
    void FetchBoard(int version, bool recursive);
    void OnBoardFetchFailed(const BackendError& error);
    void OnBoardVersionsFailed(const BackendError& error);
    void StartTournamentAfterLogin();
    void SendDisplayName();

    // The login of a press of the weekly button waits for the tournament's data.
    bool awaitingTournament_ = false;
    // The name of an account just registered, sent once its first login has given a session.
    std::string pendingDisplayName_;
};

}  // namespace jw
