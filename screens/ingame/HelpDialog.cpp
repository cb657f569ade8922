/*
 * Moves the help panel from open through fading to hidden; Advance finishes what
 * CloseButton_Pressed starts.
 */
#include "screens/ingame/HelpDialog.h"

#include "board/TimedReshuffle.h"

namespace jw {

void HelpDialog::ShowHelpDialog(PlayState& play) {
    sortingOrder_ = kOpenSortingOrder;
    play.state = States::helpscreen;
    panelShown_ = true;
    isVisible_ = true;
}

void HelpDialog::CloseButton_Pressed(PlayState& play) {
    isVisible_ = false;
    hideIn_ = kHideDelaySeconds;
    play.state = States::playing;
}

void HelpDialog::Advance(float elapsedSeconds) {
    if (hideIn_ < 0) return;
    hideIn_ -= elapsedSeconds;
    // Subtracted frame times seldom land exactly on zero, so a remainder within the tolerance
    // counts as over.
    if (hideIn_ > TimedReshuffle::kTolerance) return;
    hideIn_ = -1;
    panelShown_ = false;
    sortingOrder_ = kClosedSortingOrder;
}

}  // namespace jw
