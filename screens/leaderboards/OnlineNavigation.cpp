/*
 * Writes the style into the session's GameLook before starting the fade, and returns the result of
 * FadeToScreen unchanged.
 */
#include "screens/leaderboards/OnlineNavigation.h"

#include "board/GameLook.h"
#include "screens/flow/Navigation.h"

namespace jw {

bool FadeToOnlineScreen(Engine& engine, const std::string& screen) {
    GameLook& look = engine.session().Get<GameLook>();
    if (look.gameType == GameTypes::classic || look.gameType == GameTypes::barnyard)
        look.style = StyleOfGameType(look.gameType);
    return FadeToScreen(engine, screen);
}

}  // namespace jw
