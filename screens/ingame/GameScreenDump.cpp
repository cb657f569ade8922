#include "screens/ingame/GameScreenDump.h"

#include "audio/MusicEffect.h"
#include "audio/SoundEffect.h"
#include "board/GameLook.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/game/TimerGameplay.h"
#include "screens/ingame/EndOfGameCanvas.h"
#include "screens/ingame/PauseMenuCanvas.h"
#include "screens/ingame/RightButtonsCanvas.h"

namespace jw {

namespace {

std::string TextOf(const Text* text) {
    return text ? text->text : "";
}

nlohmann::json DumpClock(bool shown) {
    const TimerGameplay* clock = TimerGameplay::Instance;
    if (!clock) return nullptr;
    return {{"time", TextOf(clock->TimerText)},
            {"points", TextOf(clock->ScoreText)},
            {"stars", clock->LitStars()},
            {"shown", shown},
            {"running", clock->isRunning()}};
}

nlohmann::json DumpPauseMenu() {
    const PauseMenuCanvas* menu = PauseMenuCanvas::Instance;
    if (!menu) return nullptr;
    using Mode = PauseMenuCanvas::ButtonMode;
    return {{"open", menu->MenuShown()},
            {"music", menu->MusicButtonMode == Mode::On},
            {"sounds", menu->SoundsButtonMode == Mode::On},
            {"effects", menu->EffectsButtonMode == Mode::On},
            {"timer", menu->TimerButtonMode == Mode::On}};
}

nlohmann::json DumpEndDialog() {
    const EndOfGameCanvas* dialog = EndOfGameCanvas::Instance;
    if (!dialog) return nullptr;
    return {{"open", dialog->Open()},
            {"time", dialog->Open() ? TextOf(dialog->TimeTakenText) : ""},
            {"stars", dialog->LitStars()}};
}

}  // namespace

nlohmann::json DumpGameScreen(Engine& game) {
    if (!PauseMenuCanvas::Instance && !EndOfGameCanvas::Instance && !TimerGameplay::Instance) return nullptr;
    const RightButtonsCanvas* buttons = RightButtonsCanvas::Instance;
    const GameLook& look = game.session().Get<GameLook>();
    return {{"clock", DumpClock(look.showTimer)},
            {"pauseMenu", DumpPauseMenu()},
            {"help", buttons && buttons->HelpShown()},
            {"endDialog", DumpEndDialog()},
            {"soundsMuted", game.session().Get<SoundSwitch>().isMute},
            {"musicOff", game.session().Get<MusicSwitch>().isMute}};
}

}  // namespace jw
