/*
 * Ties the component types of the chapter and level screens to the names that screen data uses for
 * them. An entry names a type and may then pair further names with pointers to its members: a
 * field to fill, a list of pictures or an operation to call. Nothing is created or run here; the
 * function only fills the table it is handed. The names are plain strings, so renaming a C++
 * member leaves its name in the data as it was, while changing a string cuts off data that still
 * uses the old one.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelsGameDataScores.h"
#include "screens/flow/ComponentTables.h"
#include "screens/levels/CanvasChapters.h"
#include "screens/levels/CanvasLevels.h"
#include "screens/levels/LevelButton.h"
#include "screens/levels/LevelsMenuScaler.h"
#include "screens/levels/PageIndicator.h"
#include "screens/levels/ProgressTexts.h"

namespace jw {

void RegisterLevelKinds(ComponentKinds& kinds) {
    // This kind has no settings or operations; other components reach it in code through
    // InstanceOf, as the progress texts do.
    kinds.Register<LevelsGameDataScores>("LevelsGameDataScores");
    kinds.Register<CanvasChapters>("CanvasChapters")
        .Field("MainMenuButton", &CanvasChapters::MainMenuButton)
        .OptionalField("MahjongLeaderBoardMenuButton", &CanvasChapters::MahjongLeaderBoardMenuButton)
        .OptionalField("textMahjongButtonText", &CanvasChapters::textMahjongButtonText)
        .Operation("BackButton_Pressed", &CanvasChapters::BackButton_Pressed);
    kinds.Register<ChapterButton>("ChapterButton")
        .Field("ChapterSelected", &ChapterButton::ChapterSelected)
        .Operation("OnClick", &ChapterButton::OnClick);
    // The chapter pictures are six separate members, so a further chapter needs a new line here as
    // well as a new member. The two arrow operations are the same methods that Swipe calls
    // directly, so a change to them affects presses and swipes alike.
    kinds.Register<CanvasLevels>("CanvasLevels")
        .Field("ArrowRight", &CanvasLevels::ArrowRight)
        .Field("ArrowLeft", &CanvasLevels::ArrowLeft)
        .Field("BackToChaptersScene", &CanvasLevels::BackToChaptersScene)
        .OptionalField("BackgroundPanel", &CanvasLevels::BackgroundPanel)
        .OptionalField("ChapterTitle", &CanvasLevels::ChapterTitle)
        .Pictures("Chapter1_sprite", &CanvasLevels::Chapter1_sprite)
        .Pictures("Chapter2_sprite", &CanvasLevels::Chapter2_sprite)
        .Pictures("Chapter3_sprite", &CanvasLevels::Chapter3_sprite)
        .Pictures("Chapter4_sprite", &CanvasLevels::Chapter4_sprite)
        .Pictures("Chapter5_sprite", &CanvasLevels::Chapter5_sprite)
        .Pictures("Chapter6_sprite", &CanvasLevels::Chapter6_sprite)
        .Field("PanelPages", &CanvasLevels::PanelPages)
        .Field("DisplayScoresButton", &CanvasLevels::DisplayScoresButton)
        .Pictures("TimePointsNormal", &CanvasLevels::TimePointsNormal)
        .Pictures("TimeNormal", &CanvasLevels::TimeNormal)
        .Pictures("PointsNormal", &CanvasLevels::PointsNormal)
        .Pictures("TimePointsState", &CanvasLevels::TimePointsState)
        .Pictures("TimeState", &CanvasLevels::TimeState)
        .Pictures("PointsState", &CanvasLevels::PointsState)
        .Field("levelButtonTexts", &CanvasLevels::levelButtonTexts)
        .Operation("ArrowRightButton_Pressed", &CanvasLevels::ArrowRightButton_Pressed)
        .Operation("ArrowLeftButton_Pressed", &CanvasLevels::ArrowLeftButton_Pressed)
        .Operation("BackToChaptersSceneButton_Pressed", &CanvasLevels::BackToChaptersSceneButton_Pressed)
        .Operation("DisplayScores_Pressed", &CanvasLevels::DisplayScores_Pressed)
        .Operation("DisplayTimePoints_Pressed", &CanvasLevels::DisplayTimePoints_Pressed)
        .Operation("DisplayTime_Pressed", &CanvasLevels::DisplayTime_Pressed)
        .Operation("DisplayPoints_Pressed", &CanvasLevels::DisplayPoints_Pressed);
    // Only the level is a screen setting; ChapterSelected has no entry and starts at 1.
    kinds.Register<LevelButton>("LevelButton")
        .Field("LevelSelected", &LevelButton::LevelSelected)
        .Operation("LevelButton_Pressed", &LevelButton::LevelButton_Pressed);
    // The order of the pictures is the order of the pages: GotoPage(0) shows the first one, and a
    // page past the end of the list leaves the picture as it is.
    kinds.Register<PageIndicator>("PageIndicator")
        .Field("ImagePageIndicator", &PageIndicator::ImagePageIndicator)
        .Pictures("SpritesPageIndicator", &PageIndicator::SpritesPageIndicator);
    // A screen that sets neither distance keeps the defaults, 200 pixels vertically and 120
    // horizontally.
    kinds.Register<Swipe>("Swipe")
        .OptionalField("SwipeMinVertical", &Swipe::SwipeMinVertical)
        .OptionalField("SwipeMinHorizontal", &Swipe::SwipeMinHorizontal);
    // When left out, chapter stays -1 and Start takes the chapter from the road; a value of 2
    // picks the third chapter.
    kinds.Register<SetChapterTextValues>("SetChapterTextValues")
        .OptionalField("chapter", &SetChapterTextValues::chapter)
        .Field("text", &SetChapterTextValues::text);
    // The pages may be left out: with an empty list ScalePanel still fits the canvas and its page
    // loop does nothing.
    kinds.Register<LevelsMenuScaler>("LevelsMenuScaler")
        .OptionalField("PanelPages", &LevelsMenuScaler::PanelPages);
    kinds.Register<SetTotalGameScore>("SetTotalGameScore").Field("text", &SetTotalGameScore::text);
    // currentPuzzle is not offered as a setting, because ShowCounter overwrites it as soon as the
    // component starts.
    kinds.Register<SetPuzzleOnText>("SetPuzzleOnText").Field("uiText", &SetPuzzleOnText::uiText);
}

}  // namespace jw
