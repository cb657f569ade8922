/*
 * Steps the quality setting, applies it to the device and returns the key of the text that names
 * the resulting level.
 */
#include "progress/QualityPanel.h"

namespace jw {

using MahjongSettings::SystemSettings;

std::string_view QualityPanel::QualityButtonPressed() {
    settings_.SwitchQualityLevel();
    return ShowAndApplyLevel();
}

// Any level other than the two named ones gets the medium text.
std::string_view QualityPanel::QualityTextKey(int level) {
    if (level == SystemSettings::LOW_RESOURCES) return "qs_lowresources";
    if (level == SystemSettings::HIGHEST) return "qs_highest";
    return "qs_medium";
}

std::string_view QualityPanel::ShowAndApplyLevel() {
    settings_.SetQuality(device_);
    return QualityTextKey(settings_.GetQualityLevel());
}

}  // namespace jw
