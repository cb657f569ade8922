/*
 * Sets the shared GamePlay state and play time when its screen starts.
 */
#include "screens/flow/SetupGameScene.h"

#include "board/GamePlay.h"

namespace jw {

void SetupGameScene::Start() {
    GamePlay::state = States::playing;
    GamePlay::startedPlayingTime = kStartedPlayingTime;
}

}  // namespace jw
