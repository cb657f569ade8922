/*
 * Routes the back key and runs the quit question. Escape is polled on each update; a press goes to
 * the open panels first and reaches the screen's back button only when they closed nothing, so one
 * press takes one step.
 */
#include "screens/flow/AndroidManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/flow/BackKeyPanel.h"

namespace jw {

void AndroidManager::Awake() {
    engine().MakeSurvivor(gameObject());
}

void AndroidManager::Update(float) {
    if (engine().keys().GetKeyDown("Escape")) GoBack();
}

void AndroidManager::GoBack() {
    if (engine().openPanels().CloseTopmost()) return;
    if (auto* back = engine().FindComponent<BackKeyButton>()) {
        back->Press();
    } else {
        DebugLog("The back key does nothing on " + engine().ActiveScreenName());
    }
}

void ExitGameCanvas::ShowDialog() {
    // Refused while another question is open, so two questions never wait for an answer together.
    if (engine().openPanels().QuestionOpen()) return;
    if (BackgroundPanel) BackgroundPanel->SetActive(true);
}

void ExitGameCanvas::OkButton_Pressed() {
    engine().device().Quit();
}

void ExitGameCanvas::CancelButton_Pressed() {
    if (BackgroundPanel) BackgroundPanel->SetActive(false);
}

}  // namespace jw
