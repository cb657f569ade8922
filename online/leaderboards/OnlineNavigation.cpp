/*
 * Sets the shared style before the fade starts, so the new screen can rely on it, and returns
 * FadeToScreen's result.
 */
#include "online/leaderboards/OnlineNavigation.h"

#include "board/GamePlay.h"
#include "screens/flow/Navigation.h"

namespace jw {

bool FadeToOnlineScreen(Engine& engine, const std::string& screen) {
    if (GamePlay::gameType == GameTypes::classic || GamePlay::gameType == GameTypes::barnyard)
        GamePlay::style = StyleOfGameType(GamePlay::gameType);
    return FadeToScreen(engine, screen);
}

}  // namespace jw
