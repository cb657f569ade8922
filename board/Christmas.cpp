/*
 * Combines the style with the stored background number, which is read only when the style is
 * classic.
 */
#include "board/Christmas.h"

#include "board/GameLook.h"
#include "board/SettingsKeys.h"
#include "platform/SettingsStore.h"

namespace jw {

bool isChristmas(Styles style, const SettingsStore& settings) {
    return style == Styles::classic && settings.Get(setting::ClassicGameSceneBackground) > 6;
}

}  // namespace jw
