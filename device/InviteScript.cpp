/*
 * Sends the localized invitation out twice: as plain text to the clipboard and, escaped, as the
 * body of a mail link. The notice then shows until its timer hides it.
 */
#include "device/InviteScript.h"

#include <cstdio>

#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace jw {

std::string EscapeForMailLink(const std::string& text) {
    std::string escaped;
    // The unsigned type matters: a negative char would be widened to more than two hex digits.
    // UTF-8 is escaped byte by byte, so é (C3 A9) becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating null.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        }
    }
    return escaped;
}

void InviteScript::InviteFriend() {
    const std::string subject = Localization::getLocalizedString(engine(), "invitesubject");
    const std::string message = Localization::getLocalizedString(engine(), "invitemessage") + link;
    Device& device = engine().device();
    device.SetClipboardText(message);
    device.OpenURL("mailto:?subject=" + EscapeForMailLink(subject) + "&body=" + EscapeForMailLink(message));
    ShowCopiedNotice();
}

void InviteScript::ShowCopiedNotice() {
    if (!copiedNotice) return;
    copiedNotice->SetActive(true);
    // A second invitation keeps the notice up for its own full time.
    CancelInvokesAndRoutines();
    Invoke(kNoticeSeconds, [this] { copiedNotice->SetActive(false); });
}

}  // namespace jw
