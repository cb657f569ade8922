/*
 * Gives an object its landscape or portrait rect, rewriting it only when the screen's orientation
 * differs from the last one applied.
 */
#include "screens/layout/OrientationRect.h"

#include "platform/Engine.h"

namespace jw {

void OrientationRect::Apply() {
    const Vec2 screen = engine().ScreenSize();
    const bool isPortrait = screen.y > screen.x;
    if (appliedPortrait_ == isPortrait) return;
    appliedPortrait_ = isPortrait;
    gameObject().rect() = isPortrait ? portrait : landscape;
}

}  // namespace jw
