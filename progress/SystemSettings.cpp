#include "progress/SystemSettings.h"

#include <memory>
#include <string>

#include "board/SettingsKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace jw::MahjongSettings {

SystemSettings::SystemSettings(SettingsStore& store) : store_(&store) {
    nQualityLevel = store.Get(setting::QualityLevel);
}

SystemSettings& SystemSettings::Instance() {
    static std::unique_ptr<SystemSettings> instance;
    SettingsStore& store = Engine::Current()->settings();
    // A new engine is a new run with its own store; the old instance would point into the old one.
    if (!instance || instance->store_ != &store) instance = std::make_unique<SystemSettings>(store);
    return *instance;
}

void SystemSettings::SetQualityLevel(int newValue) {
    nQualityLevel = newValue;
    store_->Set(setting::QualityLevel, newValue);
    store_->Save();
}

void SystemSettings::SetQuality(Device& device) const {
    if (nQualityLevel < 0 || nQualityLevel >= static_cast<int>(device.qualityLevelNames.size())) {
        DebugLog("FAIL >>>> System Settings - Set Quality - Error: the engine has no quality level " +
                 std::to_string(nQualityLevel));
        return;
    }
    device.SetQualityLevel(nQualityLevel);
}

}  // namespace jw::MahjongSettings
