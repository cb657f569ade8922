#pragma once

#include "platform/Component.h"

namespace jw {

class Text;

// The play option, in the browser game only, that fetches and keeps the whole game for offline play at once
// rather than each part when first needed. Its state reads off, the share kept so far while the files
// arrive, and on once all of them are kept.
class WholeGameOption : public Component {
  public:
    static constexpr float kProgressSeconds = 0.25f;
    // Screen data, set right after the component is added.
    Text* State = nullptr;

    void OnEnable() override;
    void Pressed();

  private:
    void ShowState();
    bool watching_ = false;
};

}  // namespace jw
