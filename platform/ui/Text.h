#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Renderer.h"

namespace jw {

// UTF-8 text in its object's rectangle. Sizes are in canvas units, so texts grow with the canvas. With
// `bestFit` the text takes the largest size between `minSize` and `maxSize` at which it fits the rectangle.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 24;
    Color color = Color::Black();
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    bool raycastTarget = false;

    // The style the text is drawn with this frame, its size in pixels (best fit applied), its left and right
    // alignments swapped for a text that reads from right to left.
    TextStyle StyleFor(Renderer& renderer) const;
    // Whether the text, laid out as drawn, is wider than its rectangle, or taller once the room its last line
    // keeps below and above its em box is left out.
    bool Clipped(Renderer& renderer) const;

    void Render(Renderer& renderer) override;
    bool BlocksPointer() const override { return raycastTarget; }
    void Describe(nlohmann::json& out) const override;

  private:
    TextStyle BaseStyle(float pixelSize) const;
    float FittedPixelSize(Renderer& renderer, Rect box) const;

    // The last best-fit answer; the search measures the text several times, so it runs only on a change.
    struct FitKey {
        float width = -1;
        float height = -1;
        float minPixels = 0;
        float maxPixels = 0;
        bool bold = false;
        bool wrap = false;
        friend bool operator==(const FitKey&, const FitKey&) = default;
    };
    mutable FitKey fitKey_;
    mutable std::string fitText_;
    mutable float fittedPixels_ = 0;
};

}  // namespace jw
