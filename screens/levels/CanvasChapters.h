#pragma once

#include "platform/Component.h"

namespace jw {

class Button;
class Text;

// The chapter list of a look: six chapters, each opening its level list; back leads to the main menu.
class CanvasChapters : public Component {
  public:
    Button* MainMenuButton = nullptr;
    Button* MahjongLeaderBoardMenuButton = nullptr;
    Text* textMahjongButtonText = nullptr;

    void Start() override;

    // The level list of `chapter_selected` (1 to 6), on the page last used when the same chapter comes again.
    void ChapterButton_Pressed(int chapter_selected);
    void BackButton_Pressed();
};

// One chapter button: it tells the chapter list it lies in which chapter it opens.
class ChapterButton : public Component {
  public:
    int ChapterSelected = 1;

    void OnClick();
};

}  // namespace jw
