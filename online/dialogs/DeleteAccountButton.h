#pragma once

#include "platform/Component.h"

namespace jw {

class Text;

// The control that deletes the player's account on the service. It hides its panel at start, so players
// do not see it; a logged-in press removes the account and the stored credentials.
class DeleteAccountButton : public Component {
  public:
    Text* caption = nullptr;

    void Start() override;
    void OnClick();

  private:
    void RemovePlayerEmailAccount();
};

}  // namespace jw
