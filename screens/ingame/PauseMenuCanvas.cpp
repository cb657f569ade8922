#include "screens/ingame/PauseMenuCanvas.h"

#include "board/GamePlay.h"
#include "screens/flow/Navigation.h"

namespace jw {

void PauseMenuCanvas::PauseButton_Pressed() {
    FadeToScreen(engine(), GamePlay::MainScreenOf(GamePlay::gameType));
}

}  // namespace jw
