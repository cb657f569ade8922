#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace jw {

class Image;

// The chapter and level of the game screen in digit pictures ("2-7", "5-150"; the tournament mark in place
// of the chapter in a tournament). Of its three groups of pictures, for one, two and three level digits,
// the one that fits is shown and the other two are hidden; each group is the parent of its pictures.
class PSNumbers : public Component {
  public:
    // Screen data: element d shows the digit d.
    std::vector<std::string> SpriteNumbersList;
    std::string SpriteTournament;
    Image* ImageChapter = nullptr;
    Image* ImageDash = nullptr;
    Image* ImageLevelDigit1 = nullptr;
    Image* ImageLevelDigit2 = nullptr;
    Image* ImageChapter_Single = nullptr;
    Image* ImageDash_Single = nullptr;
    Image* ImageLevelDigit1_Single = nullptr;
    Image* ImageChapter_Triple = nullptr;
    Image* ImageDash_Triple = nullptr;
    Image* ImageLevelDigit1_Triple = nullptr;
    Image* ImageLevelDigit2_Triple = nullptr;
    Image* ImageLevelDigit3_Triple = nullptr;

    void Start() override;

  private:
    std::string Digit(int digit) const;
};

// The finish banner of the end-of-puzzle dialog: the look's localized picture in its object's image.
class LevelCompleteSprite : public Component {
  public:
    void Start() override;
};

// The pause menu's side panel: the look's localized picture in `SideBackgroundImage`.
class PMCanvas : public Component {
  public:
    Image* SideBackgroundImage = nullptr;
    void Start() override;
};

}  // namespace jw
