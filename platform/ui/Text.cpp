#include "platform/ui/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

namespace jw {

TextStyle Text::BaseStyle(float pixelSize) const {
    TextStyle style;
    style.size = pixelSize;
    style.color = color.WithAlpha(color.a * gameObject().InheritedAlpha());
    style.horizontal = horizontal;
    style.vertical = vertical;
    style.wrap = wrap;
    style.bold = bold;
    return style;
}

float Text::FittedPixelSize(Renderer& renderer, Rect box) {
    float scale = gameObject().PixelScale();
    FitKey key{text, box.w, box.h, std::round(minSize * scale), std::round(maxSize * scale), bold, wrap};
    if (key == fitKey_) return fittedPixels_;
    fitKey_ = key;
    // Fonts come in whole pixel sizes; search them for the largest that fits, down to the smallest allowed.
    int low = static_cast<int>(std::max(1.0f, key.minPixels));
    int high = static_cast<int>(std::max(key.minPixels, key.maxPixels));
    int best = low;
    while (low <= high) {
        int middle = (low + high) / 2;
        Vec2 size = renderer.MeasureText(text, BaseStyle(static_cast<float>(middle)), box.w);
        if (size.x <= box.w + 0.5f && size.y <= box.h + 0.5f) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    fittedPixels_ = static_cast<float>(best);
    return fittedPixels_;
}

TextStyle Text::StyleFor(Renderer& renderer) {
    if (!bestFit) return BaseStyle(std::round(fontSize * gameObject().PixelScale()));
    return BaseStyle(FittedPixelSize(renderer, gameObject().ScreenRect()));
}

void Text::Render(Renderer& renderer) {
    if (text.empty() || color.a * gameObject().InheritedAlpha() <= 0) return;
    renderer.DrawText(text, gameObject().ScreenRect(), StyleFor(renderer));
}

void Text::Describe(nlohmann::json& out) const {
    out["text"] = text;
}

}  // namespace jw
