#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace jw {

class Image;

// The background picture of a game screen that offers backgrounds, with its stored choice
// "ClassicGameSceneBackground" (0 to 10; 7 and above are the Christmas backgrounds).
class GameSceneBackground : public Component {
  public:
    enum class BackgroundImages { Bg1, Bg2, Bg3, Bg4, Bg5, Bg6, Bg7, Bg8, Bg9, Bg10, Bg11 };
    static constexpr int kBackgroundCount = 11;

    BackgroundImages CurrentBackground = BackgroundImages::Bg1;
    // Screen data: the pictures of the backgrounds, in order, and the image that shows one.
    std::vector<std::string> BackgroundSprites;
    Image* BackgroundImage = nullptr;

    void Awake() override;
    // Shows the stored background.
    void Start() override;
    void OnDestroy() override;
    // Shows the next background, after the last the first, and remembers it.
    void ChangeBackground();
    // Shows and stores the background, and asks for its music: Christmas music for the Christmas ones. A
    // background fetched after the start shows once it is here; the one before stays meanwhile.
    void SetBackground(BackgroundImages background);

    static constexpr float kArrivalCheckSeconds = 0.25f;

  private:
    void ShowWhenArrived(const std::string& picture);
};

}  // namespace jw
