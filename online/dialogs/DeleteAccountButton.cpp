/*
 * Asks the service to delete the logged-in player's account and, once that is confirmed, forgets
 * the login in memory and in the settings before fading to the main screen.
 */
#include "online/dialogs/DeleteAccountButton.h"

#include "board/GamePlay.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "screens/flow/Navigation.h"

namespace jw {

void DeleteAccountButton::Start() {
    if (caption) caption->text = Localization::getLocalizedString("deleteaccount");
    if (GameObject* panel = gameObject().parent()) panel->SetActive(false);
}

void DeleteAccountButton::OnClick() {
    if (GamePlay::IsCloudLogged) RemovePlayerEmailAccount();
}

void DeleteAccountButton::RemovePlayerEmailAccount() {
    engine().backend().DeleteMasterPlayerAccount(
        GamePlay::CloudPlayerId,
        [this] {
            GamePlay::CloudPlayerId = "";
            GamePlay::IsCloudLogged = false;
            // The stored credentials go only after the service has confirmed the deletion, so a
            // failed request leaves the login as it was and just logs the report.
            engine().settings().DeleteKey("Email");
            engine().settings().DeleteKey("Password");
            engine().settings().Save();
            FadeToScreen(engine(), EnterMainScreen(GamePlay::gameType));
        },
        [](const BackendError& error) { DebugLog("Account not deleted: " + error.report); });
}

}  // namespace jw
