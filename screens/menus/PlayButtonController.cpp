/*
 * Starts play from a main menu: OnClick sends a player who has not finished the tutorial there,
 * and others to the chapter list. Both ways record the choice of speed play in the road before the
 * fade begins, since the next screen reads it from there.
 */
#include "screens/menus/PlayButtonController.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "online/CloudModule.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Tooltip.h"
#include "screens/flow/Navigation.h"

namespace jw {

void PlayButtonController::Start() {
    if (auto* tooltip = gameObject().GetComponent<Tooltip>())
        tooltip->SetTooltipText(Localization::getLocalizedString(
            engine(), bHorseshoeMahjong ? "ttbSpeedPlayButton" : "ttbPlayButton"));
    // A login or update that ended on an earlier screen is no outcome of this one.
    CloudModule::Of(engine()).SetProcessCompleted(false);
}

void PlayButtonController::OnClick() {
    engine().session().Get<Road>().puzzle.mode = GameModes::normal;
    // Any value other than zero counts as a finished tutorial.
    if (engine().settings().Get(setting::CompletedOnbarding) != 0) {
        GoToChapters();
        return;
    }
    // Speed play starts only once the tutorial is over.
    engine().session().Get<Road>().speedPlayChosen = bHorseshoeMahjong;
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterTutorialScreen(look, look.gameType));
}

void PlayButtonController::GoToChapters() {
    // The flag is written on each press, so plain Play also turns off speed play left on from an
    // earlier game.
    engine().session().Get<Road>().speedPlay = bHorseshoeMahjong;
    GameLook& look = engine().session().Get<GameLook>();
    // The chapter screen depends on the look, so its name is asked for at the press and not
    // stored.
    const std::string screen = EnterChaptersScreen(look, look.gameType);
    DebugLog("START SCENE:" + screen);
    FadeToScreen(engine(), screen);
}

}  // namespace jw
