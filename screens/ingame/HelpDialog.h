#pragma once

#include "board/PlayState.h"

namespace jw {

// The help dialog of the side buttons: opening it stops play at once; closing it restarts play at once
// while the panel fades out for 0.8 s before it is hidden.
class HelpDialog {
  public:
    static constexpr float kHideDelaySeconds = 0.8f;
    static constexpr int kOpenSortingOrder = 4;
    static constexpr int kClosedSortingOrder = 1;

    // Sets the screen's state of play to `helpscreen`.
    void ShowHelpDialog(PlayState& play);
    // Sets the screen's state of play to `playing`.
    void CloseButton_Pressed(PlayState& play);
    // Feeds the frame time; hides the panel once the fade is over.
    void Advance(float elapsedSeconds);

    // What the screen shows: the side buttons' drawing order, the background panel, the animator's
    // "isVisible" flag.
    int SortingOrder() const { return sortingOrder_; }
    bool BackgroundPanelShown() const { return panelShown_; }
    bool isVisible() const { return isVisible_; }
    // Negative when no fade runs.
    double SecondsUntilHidden() const { return hideIn_; }

  private:
    int sortingOrder_ = kClosedSortingOrder;
    bool panelShown_ = false;
    bool isVisible_ = false;
    // Seconds left of the fade; negative when no fade runs.
    double hideIn_ = -1;
};

}  // namespace jw
