/*
 * Shows the picture that belongs to the open page, and turns a finished drag into a press of the
 * level list's left or right arrow.
 */
#include "screens/levels/PageIndicator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "screens/levels/CanvasLevels.h"

namespace jw {

// An index outside the picture list is ignored: with 15 pictures, 0 to 14 are accepted.
void PageIndicator::GotoPage(int page) {
    if (!ImagePageIndicator || page < 0 || page >= static_cast<int>(SpritesPageIndicator.size())) return;
    ImagePageIndicator->sprite = SpritesPageIndicator[page];
}

void Swipe::OnBeginDrag(const DragEvent& event) {
    // The drag begins once the finger has moved a little, so this is within that little of the press.
    StartPosition = event.position - event.delta;
    last_ = event.position;
}

void Swipe::OnDrag(const DragEvent& event) {
    last_ = event.position;
}

void Swipe::OnEndDrag(const DragEvent& event) {
    last_ = event.position;
    const Vec2 moved = last_ - StartPosition;
    // The vertical test comes first and wins: a drag of 300 pixels across and 250 down turns no
    // page with the default limits.
    if (std::fabs(moved.y) > SwipeMinVertical) {
        DebugLog(moved.y < 0 ? "===================== VERTICAL ARRIBA!"
                             : "===================== VERTICAL ABAJO!");
        return;
    }
    CanvasLevels* levels = gameObject().GetComponentInParent<CanvasLevels>();
    // The distance must exceed the limit; with the default, exactly 120 pixels does nothing.
    if (std::fabs(moved.x) <= SwipeMinHorizontal || !levels) return;
    // The list follows the finger: a drag from x = 500 to x = 350 moves by -150 and opens the next
    // page.
    if (moved.x > 0) {
        DebugLog("===================== HORIZONTAL DERECHA! ---------->");
        levels->ArrowLeftButton_Pressed();
    } else {
        DebugLog("===================== <---------- HORIZONTAL IZQUIERDA!");
        levels->ArrowRightButton_Pressed();
    }
}

}  // namespace jw
