#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jw {

// Small builders for the widgets that screens put together over and over.

// A child object with a text.
Text& AddText(GameObject& parent, const std::string& name, const RectTransform& layout,
              const std::string& text, float size, Color color);
// A child object with a picture (an empty `sprite` fills it with the image's colour).
Image& AddImage(GameObject& parent, const std::string& name, const RectTransform& layout,
                const std::string& sprite);
// A button drawn with a nine-slice picture and a bold label that keeps to one line.
Button& AddLabelledButton(GameObject& parent, const std::string& name, const RectTransform& layout,
                          const std::string& sprite, NineSlice border, const std::string& label, float size,
                          Color labelColor);

}  // namespace jw
