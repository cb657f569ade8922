#pragma once

#include "platform/Component.h"

namespace jw {

class GameObject;

// The first screen's script: one second after its first frame it opens the main menu of the look the player
// chose last ("LastGameType").
class StartupScript : public Component {
  public:
    static constexpr float kDelaySeconds = 1.0f;
    // The analytics object of the start-up screen, which the game does not keep.
    GameObject* universalAnalytics = nullptr;

    void Awake() override;
    void Start() override;
    void OpenLastMainMenu();
};

}  // namespace jw
