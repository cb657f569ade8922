/*
 * Start looks up the text of the key first and then uppercases that result for the device's
 * culture; without a widget it does nothing.
 */
#include "localization/SetUITextLocalizedText.h"

#include "localization/CultureUppercase.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"

namespace jw {

void SetUITextLocalizedText::Start() {
    if (!uiText) return;
    uiText->text = Localization::getLocalizedString(engine(), localizationKey);
    if (uppercase) uiText->text = UppercaseForCulture(uiText->text, engine().device().cultureName);
}

}  // namespace jw
