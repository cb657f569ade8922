/*
 * Writes a new record set over the stored results and only then turns to the online statistics, so
 * a failed write stops the reset before the service is called.
 */
#include "progress/ScoresReset.h"

#include "board/GameModes.h"
#include "platform/Log.h"

namespace jw {

bool ScoresReset::OkButton_pressed() {
    if (!file_.Write(JadewellGameData())) {
        DebugLog("The scores were not reset: " + filename().string() + " could not be written");
        return false;
    }
    if (loggedIn_) online_.ResetScoresMahjongAndChapter();
    return true;
}

// No value tells the caller to leave the dialog's look as it is.
std::optional<std::string_view> ScoresReset::DialogPictureName(Styles style) {
    if (style == Styles::classic) return "classic_U_resetBox";
    if (style == Styles::barnyard) return "barnyard_U_resetBox";
    return std::nullopt;
}

}  // namespace jw
