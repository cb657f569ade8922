/*
 * Fits the canvas and its level pages to the screen's width divided by its height, once on Awake
 * and again when Update sees a new size.
 */
#include "screens/levels/LevelsMenuScaler.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace jw {

// The steps are tested from wide to square: 16:9 (1.78) gives 1, 4:3 (1.33) gives 0.9 and 5:4
// (1.25) gives 0.8. From 1.26 up to and including 1.29 there is no value.
std::optional<float> LevelPageScale(float a) {
    if (a > 1.49f) return 1.0f;
    if (a > 1.29f) return 0.9f;
    if (a >= 1.26f) return std::nullopt;
    return 0.8f;
}

void LevelsMenuScaler::Awake() {
    lastScreenSize_ = engine().ScreenSize();
    ScalePanel();
}

void LevelsMenuScaler::Update(float) {
    const Vec2 size = engine().ScreenSize();
    if (size.x == lastScreenSize_.x && size.y == lastScreenSize_.y) return;
    lastScreenSize_ = size;
    ScalePanel();
}

float LevelsMenuScaler::GetAspectRatio() const {
    const Vec2 size = engine().ScreenSize();
    // A screen without height counts as square, which avoids a division by zero.
    return size.y > 0 ? size.x / size.y : 1.0f;
}

void LevelsMenuScaler::ScalePanel() {
    const float a = GetAspectRatio();
    if (auto* canvas = gameObject().GetComponent<Canvas>()) {
        canvas->matchWidthOrHeight = a < 1 ? 0.0f : 1.0f;
        DebugLogOnce(a < 1 ? "Canvas Scale: Width" : "Canvas Scale: Height");
    }
    const std::optional<float> scale = LevelPageScale(a);
    // Without a value the pages keep whatever scale they had last, which after a resize may be
    // that of the earlier shape.
    if (!scale) return;
    for (GameObject* page : PanelPages)
        if (page) page->rect().scale = {*scale, *scale};
}

}  // namespace jw
