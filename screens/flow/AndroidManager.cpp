/*
 * Turns an Escape press into one step back, chosen by the ending of the active screen's name: some
 * screens hand the press to the current dialog or list through its Instance pointer, others fade
 * straight to another screen. A null Instance makes the press do nothing, as does a screen name
 * that fits no branch. The quit dialog publishes itself in Awake and withdraws in OnDestroy.
 */
#include "screens/flow/AndroidManager.h"

#include "board/GamePlay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "screens/flow/Navigation.h"
#include "screens/levels/CanvasChapters.h"
#include "screens/levels/CanvasLevels.h"

namespace jw {

void AndroidManager::Awake() {
    engine().MakeSurvivor(gameObject());
}

void AndroidManager::Update(float) {
    if (engine().keys().GetKeyDown("Escape")) GoBack(engine().ActiveScreenName());
}

void AndroidManager::GoBack(const std::string& screen) {
    if (screen.ends_with("MainScene")) {
        if (ExitGameCanvas::Instance) ExitGameCanvas::Instance->ToggleDialog();
    } else if (screen.ends_with("ChaptersScene")) {
        if (CanvasChapters::Instance) CanvasChapters::Instance->BackButton_Pressed();
    } else if (screen.ends_with("LevelSelectScene") || screen.ends_with("LevelsScene")) {
        if (CanvasLevels::Instance) CanvasLevels::Instance->BackToChaptersSceneButton_Pressed();
    } else if (screen == "OnboardingScene") {
        GamePlay::state = States::mainmenu;
        FadeToScreen(engine(), EnterMainScreen(GamePlay::gameType));
    } else if (screen.ends_with("GameScene")) {
        // As the pause menu's Levels button: the level list, or the main menu where the look has none.
        GamePlay::state = States::mainmenu;
        // Both conditions must hold: barnyard in normal mode goes back to its levels, while
        // remastered, or another mode, goes to the main menu.
        const bool hasLevelList =
            GamePlay::gameMode == GameModes::normal && GamePlay::gameType != GameTypes::remastered;
        FadeToScreen(engine(), hasLevelList ? EnterLevelsScreen(GamePlay::gameType)
                                            : EnterMainScreen(GamePlay::gameType));
    }
}

void ExitGameCanvas::Awake() {
    ClaimInstanceNewestWins(Instance, this);
}

void ExitGameCanvas::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void ExitGameCanvas::ShowDialog() {
    if (BackgroundPanel) BackgroundPanel->SetActive(true);
}

void ExitGameCanvas::ToggleDialog() {
    // Flipping the panel's own active flag needs no separate record of whether the dialog is open.
    if (BackgroundPanel) BackgroundPanel->SetActive(!BackgroundPanel->activeSelf());
}

void ExitGameCanvas::OkButton_Pressed() {
    engine().device().Quit();
}

void ExitGameCanvas::CancelButton_Pressed() {
    if (BackgroundPanel) BackgroundPanel->SetActive(false);
}

}  // namespace jw
