#pragma once

#include <string>
#include <vector>

#include "board/GameModes.h"
#include "platform/Component.h"

namespace jw {

class Button;
class GameObject;
class Image;
class PageIndicator;
class Text;

// The level list of a chapter: 315 level buttons on 15 pages of 21, page arrows and swipes, the display mode
// of the level texts (time, points, or both in turn) and the way back to the chapters. The page indicator
// of its canvas shows the open page.
class CanvasLevels : public Component {
  public:
    static constexpr float kTextRefreshSeconds = 3;

    int CurrentPage = 1;
    DisplayScores CurrentDisplayScores = DisplayScores::Time;
    bool showingTimes = true;

    Button* ArrowRight = nullptr;
    Button* ArrowLeft = nullptr;
    Button* BackToChaptersScene = nullptr;
    // "Chapter 3" over the list.
    Text* ChapterTitle = nullptr;
    // The list's backdrop, which takes the chapter's picture.
    Image* BackgroundPanel = nullptr;
    std::string Chapter1_sprite, Chapter2_sprite, Chapter3_sprite, Chapter4_sprite, Chapter5_sprite,
        Chapter6_sprite;
    // The page panels, element i for page i + 1; only the shown one is active.
    std::vector<GameObject*> PanelPages;
    Button* DisplayScoresButton = nullptr;
    // The display button's picture and pressed picture in each mode.
    std::string TimePointsNormal, TimeNormal, PointsNormal, TimePointsState, TimeState, PointsState;
    // Element i: the score text of level i + 1.
    std::vector<Text*> levelButtonTexts;

    void Start() override;

    void ArrowRightButton_Pressed();
    void ArrowLeftButton_Pressed();
    void BackToChaptersSceneButton_Pressed();
    // Shows the page the road asks for (`Road::levelsPage`).
    void MoveToPage();
    void DisplayScores_Pressed();
    void DisplayTimePoints_Pressed();
    void DisplayTime_Pressed();
    void DisplayPoints_Pressed();
    void UpdateDisplayScoresSprites();

  private:
    void ShowPage(int page);
    void SetDisplayMode(DisplayScores mode);
    void ChangeButtonValues();
    // In the mode where times and points take turns, the level texts change every 3 seconds.
    void RefreshTextsLater();
    const std::string& ChapterBackdrop() const;

    // A turn of the texts is scheduled (one at a time, however often the mode is chosen).
    bool textsTakingTurns_ = false;
    PageIndicator* pageIndicator_ = nullptr;
};

}  // namespace jw
