#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace jw {

class GameObject;

// Something the keyboard can focus and press: a button, or a free tile of the board.
struct FocusTarget {
    // Only compared, never followed; the engine makes the focus forget an object when it is deleted.
    const GameObject* object = nullptr;
    Rect area;
    std::function<void()> press;
    // The focus first shows among the preferred targets when there are any (the free tiles of a board).
    bool preferred = false;
};

// Keyboard play: the arrow keys move a visible focus to the nearest target in their direction, Return or
// Space presses the focused one. The focus shows from the first arrow key and hides at the next press of a
// pointer, so it never stands in the way of touch and mouse play.
class KeyboardFocus {
  public:
    // One frame's keys among this frame's targets; true when the focus moved, showed or pressed.
    bool Step(const std::vector<std::string_view>& keysDown, const std::vector<FocusTarget>& targets);
    void Hide() { shown_ = false; }
    // The focused object is gone. The focus keeps its place, so that the next arrow moves on from where the
    // object stood (a pair taken), but it is no longer that object's.
    void Forget(const GameObject* object) {
        if (object == focused_) focused_ = nullptr;
    }
    // The focused target's area while the focus shows.
    std::optional<Rect> ShownArea() const;
    const GameObject* Focused() const { return shown_ && present_ ? focused_ : nullptr; }

    static constexpr float kRingThickness = 6;

  private:
    const FocusTarget* Find(const std::vector<FocusTarget>& targets) const;
    const FocusTarget* Nearest(const std::vector<FocusTarget>& targets, Vec2 from, Vec2 direction) const;

    const GameObject* focused_ = nullptr;
    Rect area_;
    bool shown_ = false;
    // Whether the focused target was among the targets of the last step.
    bool present_ = false;
};

}  // namespace jw
