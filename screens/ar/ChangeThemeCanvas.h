#pragma once

#include "screens/flow/SwtichThemeController.h"

namespace jw {

// The style switch of the remastered main menu and the augmented-reality screen: the three looks, and the
// augmented-reality screen (game type armahjong with the remastered style), each remembered as
// "LastGameType" and opened at once.
class ChangeThemeCanvas : public SwtichThemeController {
  public:
    void changeToARMahjongTheme() { SwitchTo(GameTypes::armahjong); }
};

}  // namespace jw
