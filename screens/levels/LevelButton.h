#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

// One level button: its stars ("Image_Star1" to "Image_Star4", hidden by default), its best time
// ("Text_ScoreTime") and its number ("Text_Number"), all children of its object; a press starts the level.
class LevelButton : public Component {
  public:
    // Screen setting: the level, 1 to 315.
    int LevelSelected = 1;
    int ChapterSelected = 1;

    void Start() override;
    void SetStars();
    void LevelButton_Pressed();

  private:
    void SetTournamentStars();
    void ShowResult(int stars, const std::string& time);
};

}  // namespace jw
