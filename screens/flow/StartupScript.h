#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"

namespace jw {

class Engine;
class GameObject;

// A screen the run is to open instead of the main menu (a developer's or a benchmark's), in the look its name
// starts with; empty for the main menu. The start-up script takes it once: a later visit to the start-up
// screen opens the main menu.
struct FirstScreen {
    std::string name;
};

// The first screen's script: one second after its first frame it opens the main menu of the look the player
// chose last ("LastGameType"), or the run's `FirstScreen` when there is one.
class StartupScript : public Component {
  public:
    static constexpr float kDelaySeconds = 1.0f;
    // The analytics object of the start-up screen, which the game does not keep.
    GameObject* universalAnalytics = nullptr;

    void Awake() override;
    void Start() override;
    void OpenLastMainMenu();
};

// The command line's --screen, --chapter and --level: the chapter and level go onto `engine`'s road at once
// (the level list opens on the level's page), the screen opens after the start-up screen.
void OpenFirstScreen(Engine& engine, const std::string& screen, std::optional<int> chapter,
                     std::optional<int> level);

}  // namespace jw
