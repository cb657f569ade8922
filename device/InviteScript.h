#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

// The invitation button: hands the localized invitation to the device. On the desktop the text goes to the
// clipboard and a mail with it opens in the mail program.
class InviteScript : public Component {
  public:
    // The game's web page, after exactly one space: it follows the message directly.
    std::string link = " https://jadewell.example.org";
    bool isFocus = true;

    void OnApplicationFocus(bool hasFocus) override { isFocus = hasFocus; }
    void InviteFriend();
};

// "%20"-style escaping of a mail link's subject and body.
std::string EscapeForMailLink(const std::string& text);

}  // namespace jw
