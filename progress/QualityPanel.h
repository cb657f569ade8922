#pragma once

#include <string_view>

#include "platform/Device.h"
#include "progress/SystemSettings.h"

namespace jw {

// What the quality panel does: it names the current level and steps through the levels on a press. The
// engine's quality is applied only here, when the panel starts and on each press. The panel's component
// looks the returned keys up in the localization.
class QualityPanel {
  public:
    static constexpr std::string_view BUTTON_LABEL_KEY = "qs_quality";

    QualityPanel(MahjongSettings::SystemSettings& settings, Device& device)
        : settings_(settings), device_(device) {}

    // The key of the text that names the level now in force.
    std::string_view Start() { return ShowAndApplyLevel(); }
    std::string_view QualityButtonPressed();

    static std::string_view QualityTextKey(int level);

  private:
    std::string_view ShowAndApplyLevel();

    MahjongSettings::SystemSettings& settings_;
    Device& device_;
};

}  // namespace jw
