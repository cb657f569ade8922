/*
 * Opens and closes an alert, through its animator when there is one and by switching the
 * background object when there is not. The text is set separately from showing it.
 */
#include "screens/account/AlertScript.h"

#include "localization/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"

namespace jw {

void AlertScript::Start() {
    tooltip_Button = Localization::getLocalizedString(engine(), "ttbClose");
    if (auto* tooltip = gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(tooltip_Button);
}

void AlertScript::setTextAlert(const std::string& text) {
    if (TextAlert) TextAlert->text = text;
}

void AlertScript::ShowAlert() {
    if (BackGround) BackGround->SetActive(true);
    if (AlertAnimator) AlertAnimator->Play("ShowAlert");
}

void AlertScript::HideAlert() {
    // The hide animation hides the alert at its end.
    if (AlertAnimator && AlertAnimator->gameObject().activeInHierarchy()) {
        AlertAnimator->Play("HideAlert");
        return;
    }
    // Reached without an animator, or with one whose object is inactive and so would not play the
    // hide animation to its end.
    HideBackground();
}

void AlertScript::HideBackground() {
    if (BackGround) BackGround->SetActive(false);
}

}  // namespace jw
