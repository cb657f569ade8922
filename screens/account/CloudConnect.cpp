/*
 * Runs the account dialogs from typed input to the screen that follows a login. Input is checked
 * locally and sent to the backend; the callbacks then write to a message line, raise the alert or
 * start the next request. In weekly tournament mode a login loads the tournament data and Update
 * waits for them; otherwise, with a LeaderboardName, it looks up board versions and fetches rows.
 * Both paths end in gotoSceneTournament. eDialog, LeaderboardName and fromRegister carry state
 * between these steps, so they must be set before the step that reads them.
 */
#include "screens/account/CloudConnect.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "online/AccountChecks.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/LeaderboardRows.h"
#include "online/OnlineSession.h"
#include "online/StringCipher.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/account/AlertScript.h"
#include "screens/leaderboards/OnlineNavigation.h"

namespace jw {

namespace {

// The pause between a press of a close button and the closing of the dialog.
constexpr float kCloseSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.5f;
// The weekly button's list opens this long after the tournament's data have come.
constexpr float kTournamentSeconds = 1.0f;
// Counted from position 0, so a fetch asks for positions 0 to 19.
constexpr int kBoardRows = 20;

// Tab counts here but not in IsEnter: it moves on between fields, while the login password and the
// reset address are sent by an Enter key alone.
bool IsNextKey(const std::string& key) {
    return key == "Return" || key == "Keypad Enter" || key == "Tab";
}
bool IsEnter(const std::string& key) {
    return key == "Return" || key == "Keypad Enter";
}

// This helper and the field helpers below accept null, so an object that was not bound is skipped,
// and TextOf reads it as an empty string.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Empty(InputField* field) {
    if (field) field->SetText("");
}

std::string TextOf(const InputField* field) {
    return field ? field->text() : std::string();
}

void Focus(InputField* field) {
    if (field) field->ActivateInputField();
}

CloudLoginModule* LoginModule(Engine& engine) {
    return CloudModule::Of(engine).LoginMod;
}

std::string ChapterStatistic(int chapter) {
    return StatisticOf(LeaderboardType::chapter1tournament, chapter);
}

}  // namespace

std::string CloudConnect::L(std::string_view key) {
    return Localization::getLocalizedString(engine(), key);
}

void CloudConnect::Awake() {
    // The order matters: the checks pick an entry by the numeric value of AccountInputError, and
    // index 4 is the progress text shown while a request runs.
    errorMsgs = {L("emptyfields"), L("emailerror"), L("passwordlength"), L("passwordnotmatch"),
                 L("proceeding")};
    // Null on a screen without an alert; ShowAlert then logs the key instead.
    alertScriptObj = engine().FindComponent<AlertScript>();
    if (alertScriptObj) alertScriptObj->setTextAlert(L("connectionerror"));
    const std::string& language = Localization::getLanguageCode(engine());
    // rfind from position 0 is a prefix test: a longer code that starts with "zh" matches too,
    // while "jp" must match whole.
    if (textMahjongDialog && (language == "jp" || language.rfind("zh", 0) == 0))
        textMahjongDialog->bestFit = false;
}

void CloudConnect::Start() {
    tooltip_Button = L("ttbClose");
    if (textForgotPasswordUnderline) textForgotPasswordUnderline->text = L("forgotpassword");
    RegisterEndEditHandlers();
    HideAllMessages();
    EmptySignUpFields();
}

// Polls the cloud module for the data that StartTournamentAfterLogin asked for. Both flags are
// reset on completion, so a result is handled once. Valid data mark the player as logged in and
// open the list one second later; otherwise the alert is raised. HideDialog clears
// awaitingTournament_, so closing the dialog before the data have come ends the wait.
void CloudConnect::Update(float) {
    if (!awaitingTournament_) return;
    CloudModule& cloud = CloudModule::Of(engine());
    if (!cloud.ProcessCompleted()) return;
    awaitingTournament_ = false;
    cloud.SetProcessCompleted(false);
    if (cloud.IsValidData()) {
        engine().session().Get<OnlineSession>().IsCloudLogged = true;
        Invoke(kTournamentSeconds, [this] { gotoSceneTournament(); });
    } else {
        ShowAlert("connectionerror");
    }
}

// Wires the keyboard path through the forms. A listener gets the text and the key that ended the
// edit, and only the key is used: Return in sign-up field 0 focuses field 1, and so on up to field
// 4, where it submits the form.
void CloudConnect::RegisterEndEditHandlers() {
    auto onKey = [this](InputField* field, std::function<void(const std::string&)> act) {
        if (field)
            field->AddEndEditListener(
                WhileAlive([act](const std::string&, const std::string& key) { act(key); }));
    };
    onKey(loginEmail, [this](const std::string& key) {
        if (IsNextKey(key)) Focus(loginPassword);
    });
    onKey(loginPassword, [this](const std::string& key) {
        if (IsEnter(key)) LoginToCloud();
    });
    onKey(resetPasswordEmail, [this](const std::string& key) {
        if (IsEnter(key)) SendResetPassword();
    });
    // The index is captured by value because the listeners run after the loop has ended. With five
    // fields the loop stops after field 3, as field 4 has no successor to focus.
    for (size_t i = 0; i + 1 < signUpFields.size(); ++i)
        onKey(signUpFields[i], [this, i](const std::string& key) {
            if (IsNextKey(key)) Focus(signUpFields[i + 1]);
        });
    onKey(signUpFields.back(), [this](const std::string& key) {
        if (IsNextKey(key)) CreateCloudAccount();
    });
}

// The name is kept until HideDialog clears it: after the login it decides whether a board is
// fetched, and which one.
void CloudConnect::ShowDialog(const std::string& leaderBoardName) {
    LeaderboardName = leaderBoardName;
    Show(BackgroundPanel, true);
    eDialog = CURRENT_DIALOG::MAIN_DIALOG;
    Show(Dialog, true);
}

void CloudConnect::ShowLoginDialog() {
    eDialog = CURRENT_DIALOG::LOGN_DIALOG;
    HideMessage(kLoginLine);
    Show(LoginDialog, true);
    Empty(loginEmail);
    Empty(loginPassword);
    Focus(loginEmail);
    Show(Dialog, false);
}

void CloudConnect::ShowSignUpDialog() {
    HideMessage(kSignUpLine);
    eDialog = CURRENT_DIALOG::SIGNUP_DIALOG;
    Show(SignUpDialog, true);
    EmptySignUpFields();
    Focus(signUpFields[0]);
    Show(Dialog, false);
}

void CloudConnect::ShowResetDialog() {
    ShowMessage(kResetLine, L("passwordemailsent"));
    eDialog = CURRENT_DIALOG::RESET_DIALOG;
    Show(ResetDialog, true);
    Empty(resetPasswordEmail);
    Focus(resetPasswordEmail);
    Show(LoginDialog, false);
}

// Hides only the dialog that eDialog names, so eDialog must match the one on screen. The shared
// state is cleared whichever dialog it was: board name, tournament wait, messages and sign-up
// fields.
void CloudConnect::HideDialog() {
    switch (eDialog) {
        case CURRENT_DIALOG::MAIN_DIALOG: Show(Dialog, false); break;
        case CURRENT_DIALOG::LOGN_DIALOG:
            Show(LoginDialog, false);
            Empty(loginEmail);
            Empty(loginPassword);
            break;
        case CURRENT_DIALOG::SIGNUP_DIALOG: Show(SignUpDialog, false); break;
        case CURRENT_DIALOG::RESET_DIALOG:
            Show(ResetDialog, false);
            Empty(resetPasswordEmail);
            break;
    }
    LeaderboardName = "";
    awaitingTournament_ = false;
    HideAllMessages();
    EmptySignUpFields();
    Show(BackgroundPanel, false);
}

// eDialog is set at once because HideDialog reads it when the pause ends, half a second later.
void CloudConnect::CloseAfterPause(CURRENT_DIALOG dialog) {
    eDialog = dialog;
    Invoke(kCloseSeconds, [this] { HideDialog(); });
}

void CloudConnect::CloseMainDialogButton_pressed() {
    CloseAfterPause(CURRENT_DIALOG::MAIN_DIALOG);
}
void CloudConnect::CloseLoginDialogButton_pressed() {
    CloseAfterPause(CURRENT_DIALOG::LOGN_DIALOG);
}
void CloudConnect::CloseSignupDialogButton_pressed() {
    CloseAfterPause(CURRENT_DIALOG::SIGNUP_DIALOG);
}
void CloudConnect::CloseResetDialogButton_pressed() {
    CloseAfterPause(CURRENT_DIALOG::RESET_DIALOG);
}

// An empty text still leaves the line's object active, whereas HideMessage also switches the
// object off. A line without a Text is skipped.
void CloudConnect::ShowMessage(int line, const std::string& text) {
    if (Text* message = invalidInfoText[line]) {
        message->text = text;
        message->gameObject().SetActive(true);
    }
}

void CloudConnect::HideMessage(int line) {
    if (Text* message = invalidInfoText[line]) {
        message->text = "";
        message->gameObject().SetActive(false);
    }
}

void CloudConnect::HideAllMessages() {
    for (Text* message : invalidInfoText)
        if (message) message->gameObject().SetActive(false);
}

void CloudConnect::EmptySignUpFields() {
    for (InputField* field : signUpFields) Empty(field);
}

void CloudConnect::ShowAlert(const std::string& key) {
    if (!alertScriptObj) {
        DebugLog("No connection alert on this screen for: " + key);
        return;
    }
    alertScriptObj->setTextAlert(L(key));
    alertScriptObj->ShowAlert();
}

// The choice between alert and message line depends on the request, the error code and whether a
// board was asked for. Before an alert the line is emptied, which removes the progress text. A
// message without a key falls back to the service's own words.
void CloudConnect::TellServiceError(AccountRequest request, int line, const BackendError& error) {
    DebugLog("Account request failed: " + error.report);
    AccountErrorMessage message = MessageForServiceError(request, error.code, !LeaderboardName.empty());
    if (message.inAlert) {
        ShowMessage(line, "");
        ShowAlert(message.key);
        return;
    }
    ShowMessage(line, message.key.empty() ? error.message : L(message.key));
}

std::string CloudConnect::TitleId() const {
    // The login module writes the build's title id into the client when the client has none.
    return LoginModule(engine())->StoredLoginRequest().titleId;
}

bool CloudConnect::ValidateLogin(const std::string& email, const std::string& password) {
    std::optional<AccountInputError> error = CheckLogin(email, password);
    if (error) ShowMessage(kLoginLine, errorMsgs[static_cast<size_t>(*error)]);
    return !error;
}

bool CloudConnect::ValidateNewAccountCreation() {
    NewAccountInput input{LowerCased(TextOf(signUpFields[0])), TextOf(signUpFields[1]),
                          TextOf(signUpFields[2]), TextOf(signUpFields[3]), TextOf(signUpFields[4])};
    std::optional<AccountInputError> error = CheckNewAccount(input);
    if (error) ShowMessage(kSignUpLine, errorMsgs[static_cast<size_t>(*error)]);
    return !error;
}

void CloudConnect::LoginToCloud() {
    HideMessage(kLoginLine);
    const std::string email = Trimmed(TextOf(loginEmail));
    const std::string password = Trimmed(TextOf(loginPassword));
    if (!ValidateLogin(LowerCased(email), password)) return;
    ShowMessage(kLoginLine, errorMsgs[4]);
    // The address goes as typed: the service keeps the letter case it was registered with.
    OnLoginWithEmail(email, password, false);
}

// Shared by the login dialog and by the sign-up path, which logs in right after registering.
// fromRegister is set before the request because both callbacks depend on it: it selects the
// message line for an error, and on success only a typed login saves the credentials, as
// CreateCloudAccount has saved those of a new account already.
void CloudConnect::OnLoginWithEmail(const std::string& email, const std::string& password,
                                    bool registerAccount) {
    fromRegister = registerAccount;
    LoginRequest request;
    request.titleId = TitleId();
    request.email = email;
    request.password = password;
    // The tournament's user data are asked for with the login itself, so OnLoginSucceeded can read
    // them from the same answer.
    request.userDataKeys = CloudLoginModule::TournamentUserDataKeys();
    auto onLoggedIn = WhileAlive(
        [this, email, password](const LoginAnswer& answer) { OnLoginSucceeded(answer, email, password); });
    auto onError = WhileAlive(
        [this](const BackendError& error) { TellServiceError(AccountRequest::LogIn, LoginLine(), error); });
    engine().backend().LoginWithEmailAddress(std::move(request), onLoggedIn, onError);
}

void CloudConnect::OnLoginSucceeded(const LoginAnswer& answer, const std::string& email,
                                    const std::string& password) {
    if (!fromRegister) {
        engine().settings().Set(setting::Email, StringCipher::Encrypt(email));
        engine().settings().Set(setting::Password, StringCipher::Encrypt(password));
        engine().settings().Save();
    }
    // Comes before the profile check below, so the name of a new account is sent even when the
    // answer carries no profile.
    if (fromRegister) SendDisplayName();
    CloudLoginModule* module = LoginModule(engine());
    module->Cloud_Email = email;
    module->Cloud_Password = password;
    // A key missing from the answer leaves the module's value as it was; atoi gives 0 for a text
    // that does not start with a number.
    if (auto it = answer.userData.find("LastTournamentPlayed"); it != answer.userData.end())
        module->LastTournamentPlayed = std::atoi(it->second.c_str());
    if (auto it = answer.userData.find("TournamentScores"); it != answer.userData.end())
        module->TournamentScores = it->second;
    // Neither the tournament nor a board is started for an answer without a profile.
    if (!answer.profile) return;
    OnlineSession& session = engine().session().Get<OnlineSession>();
    if (answer.profile->playerId) session.CloudPlayerId = *answer.profile->playerId;
    if (answer.profile->displayName) session.CloudDisplayName = *answer.profile->displayName;
    if (engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament) {
        StartTournamentAfterLogin();
    } else if (!LeaderboardName.empty()) {
        LookUpBoardVersions();
        session.IsCloudLogged = true;
    }
}

// The service names a player only for a session of theirs, so the name of a new account follows its
// first login.
void CloudConnect::SendDisplayName() {
    // The exchange empties the stored name as it is read, so it is sent once. Success needs no
    // handler; a failure is logged, and it raises the alert only when the service is unavailable.
    engine().backend().UpdateUserTitleDisplayName(
        std::exchange(pendingDisplayName_, ""), {}, WhileAlive([this](const BackendError& error) {
            DebugLog("Display name not set: " + error.report);
            if (IsServiceUnavailable(error.code))
                ShowAlert(LeaderboardName.empty() ? "connectionerror" : "leaderboardconnectionerror");
        }));
}

void CloudConnect::StartTournamentAfterLogin() {
    // The module reads the tournament's user and title data on the fresh session, starting a new week when
    // the service has one, as after every login.
    CloudModule& cloud = CloudModule::Of(engine());
    // Both flags are cleared before the request is made and the wait begins, or Update could take
    // the completion of an earlier load for this one.
    cloud.SetProcessCompleted(false);
    cloud.SetIsValidData(false);
    awaitingTournament_ = true;
    cloud.GetUserTitleData();
}

void CloudConnect::LookUpBoardVersions() {
    // Two requests go out, one for the overall board and one for chapter 1, whose version then
    // serves for the chapter boards in general.
    for (const std::string& statistic :
         {std::string(OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT), ChapterStatistic(1)})
        engine().backend().GetPlayerStatisticVersions(
            statistic, WhileAlive([this, statistic](const std::vector<StatisticVersion>& versions) {
                OnBoardVersions(statistic, versions, true);
            }),
            WhileAlive([this](const BackendError& error) { OnBoardVersionsFailed(error); }));
}

// Keeps the version of the last entry, in the session field that its statistic name selects. If
// the last entry is the overall statistic at version 7, the overall version becomes 7 and the
// chapter version stays. An empty list sets both to 0. In weekly tournament mode the work ends
// there; otherwise the answer goes on to FetchChosenBoard.
void CloudConnect::OnBoardVersions(const std::string& statistic,
                                   const std::vector<StatisticVersion>& versions, bool recursive) {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    if (versions.empty()) {
        session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = 0;
        session.CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = 0;
    } else if (SameIgnoringCase(versions.back().statisticName,
                                OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT)) {
        session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = versions.back().version;
    } else {
        session.CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = versions.back().version;
    }
    if (engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament) return;
    FetchChosenBoard(statistic, recursive);
}

// The overall and the chapter answers race each other; only the one the chosen board needs fetches it
// (a weekly board's version is known already, so either answer fetches it).
void CloudConnect::FetchChosenBoard(const std::string& statistic, bool recursive) {
    OnlineSession& session = engine().session().Get<OnlineSession>();
    const bool overallAnswer = SameIgnoringCase(statistic, OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT);
    int version = 0;
    switch (session.leaderboardType) {
        case LeaderboardType::jadewell:
            // This is the chapter answer, which an overall board does not need: the fetch is left
            // to the overall answer.
            if (!overallAnswer) {
                session.IsCloudLogged = true;
                return;
            }
            version = session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT;
            break;
        case LeaderboardType::weeklytournament:
            version = session.CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT;
            break;
        case LeaderboardType::priorweeklytournament:
            version = session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT;
            break;
        default:
            // The remaining types use the chapter version, so here it is the overall answer that
            // fetches nothing.
            if (overallAnswer) {
                session.IsCloudLogged = true;
                return;
            }
            version = session.CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT;
            break;
    }
    FetchBoard(version, recursive);
}

// Clears the rows of the previous board before asking for new ones. The request is handed to
// SendRenewingSession as a function that takes its failure handler as an argument, so the login
// module can decide what a failed attempt leads to; recursive is passed through unchanged. When
// the rows come, they fill the module's collection and the screen changes half a second later.
void CloudConnect::FetchBoard(int version, bool recursive) {
    LoginModule(engine())->leaderBoardEntries().clear();
    auto onRows = WhileAlive([this, version](const std::vector<LeaderboardRow>& rows) {
        LoginModule(engine())->fillLeaderBoardCollection(rows, version, LeaderboardName, false, true);
        engine().session().Get<OnlineSession>().IsCloudLogged = true;
        Invoke(kLeaveSeconds, [this] { gotoSceneTournament(); });
    });
    auto fetch = WhileAlive([this, version, onRows](BackendFailure onError) {
        engine().backend().GetLeaderboard(LeaderboardName, version, 0, kBoardRows, onRows,
                                          std::move(onError));
    });
    auto onError = WhileAlive([this](const BackendError& error) { OnBoardFetchFailed(error); });
    LoginModule(engine())->SendRenewingSession(fetch, onError, recursive);
    engine().session().Get<OnlineSession>().IsCloudLogged = true;
}

void CloudConnect::OnBoardFetchFailed(const BackendError& error) {
    DebugLog("Leaderboard request failed: " + error.report);
    if (IsServiceUnavailable(error.code)) {
        ShowAlert("leaderboardconnectionerror");
        return;
    }
    // A board can follow either kind of login, so LoginLine picks the sign-up line when the
    // account was just registered.
    ShowMessage(LoginLine(), error.message);
}

void CloudConnect::OnBoardVersionsFailed(const BackendError& error) {
    if (engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament) return;
    engine().session().Get<OnlineSession>().IsCloudLogged = false;
    if (IsServiceUnavailable(error.code))
        ShowAlert("leaderboardconnectionerror");
    else
        ShowMessage(LoginLine(), error.message);
}

// Chooses the destination from the screen the player is on. The name is lower-cased first, so
// "BarnyardLevelsScene" matches its literal and leads to the barnyard results. The chapter and
// level screens named here set the mode back to normal; from another screen the mode becomes the
// weekly tournament, and the list follows the look in gameType.
void CloudConnect::gotoSceneTournament() {
    std::string screen = engine().ActiveScreenName();
    std::transform(screen.begin(), screen.end(), screen.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string destination;
    if (screen == "barnyardchaptersscene" || screen == "barnyardlevelsscene") {
        engine().session().Get<Road>().puzzle.mode = GameModes::normal;
        destination = "BarnyardTournamentResultsScene";
    } else if (screen == "classicchaptersscene" || screen == "classiclevelselectscene") {
        engine().session().Get<Road>().puzzle.mode = GameModes::normal;
        destination = "ClassicTournamentResultsScene";
    } else {
        engine().session().Get<Road>().puzzle.mode = GameModes::weeklytournament;
        destination = WeeklyListOf(engine().session().Get<GameLook>().gameType);
    }
    FadeToOnlineScreen(engine(), destination);
}

// Registers the account, then logs in with the same address and password strings, so both requests
// agree. Only a successful registration saves the credentials and starts the login. The display
// name is set aside before that login, because OnLoginSucceeded is what sends it.
void CloudConnect::CreateCloudAccount() {
    ShowMessage(kSignUpLine, "");
    if (!ValidateNewAccountCreation()) return;
    const std::string email = LowerCased(Trimmed(TextOf(signUpFields[0])));
    const std::string firstName = Trimmed(TextOf(signUpFields[1]));
    const std::string lastName = Trimmed(TextOf(signUpFields[2]));
    // Trimmed as in LoginToCloud, so a space typed before or after the password makes no
    // difference between sign-up and a later login.
    const std::string password = Trimmed(TextOf(signUpFields[3]));
    ShowMessage(kSignUpLine, errorMsgs[4]);
    engine().backend().RegisterUser(
        TitleId(), email, password, false,
        WhileAlive([this, email, password, displayName = firstName + " " + lastName](const std::string&) {
            engine().settings().Set(setting::Email, StringCipher::Encrypt(email));
            engine().settings().Set(setting::Password, StringCipher::Encrypt(password));
            engine().settings().Save();
            pendingDisplayName_ = displayName;
            OnLoginWithEmail(email, password, true);
        }),
        WhileAlive([this](const BackendError& error) {
            TellServiceError(AccountRequest::SignUp, kSignUpLine, error);
        }));
}

void CloudConnect::ResetPassword() {
    SendResetPassword();
}

void CloudConnect::SendResetPassword() {
    const std::string typed = TextOf(resetPasswordEmail);
    const std::string lower = LowerCased(typed);
    if (lower.empty() || !MatchesEmailPattern(lower)) {
        ShowMessage(kResetLine, L("emailerror"));
        return;
    }
    ShowMessage(kResetLine, L("passwordemailsent"));
    auto onSent = WhileAlive([this] {
        // Set again because the answer comes later: HideDialog must close the reset dialog,
        // whatever eDialog names by then.
        eDialog = CURRENT_DIALOG::RESET_DIALOG;
        HideDialog();
        ShowLoginDialog();
    });
    auto onError = WhileAlive([this](const BackendError& error) {
        TellServiceError(AccountRequest::ResetPassword, kResetLine, error);
    });
    engine().backend().SendAccountRecoveryEmail(TitleId(), typed, onSent, onError);
}

}  // namespace jw
