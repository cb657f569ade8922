#pragma once

#include <string_view>

namespace jw {

enum class States {
    mainmenu = 0,
    positioning = 1,
    starting = 2,
    playing = 3,
    paused = 4,
    repositioning = 5,
    showinstructions = 6,
    levelcleared = 7,
    helpscreen = 8
};

// Where play stands on a game screen, and the seconds spent in its timed steps. Each game screen holds its
// own, from the main menu state on: a new screen starts afresh and a screen left behind takes its state with
// it.
struct PlayState {
    States state = States::mainmenu;
    // Seconds since the board began to be placed (augmented reality).
    float startedPositioningTime = 0;
    // Seconds the start message has shown (augmented reality).
    float startMessageTime = 0;
    // Seconds since play began: tiles ignore touches in its first moment.
    float startedPlayingTime = 0;
    // Seconds the instructions have shown (augmented reality).
    float showInstructionsTime = 0;

    bool Playing() const { return state == States::playing; }
    // Play begins (again), `secondsIn` seconds into it.
    void StartPlaying(float secondsIn = 0) {
        state = States::playing;
        startedPlayingTime = secondsIn;
    }
};

// The component of a screen that holds the screen's state of play, for those that look for it without
// knowing the screen: the board controller of a game screen, or a screen whose board comes later.
class PlayStateHolder {
  public:
    virtual PlayState& play() = 0;

  protected:
    ~PlayStateHolder() = default;
};

std::string_view NameOf(States value);

}  // namespace jw
