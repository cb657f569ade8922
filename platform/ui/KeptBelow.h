#pragma once

#include "platform/Component.h"
#include "platform/Renderer.h"

namespace jw {

// Everything drawn before its object (a board's tiles, below the layer of its effects) rests from frame to
// frame: the renderer keeps its picture, brings it up to date only where it changed, and a frame of a small
// effect copies it rather than drawing every tile under the effect again.
class KeptBelow : public Component {
  public:
    void Render(Renderer& renderer) override { renderer.KeepBelow(); }
};

}  // namespace jw
