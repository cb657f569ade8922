#pragma once

#include "platform/Component.h"

namespace jw {

// Keeps what lies below its object inside the object's rectangle, for drawing and for the pointer alike:
// a board zoomed past its area is cut at the area's edge rather than drawn under the controls around it.
class ClipArea : public Component {
  public:
    bool ClipsChildren() const override { return true; }
};

}  // namespace jw
