/*
 * Starts play at once when the screen has a running game, else does nothing.
 */
#include "screens/flow/SetupGameScene.h"

#include "screens/game/MahjongGameController.h"

namespace jw {

void SetupGameScene::Start() {
    if (PlayState* play = MahjongGameController::RunningPlay(engine()))
        play->StartPlaying(kStartedPlayingTime);
}

}  // namespace jw
