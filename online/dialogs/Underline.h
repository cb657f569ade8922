#pragma once

#include "platform/Component.h"

namespace jw {

class Button;
class Text;

// The underline of the forgot-password link: a line of underscores as long as the link's caption, drawn
// behind it in the link's colour.
class Underline : public Component {
  public:
    Text* underline = nullptr;
    Button* forgotPassword = nullptr;

    void Start() override;
};

}  // namespace jw
