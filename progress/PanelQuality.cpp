/*
 * Connects the quality panel's logic to the button and texts of a menu. Start builds the panel on
 * the stored settings, and each press returns a text key that is localized and shown.
 */
#include "progress/PanelQuality.h"

#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ConfirmDialog.h"

namespace jw {

void PanelQuality::Start() {
    // Without these two the panel is not built and presses do nothing; the button's label alone
    // may be absent.
    if (!QualityButton || !QualityText) {
        DebugLog(">>>> >>>> Button / Text are null or not assigned in Inspector");
        return;
    }
    if (QualityButtonText)
        QualityButtonText->text = Localization::getLocalizedString(engine(), QualityPanel::BUTTON_LABEL_KEY);
    QualityButton->gameObject().SetActive(true);
    QualityText->gameObject().SetActive(true);
    // The settings come first, as the panel keeps a reference to them between presses.
    settings_.emplace(engine().settings());
    panel_.emplace(*settings_, engine().device());
    ShowLevel(panel_->Start());
}

void PanelQuality::QualityButtonPressed() {
    if (panel_) ShowLevel(panel_->QualityButtonPressed());
}

void PanelQuality::ShowLevel(std::string_view textKey) {
    QualityText->text = Localization::getLocalizedString(engine(), textKey);
}

}  // namespace jw
