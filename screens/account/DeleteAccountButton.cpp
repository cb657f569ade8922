/*
 * Carries an account deletion from the first press to the return to the main menu. A press opens
 * the confirm dialog; confirming hands the delete request to the login module's
 * SendRenewingSession, and success clears the local traces of the account and fades to the main
 * screen. The online session's login flag gates the panel, the dialog and the request, and it is
 * read afresh at each of these steps.
 */
#include "screens/account/DeleteAccountButton.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "screens/flow/Navigation.h"

namespace jw {

void DeleteAccountButton::Start() {
    if (caption) caption->text = Localization::getLocalizedString(engine(), "deleteaccount");
    if (ConfirmDialog) ConfirmDialog->SetActive(false);
    if (GameObject* panel = gameObject().parent())
        panel->SetActive(engine().session().Get<OnlineSession>().IsCloudLogged);
}

void DeleteAccountButton::OnClick() {
    if (engine().openPanels().QuestionOpen()) return;
    if (engine().session().Get<OnlineSession>().IsCloudLogged && ConfirmDialog)
        ConfirmDialog->SetActive(true);
}

void DeleteAccountButton::CancelButton_pressed() {
    if (ConfirmDialog) ConfirmDialog->SetActive(false);
}

void DeleteAccountButton::ConfirmButton_pressed() {
    if (ConfirmDialog) ConfirmDialog->SetActive(false);
    // The flag is read again because the login may have ended while the question stood open.
    if (engine().session().Get<OnlineSession>().IsCloudLogged) RemovePlayerEmailAccount();
}

void DeleteAccountButton::RemovePlayerEmailAccount() {
    Engine& game = engine();
    // The façade, which outlives this screen, deletes and forgets the account even when the player has
    // left the screen by the time the answer comes; only the way back to the main menu belongs to the screen.
    auto backToMenu = WhileAlive([&game] {
        GameLook& look = game.session().Get<GameLook>();
        FadeToScreen(game, EnterMainScreen(look, look.gameType));
    });
    CloudModule& cloud = CloudModule::Of(game);
    // Forgetting comes before the way back, so the main screen is entered with the login flag
    // already false.
    auto onDeleted = cloud.WhileAlive([&game, backToMenu] {
        ForgetAccount(game);
        backToMenu();
    });
    // The player id is copied when the request is built, so the deletion names the account
    // confirmed here even if the session's id changes before the request is sent.
    auto remove = cloud.WhileAlive([&game, playerId = game.session().Get<OnlineSession>().CloudPlayerId,
                                    onDeleted](BackendFailure onError) {
        game.backend().DeleteMasterPlayerAccount(playerId, onDeleted, std::move(onError));
    });
    auto onError =
        cloud.WhileAlive([](const BackendError& error) { DebugLog("Account not deleted: " + error.report); });
    cloud.LoginMod->SendRenewingSession(remove, onError);
}

// Static and given the engine, so it needs no button and can run after the screen has gone.
void DeleteAccountButton::ForgetAccount(Engine& game) {
    OnlineSession& session = game.session().Get<OnlineSession>();
    session.CloudPlayerId = "";
    session.IsCloudLogged = false;
    game.settings().DeleteKey(setting::Email.name);
    game.settings().DeleteKey(setting::Password.name);
    game.settings().Save();
    // The credentials held for re-logins belong to the account that is gone.
    CloudLoginModule& login = *CloudModule::Of(game).LoginMod;
    login.Cloud_Email.clear();
    login.Cloud_Password.clear();
}

}  // namespace jw
