#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace jw {

class Button;
class GameObject;

// The calm notice that the board on screen can no longer be cleared, from the verdict the board controller
// works out off the frame after every pair. It offers to go back to the last position that could still be
// cleared (undoing as many pairs as that takes), to reshuffle, or to play on. An option ("NoWinningLineOn",
// 1 = on, the default). A board with no free pair left reshuffles itself and needs no notice.
class NoWinningLineCanvas : public Component {
  public:
    // Screen data, set right after the component is added.
    GameObject* Notice = nullptr;
    Button* UndoButton = nullptr;

    void Awake() override;
    void Update(float deltaSeconds) override;

    void UndoButton_Pressed();
    void ReshuffleButton_Pressed();
    void CloseButton_Pressed();

  private:
    bool WantsNotice() const;
    void Hide();

    // The position the player chose to play on from: the notice does not come back for it.
    uint64_t dismissedVersion_ = 0;
    bool dismissed_ = false;
};

}  // namespace jw
