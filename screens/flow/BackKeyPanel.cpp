#include "screens/flow/BackKeyPanel.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace jw {

namespace {

void PressButtonOf(GameObject* object, const std::string& what) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        DebugLog("The back key finds no button " + what);
        return;
    }
    button->Press();
}

}  // namespace

void BackKeyPanel::OnEnable() {
    engine().openPanels().Opened(this, question, [this] { Close(); });
}

void BackKeyPanel::OnDisable() {
    engine().openPanels().Closed(this);
}

void BackKeyPanel::Close() {
    PressButtonOf(gameObject().FindByPath(closeButton), closeButton + " of " + gameObject().Path());
}

void BackKeyButton::Press() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) {
        DebugLog("The back key finds no button " + gameObject().Path());
        return;
    }
    if (!button->interactable()) return;
    // A hidden button still stands for the screen's back; its handlers run from a copy, as they may
    // leave the screen.
    std::vector<std::function<void()>> handlers = button->onClick;
    for (auto& handler : handlers)
        if (handler) handler();
}

}  // namespace jw
