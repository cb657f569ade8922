/*
 * Keeps the chosen quality level in memory and in the settings store, and hands it to the device
 * only when SetQuality is called.
 */
#include "progress/SystemSettings.h"

#include <string>

#include "board/SettingsKeys.h"
#include "platform/Log.h"

namespace jw::MahjongSettings {

SystemSettings::SystemSettings(SettingsStore& store) : store_(&store) {
    nQualityLevel = store.Get(setting::QualityLevel);
}

void SystemSettings::SetQualityLevel(int newValue) {
    nQualityLevel = newValue;
    store_->Set(setting::QualityLevel, newValue);
    store_->Save();
}

void SystemSettings::SetQuality(Device& device) const {
    // Neither the constructor nor SetQualityLevel checks the range: with three names, 0 to 2 pass,
    // -1 and 3 do not.
    if (nQualityLevel < 0 || nQualityLevel >= static_cast<int>(device.qualityLevelNames.size())) {
        DebugLog("FAIL >>>> System Settings - Set Quality - Error: the engine has no quality level " +
                 std::to_string(nQualityLevel));
        return;
    }
    device.SetQualityLevel(nQualityLevel);
}

}  // namespace jw::MahjongSettings
