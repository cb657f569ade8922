#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/TextDirection.h"

namespace jw {

namespace {

// A text that reads from right to left starts at the right: its left and right alignments trade places.
HorizontalAlign ForReadingDirection(HorizontalAlign align, const std::string& text) {
    if (align == HorizontalAlign::Center || !ReadsRightToLeft(text)) return align;
    return align == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
}

}  // namespace

TextStyle Text::BaseStyle(float pixelSize) const {
    TextStyle style;
    style.size = pixelSize;
    style.color = color.WithAlpha(color.a * gameObject().InheritedAlpha());
    style.horizontal = ForReadingDirection(horizontal, text);
    style.vertical = vertical;
    style.wrap = wrap;
    style.bold = bold;
    return style;
}

float Text::FittedPixelSize(Renderer& renderer, Rect box) const {
    float scale = gameObject().PixelScale();
    FitKey key{box.w, box.h, std::round(minSize * scale), std::round(maxSize * scale), bold, wrap};
    if (key == fitKey_ && text == fitText_) return fittedPixels_;
    fitKey_ = key;
    fitText_ = text;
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

TextStyle Text::StyleFor(Renderer& renderer) const {
    if (!bestFit) return BaseStyle(std::round(fontSize * gameObject().PixelScale()));
    return BaseStyle(FittedPixelSize(renderer, gameObject().ScreenRect()));
}

void Text::Render(Renderer& renderer) {
    if (text.empty() || color.a * gameObject().InheritedAlpha() <= 0) return;
    renderer.DrawText(text, gameObject().ScreenRect(), StyleFor(renderer));
}

bool Text::Clipped(Renderer& renderer) const {
    const Rect box = gameObject().ScreenRect();
    const TextStyle style = StyleFor(renderer);
    const Vec2 size = renderer.MeasureText(text, style, box.w);
    // The height counts the last line by its em box: the line box above and below it is room for stacked
    // accents that most texts do not have (Noto's line box is more than a third taller than its em).
    std::string oneLine = text;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    const float lineHeight = renderer.MeasureText(oneLine, unwrapped, 0).y;
    const float spareRoom = std::max(0.0f, lineHeight - style.size);
    return size.x > box.w + 0.5f || size.y - spareRoom > box.h + 0.5f;
}

void Text::Describe(nlohmann::json& out) const {
    out["text"] = text;
    // Whether the text overflows its rectangle, as drawn this frame.
    if (Renderer* renderer = engine().renderer(); renderer && !text.empty())
        out["clipped"] = Clipped(*renderer);
}

}  // namespace jw
