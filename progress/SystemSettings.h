#pragma once

#include "platform/Device.h"
#include "platform/SettingsStore.h"

namespace jw::MahjongSettings {

// The graphics quality the player chose: 0 low resources, 1 medium, 2 highest, kept in the settings store
// under "QualityLevel".
class SystemSettings {
  public:
    static constexpr int LOW_RESOURCES = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int HIGHEST = 2;

    // Reads "QualityLevel" (default highest).
    explicit SystemSettings(SettingsStore& store);

    int GetQualityLevel() const { return nQualityLevel; }
    void SwitchQualityLevel() { SetQualityLevel(NextQualityLevel(nQualityLevel)); }
    void SetQualityLevel(int newValue);
    // A level the engine does not define is refused: the refusal is logged and the engine keeps its level.
    void SetQuality(Device& device) const;

    // The button alternates between medium and highest; low resources is left with the first press.
    static int NextQualityLevel(int level) { return level >= HIGHEST ? MEDIUM : level + 1; }

    int nQualityLevel = HIGHEST;

  private:
    SettingsStore* store_;
};

}  // namespace jw::MahjongSettings
