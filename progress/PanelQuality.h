#pragma once

#include <optional>

#include "platform/Component.h"
#include "progress/QualityPanel.h"

namespace jw {

class Button;
class Text;

// The graphics-quality setting of a menu: a button that steps through the levels and a text naming the
// level in force. The engine's quality is applied when the panel starts and on each press.
class PanelQuality : public Component {
  public:
    // Screen data, set right after the component is added.
    Button* QualityButton = nullptr;
    Text* QualityButtonText = nullptr;
    Text* QualityText = nullptr;

    void Start() override;
    void QualityButtonPressed();

  private:
    void ShowLevel(std::string_view textKey);

    // The panel's settings, read from the store when the panel starts.
    std::optional<MahjongSettings::SystemSettings> settings_;
    std::optional<QualityPanel> panel_;
};

}  // namespace jw
