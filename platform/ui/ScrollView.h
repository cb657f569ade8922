#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

class GameObject;

// A window onto a larger `content` child that the pointer drags about. The content never leaves the window
// open at an end, and keeps gliding for a moment after a flick. The normalized position is (0, 0) at the
// left and bottom ends and (1, 1) at the right and top ends; an axis whose content fits the window has no
// position of its own and reads 0.
class ScrollView : public Component {
  public:
    GameObject* content = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the glide speed left after one second

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }

    void Update(float deltaSeconds) override;
    void OnBeginDrag(const DragEvent&) override;
    void OnDrag(const DragEvent& event) override;
    void OnEndDrag(const DragEvent&) override { dragging_ = false; }
    void OnScroll(Vec2 delta) override;
    bool HandlesDrag() const override { return true; }
    bool ClipsChildren() const override { return true; }
    bool BlocksPointer() const override { return true; }

  private:
    // Pixels per canvas unit of the content's layout.
    float ContentUnit() const;
    // How far the content can move in pixels on each axis (0 where it fits).
    Vec2 Range() const;
    // Moves the content by `pixels` on the enabled axes, stopping at the ends; returns the part not moved.
    Vec2 MoveContent(Vec2 pixels);

    bool dragging_ = false;
    Vec2 draggedThisFrame_;
    Vec2 velocity_;  // pixels per second
};

}  // namespace jw
