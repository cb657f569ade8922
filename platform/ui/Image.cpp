/*
 * Draws a plain fill or a picture in the object's rectangle, fitted in one of several ways. Render
 * settles the colour first, then fetches the texture through a one-entry cache keyed by the shown
 * path, so a button swapping sprites causes a new lookup only when the path changes.
 */
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

namespace jw {

namespace {

// The largest rectangle of the texture's shape that fits `area`, centred in it.
Rect FitAspect(Rect area, const TextureHandle& texture) {
    if (texture.width <= 0 || texture.height <= 0 || area.w <= 0 || area.h <= 0) return area;
    float textureAspect = static_cast<float>(texture.width) / static_cast<float>(texture.height);
    // An area of 300 x 100 is wider than a 200 x 100 picture, so the height decides: the result is
    // 200 wide, moved in by 50.
    if (area.w / area.h > textureAspect) {
        float width = area.h * textureAspect;
        return {area.x + (area.w - width) / 2, area.y, width, area.h};
    }
    float height = area.w / textureAspect;
    return {area.x, area.y + (area.h - height) / 2, area.w, height};
}

// The smallest rectangle of the texture's shape that covers `area`, centred on it (the rest is cut off).
Rect CoverAspect(Rect area, const TextureHandle& texture) {
    if (texture.width <= 0 || texture.height <= 0 || area.w <= 0 || area.h <= 0) return area;
    float textureAspect = static_cast<float>(texture.width) / static_cast<float>(texture.height);
    // The opposite choice to FitAspect: for the same 300 x 100 area and 200 x 100 picture the
    // width decides, giving a height of 150 that starts 25 above the area.
    if (area.w / area.h > textureAspect) {
        float height = area.w / textureAspect;
        return {area.x, area.y + (area.h - height) / 2, area.w, height};
    }
    float width = area.h * textureAspect;
    return {area.x + (area.w - width) / 2, area.y, width, area.h};
}

}  // namespace

Color Image::ShownColor() const {
    Color shown = color * stateTint;
    return shown.WithAlpha(shown.a * gameObject().InheritedAlpha());
}

TextureHandle Image::Texture(Renderer& renderer) {
    const std::string& wanted = ShownSprite();
    if (wanted != loadedSprite_) {
        // Remembered whatever the load returns, so a missing picture is not asked for again on
        // every frame.
        loadedSprite_ = wanted;
        texture_ = renderer.LoadTexture(wanted);
    }
    return texture_;
}

void Image::Render(Renderer& renderer) {
    Color shown = ShownColor();
    if (shown.a <= 0) return;
    Rect area = gameObject().ScreenRect();
    if (ShownSprite().empty()) {
        renderer.FillRect(area, shown);
        return;
    }
    TextureHandle texture = Texture(renderer);
    if (!texture.valid()) return;  // the renderer has logged the missing picture
    // The modes exclude each other in this order: sliced wins over coverArea, and coverArea over
    // preserveAspect.
    if (sliced) {
        renderer.DrawTexture(texture, area, shown, &border);
        return;
    }
    if (coverArea) {
        // The covering rectangle can reach beyond the area, and the clip cuts that part off.
        renderer.PushClip(area);
        renderer.DrawTexture(texture, CoverAspect(area, texture), shown);
        renderer.PopClip();
        return;
    }
    renderer.DrawTexture(texture, preserveAspect ? FitAspect(area, texture) : area, shown);
}

void Image::Describe(nlohmann::json& out) const {
    out["image"] = ShownSprite();
}

}  // namespace jw
