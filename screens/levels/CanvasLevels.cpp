/*
 * Builds the level list from the chapter and page in the session's Road, and fills the score texts
 * from the stored results. Page changes go through ShowPage, which keeps panels, arrows and
 * indicator in step. Mode changes go through SetDisplayMode, which saves the mode and refreshes
 * picture and texts. In the alternating mode a delayed call re-schedules itself until another mode
 * is chosen.
 */
#include "screens/levels/CanvasLevels.h"

#include <algorithm>

#include "board/GameLook.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "progress/LevelsGameDataScores.h"
#include "screens/flow/Navigation.h"
#include "screens/game/MahjongGameController.h"
#include "screens/levels/LevelTexts.h"
#include "screens/levels/PageIndicator.h"

namespace jw {

const std::string& CanvasLevels::ChapterBackdrop() const {
    const std::string* backdrops[] = {&Chapter1_sprite, &Chapter2_sprite, &Chapter3_sprite,
                                      &Chapter4_sprite, &Chapter5_sprite, &Chapter6_sprite};
    const int chapter = engine().session().Get<Road>().puzzle.chapter;
    // Chapter 4 gives index 3, while a number outside 2 to 6 falls back to the first picture. The
    // array is local, but it points at member strings, so the returned reference stays valid as
    // long as this object.
    return *backdrops[chapter >= 2 && chapter <= 6 ? chapter - 1 : 0];
}

void CanvasLevels::Start() {
    pageIndicator_ = gameObject().GetComponentInChildren<PageIndicator>(true);
    const int stored = engine().settings().Get(setting::DisplayLevelScores);
    // Only 1 to 3 are cast to a mode; any other stored number becomes Time, so the mode is one the
    // switch in DisplayScores_Pressed handles.
    CurrentDisplayScores =
        stored >= 1 && stored <= 3 ? static_cast<DisplayScores>(stored) : DisplayScores::Time;
    if (BackgroundPanel) {
        BackgroundPanel->sprite = ChapterBackdrop();
        std::string tooltip = "Chapters";
        const GameTypes type = engine().session().Get<GameLook>().gameType;
        if (type == GameTypes::classic)
            tooltip = Localization::getLocalizedString(engine(), "ttbDedudaDiziri");
        if (type == GameTypes::barnyard) tooltip = Localization::getLocalizedString(engine(), "ttbBarnyard");
        if (BackToChaptersScene)
            if (auto* tip = BackToChaptersScene->gameObject().GetComponent<Tooltip>())
                tip->SetTooltipText(tooltip);
    }
    if (ChapterTitle) {
        std::string title = Localization::getLocalizedString(engine(), "ttChapterNumber");
        // The 3 is the length of "{0}". A text like "Chapter {0}" becomes "Chapter 3" in chapter
        // 3, and one without the placeholder is shown as it is.
        if (size_t at = title.find("{0}"); at != std::string::npos)
            title.replace(at, 3, std::to_string(engine().session().Get<Road>().puzzle.chapter));
        ChapterTitle->text = title;
    }
    UpdateDisplayScoresSprites();
    // MoveToPage acts only on page 2 and above, so page 1 has to be set up first for the case
    // where it does nothing.
    ShowPage(1);
    MoveToPage();
    ChangeButtonValues();
    RefreshTextsLater();
}

void CanvasLevels::RefreshTextsLater() {
    // Only times and points taking turns change the texts while the list is shown (the results are loaded
    // before it starts), so the other modes schedule nothing and a still list asks for no frame. A delayed
    // call wakes a window that stands still, so the new texts are drawn when they change.
    if (CurrentDisplayScores != DisplayScores::TimeAndPoints || textsTakingTurns_) return;
    textsTakingTurns_ = true;
    // The flag is lowered first, or the call at the end could not schedule the next turn. A change
    // of mode ends the chain here; leaving the mode and coming back before the call is due just
    // continues the same chain.
    Invoke(kTextRefreshSeconds, [this] {
        textsTakingTurns_ = false;
        if (CurrentDisplayScores != DisplayScores::TimeAndPoints) return;
        ChangeButtonValues();
        RefreshTextsLater();
    });
}

void CanvasLevels::ShowPage(int page) {
    // The page is clamped before use, so the panels, arrows and indicator below agree on a page
    // from 1 to kLevelPages.
    CurrentPage = std::clamp(page, 1, kLevelPages);
    for (size_t i = 0; i < PanelPages.size(); ++i)
        if (PanelPages[i]) PanelPages[i]->SetActive(static_cast<int>(i) + 1 == CurrentPage);
    if (ArrowLeft) ArrowLeft->SetInteractable(CurrentPage > 1);
    if (ArrowRight) ArrowRight->SetInteractable(CurrentPage < kLevelPages);
    // The indicator counts from 0: page 1 is its position 0.
    if (pageIndicator_) pageIndicator_->GotoPage(CurrentPage - 1);
}

void CanvasLevels::MoveToPage() {
    const int page = engine().session().Get<Road>().levelsPage;
    if (page >= 2 && page <= kLevelPages) ShowPage(page);
}

void CanvasLevels::ArrowRightButton_Pressed() {
    if (CurrentPage < kLevelPages) ShowPage(CurrentPage + 1);
}

void CanvasLevels::ArrowLeftButton_Pressed() {
    if (CurrentPage > 1) ShowPage(CurrentPage - 1);
}

void CanvasLevels::BackToChaptersSceneButton_Pressed() {
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterChaptersScreen(look, look.gameType));
}

void CanvasLevels::DisplayScores_Pressed() {
    // One button steps round the modes: both in turn, time, points, and back to both in turn.
    switch (CurrentDisplayScores) {
        case DisplayScores::TimeAndPoints: SetDisplayMode(DisplayScores::Time); break;
        case DisplayScores::Time: SetDisplayMode(DisplayScores::Points); break;
        case DisplayScores::Points: SetDisplayMode(DisplayScores::TimeAndPoints); break;
    }
}

void CanvasLevels::DisplayTimePoints_Pressed() {
    SetDisplayMode(DisplayScores::TimeAndPoints);
}

void CanvasLevels::DisplayTime_Pressed() {
    SetDisplayMode(DisplayScores::Time);
}

void CanvasLevels::DisplayPoints_Pressed() {
    SetDisplayMode(DisplayScores::Points);
}

void CanvasLevels::SetDisplayMode(DisplayScores mode) {
    // Set before the calls below, which read it to choose the picture, the texts and whether a
    // turn is scheduled.
    CurrentDisplayScores = mode;
    engine().settings().Set(setting::DisplayLevelScores, static_cast<int>(mode));
    engine().settings().Save();
    UpdateDisplayScoresSprites();
    ChangeButtonValues();
    RefreshTextsLater();
}

void CanvasLevels::UpdateDisplayScoresSprites() {
    if (!DisplayScoresButton) return;
    // The pictures for Time are the starting choice and are replaced for the other two modes.
    const std::string* normal = &TimeNormal;
    const std::string* pressed = &TimeState;
    if (CurrentDisplayScores == DisplayScores::TimeAndPoints) {
        normal = &TimePointsNormal;
        pressed = &TimePointsState;
    } else if (CurrentDisplayScores == DisplayScores::Points) {
        normal = &PointsNormal;
        pressed = &PointsState;
    }
    if (auto* image = DisplayScoresButton->gameObject().GetComponent<Image>()) image->sprite = *normal;
    DisplayScoresButton->sprites.pressed = *pressed;
}

void CanvasLevels::ChangeButtonValues() {
    // Each call in this mode flips the texts, so an extra call brings the next turn forward. As
    // showingTimes starts true, a list opened in this mode shows points first.
    if (CurrentDisplayScores == DisplayScores::TimeAndPoints) showingTimes = !showingTimes;
    if (CurrentDisplayScores == DisplayScores::Time) showingTimes = true;
    if (CurrentDisplayScores == DisplayScores::Points) showingTimes = false;
    auto* results = InstanceOf<LevelsGameDataScores>(engine());
    if (!results) return;
    JadewellGameData& scores = results->Scores();
    const int chapter = engine().session().Get<Road>().puzzle.chapter;
    for (size_t i = 0; i < levelButtonTexts.size(); ++i) {
        // Element i belongs to level i + 1, so the first text asks for level 1.
        const LevelData* level =
            ShownLevel(scores, chapter, static_cast<int>(i) + 1, engine().session().Get<Road>().speedPlay);
        // ShownLevel can give null, as for a speed-play list not yet filled; the remaining buttons
        // then keep their texts.
        if (!level) break;
        if (levelButtonTexts[i]) levelButtonTexts[i]->text = LevelScoreText(*level, showingTimes);
    }
}

}  // namespace jw
