#pragma once

#include "board/GameLook.h"
#include "platform/Component.h"

namespace jw {

// The style switch of the main menus: sets the look's pair, remembers it as "LastGameType" and opens the
// look's main menu at once, without the fade.
class SwtichThemeController : public Component {
  public:
    void Start() override;
    void changeToClassicTheme() { SwitchTo(GameTypes::classic); }
    void changeToRemasteredTheme() { SwitchTo(GameTypes::remastered); }
    void changeToBarnyardTheme() { SwitchTo(GameTypes::barnyard); }

  protected:
    void SwitchTo(GameTypes type);
};

}  // namespace jw
