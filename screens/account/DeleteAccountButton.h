#pragma once

#include "platform/Component.h"

namespace jw {

class Engine;
class GameObject;
class Text;

// The control that deletes the player's account on the service, on the leaderboard screens where a logged-in
// player arrives. Its panel shows only while a player is logged in, and a press asks first: the account
// and its points cannot be brought back. A deleted account also logs the game out; play goes on offline.
class DeleteAccountButton : public Component {
  public:
    Text* caption = nullptr;
    // The question asked before the account goes.
    GameObject* ConfirmDialog = nullptr;

    void Start() override;
    void OnClick();
    void ConfirmButton_pressed();
    void CancelButton_pressed();

  private:
    void RemovePlayerEmailAccount();
    static void ForgetAccount(Engine& game);
};

}  // namespace jw
