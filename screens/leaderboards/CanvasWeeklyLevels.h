#pragma once

#include "platform/Component.h"

namespace jw {

class Button;
class Text;

// The weekly tournament's list of 21 puzzles: its number in the title, the player's best times on the level
// buttons, and the buttons of this week's and last week's boards (last week's only once there was one).
class CanvasWeeklyLevels : public Component {
  public:
    Text* TitleTournament = nullptr;
    Button* PriorWeeklyTournament = nullptr;
    Button* BackToChaptersScene = nullptr;

    void Start() override;
    // To the main menu of the look being played.
    void BackToChaptersSceneButton_Pressed();
};

}  // namespace jw
