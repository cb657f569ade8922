/*
 * Runs the on/off switches of the options panel that opens over a paused game. A press goes
 * through Toggle, which flips the stored value, saves it and redraws the state texts with
 * ShowStates, so the settings store holds the only copy of each choice. Start hides the panel, and
 * Update closes it once play is no longer paused.
 */
#include "screens/ingame/PlayOptionsCanvas.h"

#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

// The press handlers pick their entry by index, so the order here must match the numbers they pass
// to Toggle.
const PlayOptionsCanvas::Option PlayOptionsCanvas::kOptions[5] = {
    {setting::WinnableDeals, &PlayOptionsCanvas::WinnableDealsState},
    {setting::NoWinningLineOn, &PlayOptionsCanvas::NoWinningLineState},
    {setting::MovesLeftOn, &PlayOptionsCanvas::MovesLeftState},
    {setting::HighContrastTiles, &PlayOptionsCanvas::HighContrastState},
    {setting::DarkTable, &PlayOptionsCanvas::DarkTableState},
};

void PlayOptionsCanvas::Start() {
    if (Panel) Panel->SetActive(false);
    ShowStates();
}

void PlayOptionsCanvas::Update(float) {
    // The options belong to the pause menu: they close with it.
    if (Open() && !MahjongGameController::RunningPlayIs(engine(), States::paused)) Panel->SetActive(false);
}

bool PlayOptionsCanvas::Open() const {
    return Panel && Panel->activeSelf();
}

void PlayOptionsCanvas::OptionsButton_Pressed() {
    if (!MahjongGameController::RunningPlayIs(engine(), States::paused) || !Panel) return;
    ShowStates();
    Panel->SetActive(true);
}

void PlayOptionsCanvas::CloseButton_Pressed() {
    if (Panel) Panel->SetActive(false);
}

void PlayOptionsCanvas::ShowStates() {
    const bool tournament = engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament;
    for (const Option& option : kOptions) {
        Text* state = this->*option.state;
        if (!state) continue;
        bool on = engine().settings().Get(option.key) == 1;
        // The tournament shows this switch as on without writing to the store, so the player's own
        // choice shows again in other modes. The key is a reference to the setting itself, so
        // comparing addresses identifies it.
        if (&option.key == &setting::WinnableDeals && tournament) on = true;
        state->text = Localization::getLocalizedString(engine(), on ? "optOn" : "optOff");
    }
    if (WinnableDealsButton) WinnableDealsButton->SetInteractable(!tournament);
}

void PlayOptionsCanvas::Toggle(const Option& option) {
    SettingsStore& settings = engine().settings();
    // Only 1 counts as on: 1 becomes 0, and 0 or any other stored value becomes 1.
    settings.Set(option.key, settings.Get(option.key) == 1 ? 0 : 1);
    settings.Save();
    ShowStates();
}

void PlayOptionsCanvas::WinnableDeals_Pressed() {
    if (engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament) return;
    Toggle(kOptions[0]);
}

void PlayOptionsCanvas::NoWinningLine_Pressed() {
    Toggle(kOptions[1]);
}

void PlayOptionsCanvas::MovesLeft_Pressed() {
    Toggle(kOptions[2]);
}

void PlayOptionsCanvas::HighContrast_Pressed() {
    Toggle(kOptions[3]);
    // Comes after Toggle, so the new value is already stored when the board refreshes; with no
    // running controller the choice is only stored.
    if (MahjongGameController* controller = MahjongGameController::Running(engine()))
        controller->RefreshLook();
}

void PlayOptionsCanvas::DarkTable_Pressed() {
    Toggle(kOptions[4]);
    if (MahjongGameController* controller = MahjongGameController::Running(engine()))
        controller->RefreshLook();
}

}  // namespace jw
