#include "board/Christmas.h"

#include "board/GamePlay.h"
#include "board/SettingsKeys.h"
#include "platform/SettingsStore.h"

namespace jw {

bool isChristmas(const SettingsStore& settings) {
    return GamePlay::style == Styles::classic && settings.Get(setting::ClassicGameSceneBackground) > 6;
}

}  // namespace jw
