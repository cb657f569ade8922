/*
 * Opens the tutorial from a main menu, and shows or hides the privacy panel.
 */
#include "screens/menus/MenuButtons.h"

#include "board/GameLook.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Tooltip.h"
#include "screens/flow/Navigation.h"

namespace jw {

void TutorialButtonController::Start() {
    // The tooltip is optional; a button without one works just the same.
    if (auto* tooltip = gameObject().GetComponent<Tooltip>())
        tooltip->SetTooltipText(Localization::getLocalizedString(engine(), "btnTutorial"));
}

void TutorialButtonController::TutorialButton_Pressed() {
    GameLook& look = engine().session().Get<GameLook>();
    // The look's own game type is passed on, so the tutorial opens in the look already in use.
    FadeToScreen(engine(), EnterTutorialScreen(look, look.gameType));
}

void PrivacyPolicy::PrivacyPolicy_Pressed() {
    if (PrivacyPanel) PrivacyPanel->SetActive(true);
}

void PrivacyPolicy::ClosePanel() {
    if (PrivacyPanel) PrivacyPanel->SetActive(false);
}

}  // namespace jw
