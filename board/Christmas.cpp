/*
 * Combines the current style with the stored background number to decide the Christmas variant.
 */
#include "board/Christmas.h"

#include "board/GamePlay.h"
#include "platform/SettingsStore.h"

namespace jw {

bool isChristmas(const SettingsStore& settings) {
    return GamePlay::style == Styles::classic && settings.GetInt("ClassicGameSceneBackground", 0) > 6;
}

}  // namespace jw
