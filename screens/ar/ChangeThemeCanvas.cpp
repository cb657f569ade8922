/*
 * Puts the shared game state back to the main menu when the component starts.
 */
#include "screens/ar/ChangeThemeCanvas.h"

namespace jw {

void ChangeThemeCanvas::Start() {
    GamePlay::state = States::mainmenu;
}

}  // namespace jw
