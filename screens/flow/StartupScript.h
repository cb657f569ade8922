#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"

namespace jw {

class Engine;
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

    // A screen to open instead of the main menu (a developer's or a benchmark's), in the look its name
    // starts with; empty for the main menu.
    static inline std::string firstScreen;
};

// The command line's --screen, --chapter and --level: the chapter and level go onto `engine`'s road at once
// (the level list opens on the level's page), the screen opens after the start-up screen.
void OpenFirstScreen(Engine& engine, const std::string& screen, std::optional<int> chapter,
                     std::optional<int> level);

}  // namespace jw
