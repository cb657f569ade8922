#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class Text;

// Gives a text widget of the screen the text of its key in the player's language, once, before the screen's
// first frame.
class SetUITextLocalizedText : public Component {
  public:
    // Screen data, set right after the component is added.
    Text* uiText = nullptr;
    std::string localizationKey;
    // Upper case as the device's culture writes it.
    bool uppercase = false;

    void Start() override;
};

}  // namespace jw
