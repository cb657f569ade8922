#include "screens/menus/PlayButtonController.h"

#include "board/GamePlay.h"
#include "platform/Engine.h"
#include "screens/flow/Navigation.h"

namespace jw {

void PlayButtonController::OnClick() {
    const std::string screen = GamePlay::GameScreenOf(GamePlay::gameType);
    if (engine().HasScreen(screen)) FadeToScreen(engine(), screen);
}

}  // namespace jw
