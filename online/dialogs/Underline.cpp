/*
 * Builds the row of underscores from the localized caption, once at start.
 */
#include "online/dialogs/Underline.h"

#include "localization/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace jw {

void Underline::Start() {
    if (!underline) return;
    const std::string caption = Localization::getLocalizedString("forgotpassword");
    // Counted with Utf8Length and not by size(), since an accented letter takes more than one byte
    // in UTF-8.
    underline->text = std::string(Utf8Length(caption), '_');
    if (forgotPassword)
        if (auto* link = forgotPassword->gameObject().GetComponent<Text>()) underline->color = link->color;
}

}  // namespace jw
