/*
 * Works out how many pixels a canvas unit takes, and keeps the last result with the inputs it came
 * from, so a changed public field is noticed at the next call.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

namespace jw {

float Canvas::ScaleFor(Vec2 screenSize) const {
    if (scaled_ && scaled_->screen == screenSize && scaled_->reference == referenceResolution &&
        scaled_->match == matchWidthOrHeight && scaled_->withScreen == scaleWithScreen)
        return scaled_->scale;
    scaled_ = Scaled{screenSize, referenceResolution, matchWidthOrHeight, scaleWithScreen,
                     ScaleWorkedOut(screenSize)};
    return scaled_->scale;
}

float Canvas::ScaleWorkedOut(Vec2 screenSize) const {
    if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    // Blending in log space keeps the scale between the two ratios for every shape of screen.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With reference 1920x1080, screen 3840x540 and match 0.5, the logs are 1 and -1, so the scale
    // is 1; averaging the ratios 2 and 0.5 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace jw
