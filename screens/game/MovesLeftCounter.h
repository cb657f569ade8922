#pragma once

#include "platform/Component.h"

namespace jw {

class GameObject;
class MahjongBoard;
class Text;

// The number of free pairs on the board ("moves left"), shown on the game screen while "MovesLeftOn" is 1
// (off by default).
class MovesLeftCounter : public Component {
  public:
    // Screen data, set right after the component is added.
    GameObject* Holder = nullptr;
    Text* CountText = nullptr;

    void Update(float deltaSeconds) override;

    // Pairs of free tiles of one match class: two tiles of a class give one, three give three, four six.
    static int FreePairs(const MahjongBoard& board);

  private:
    int shownCount_ = -1;
};

}  // namespace jw
