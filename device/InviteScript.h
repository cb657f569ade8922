#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class GameObject;

// The invitation button: hands the localized invitation to the device. On the desktop the text goes to the
// clipboard and a mail with it opens in the mail program; a short notice says that it was copied.
class InviteScript : public Component {
  public:
    static constexpr float kNoticeSeconds = 2.5f;

    // The game's web page, after exactly one space: it follows the message directly.
    std::string link = " https://jadewell.example.org";
    bool isFocus = true;
    // Screen data: the "copied" notice, shown for a moment after each invitation.
    GameObject* copiedNotice = nullptr;

    void OnApplicationFocus(bool hasFocus) override { isFocus = hasFocus; }
    void InviteFriend();

  private:
    void ShowCopiedNotice();
};

// "%20"-style escaping of a mail link's subject and body.
std::string EscapeForMailLink(const std::string& text);

}  // namespace jw
