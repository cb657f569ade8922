#include "screens/menus/MenuButtons.h"

#include "board/GamePlay.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Tooltip.h"
#include "screens/flow/Navigation.h"

namespace jw {

void TutorialButtonController::Start() {
    if (auto* tooltip = gameObject().GetComponent<Tooltip>())
        tooltip->SetTooltipText(Localization::getLocalizedString("btnTutorial"));
}

void TutorialButtonController::TutorialButton_Pressed() {
    FadeToScreen(engine(), EnterTutorialScreen(GamePlay::gameType));
}

void PrivacyPolicy::PrivacyPolicy_Pressed() {
    if (PrivacyPanel) PrivacyPanel->SetActive(true);
}

void PrivacyPolicy::ClosePanel() {
    if (PrivacyPanel) PrivacyPanel->SetActive(false);
}

}  // namespace jw
