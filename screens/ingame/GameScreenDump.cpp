/*
 * Builds the JSON of a running game screen from whichever of its components exist. DumpGameScreen
 * looks each one up by type and hands it, possibly null, to a helper that turns null into JSON
 * null. The code just reads, so a dump leaves the game unchanged.
 */
#include "screens/ingame/GameScreenDump.h"

#include "audio/MusicEffect.h"
#include "audio/SoundEffect.h"
#include "board/GameLook.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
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

// `shown` is passed in because the timer toggle lives in GameLook, not in the clock; a hidden
// clock still reports its texts and stars.
nlohmann::json DumpClock(const TimerGameplay* clock, bool shown) {
    if (!clock) return nullptr;
    return {{"time", TextOf(clock->TimerText)},
            {"points", TextOf(clock->ScoreText)},
            {"stars", clock->LitStars()},
            {"shown", shown},
            {"running", clock->isRunning()}};
}

nlohmann::json DumpPauseMenu(const PauseMenuCanvas* menu) {
    if (!menu) return nullptr;
    using Mode = PauseMenuCanvas::ButtonMode;
    return {{"open", menu->MenuShown()},
            {"music", menu->MusicButtonMode == Mode::On},
            {"sounds", menu->SoundsButtonMode == Mode::On},
            {"effects", menu->EffectsButtonMode == Mode::On},
            {"timer", menu->TimerButtonMode == Mode::On}};
}

nlohmann::json DumpEndDialog(const EndOfGameCanvas* dialog) {
    if (!dialog) return nullptr;
    // While the dialog is closed the time is an empty string, but the star count is reported
    // either way.
    return {{"open", dialog->Open()},
            {"time", dialog->Open() ? TextOf(dialog->TimeTakenText) : ""},
            {"stars", dialog->LitStars()}};
}

}  // namespace

nlohmann::json DumpGameScreen(Engine& engine) {
    const TimerGameplay* clock = InstanceOf<TimerGameplay>(engine);
    const PauseMenuCanvas* menu = InstanceOf<PauseMenuCanvas>(engine);
    const EndOfGameCanvas* dialog = InstanceOf<EndOfGameCanvas>(engine);
    // The side buttons don't count towards this test: one of the other three has to exist.
    if (!menu && !dialog && !clock) return nullptr;
    const RightButtonsCanvas* buttons = InstanceOf<RightButtonsCanvas>(engine);
    const GameLook& look = engine.session().Get<GameLook>();
    // nlohmann::json makes an object of a list of pairs that each start with a string. Without
    // side buttons `help` is false, not null.
    return {{"clock", DumpClock(clock, look.showTimer)},
            {"pauseMenu", DumpPauseMenu(menu)},
            {"help", buttons && buttons->HelpShown()},
            {"endDialog", DumpEndDialog(dialog)},
            {"soundsMuted", engine.session().Get<SoundSwitch>().isMute},
            {"musicOff", engine.session().Get<MusicSwitch>().isMute}};
}

}  // namespace jw
