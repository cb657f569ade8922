/*
 * Fills, shows and hides an alert box; Start localizes the close button's tooltip.
 */
#include "online/dialogs/AlertScript.h"

#include "localization/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"

namespace jw {

void AlertScript::Start() {
    tooltip_Button = Localization::getLocalizedString("ttbClose");
    if (auto* tooltip = gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(tooltip_Button);
}

void AlertScript::setTextAlert(const std::string& text) {
    // The text and background pointers may be null, in which case the calls change nothing;
    // setting the text does not show the box.
    if (TextAlert) TextAlert->text = text;
}

void AlertScript::ShowAlert() {
    if (BackGround) BackGround->SetActive(true);
}

void AlertScript::HideAlert() {
    HideBackground();
}

void AlertScript::HideBackground() {
    if (BackGround) BackGround->SetActive(false);
}

}  // namespace jw
