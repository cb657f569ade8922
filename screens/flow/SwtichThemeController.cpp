/*
 * Switches the main menu's look in one step: session pair, stored setting, then the menu itself.
 * The pair is written before the load, so the new menu starts with its own look in place.
 */
#include "screens/flow/SwtichThemeController.h"

#include "board/GameLook.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/ui/Tooltip.h"

namespace jw {

void SwtichThemeController::Start() {
    if (auto* tooltip = gameObject().GetComponent<Tooltip>())
        tooltip->SetTooltipText(Localization::getLocalizedString(engine(), "ttbSwitchTheme"));
}

void SwtichThemeController::SwitchTo(GameTypes type) {
    engine().session().Get<GameLook>().SetGameTypePair(type);
    engine().settings().Set(setting::LastGameType, static_cast<int>(type));
    engine().settings().Save();
    engine().LoadScreen(MainScreenOf(type));
}

}  // namespace jw
