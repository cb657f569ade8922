/*
 * Passes the chosen chapter and the page to open to the level list through the session's Road, and
 * fades between the chapter list, the level list and the main screen. A ChapterButton finds its
 * CanvasChapters among its parents and hands over its number. The last chapter is also kept in the
 * settings, so the page can be restored later.
 */
#include "screens/levels/CanvasChapters.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "screens/flow/Navigation.h"

namespace jw {

void CanvasChapters::Start() {
    if (MainMenuButton)
        if (auto* tooltip = MainMenuButton->gameObject().GetComponent<Tooltip>())
            tooltip->SetTooltipText(Localization::getLocalizedString(engine(), "ttbMainMenu"));
    if (textMahjongButtonText) {
        textMahjongButtonText->text = Localization::getLocalizedString(engine(), "ttMahjongLeaderboad");
        DebugLog(
            "CANVAS CHAPTER CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT:" +
            std::to_string(engine().session().Get<OnlineSession>().CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT));
    }
}

void CanvasChapters::ChapterButton_Pressed(int chapter_selected) {
    SettingsStore& settings = engine().settings();
    Road& road = engine().session().Get<Road>();
    road.puzzle.chapter = chapter_selected;
    const int lastPage = settings.Get(setting::LastLevelPage);
    const bool sameChapter = chapter_selected == settings.Get(setting::LastChapterSelected);
    // With chapter 3 and page 4 stored, choosing 3 opens page 4 and choosing 5 opens page 1; a
    // stored page of 0 also gives page 1.
    road.levelsPage = sameChapter && lastPage > 0 ? lastPage : 1;
    // Has to follow the comparison above, which would otherwise find the same chapter each time.
    settings.Set(setting::LastChapterSelected, chapter_selected);
    settings.Save();
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterLevelsScreenFromChapters(look, look.gameType));
}

void CanvasChapters::BackButton_Pressed() {
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterMainScreen(look, look.gameType));
}

void ChapterButton::OnClick() {
    // A button outside a chapter list does nothing.
    if (auto* chapters = gameObject().GetComponentInParent<CanvasChapters>())
        chapters->ChapterButton_Pressed(ChapterSelected);
}

}  // namespace jw
