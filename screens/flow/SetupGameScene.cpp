#include "screens/flow/SetupGameScene.h"

#include "board/MahjongGameController.h"

namespace jw {

void SetupGameScene::Start() {
    if (PlayState* play = MahjongGameController::RunningPlay()) play->StartPlaying(kStartedPlayingTime);
}

}  // namespace jw
