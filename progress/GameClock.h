#pragma once

#include <string>

#include "board/GameModes.h"
#include "board/PlayState.h"

namespace jw {

// The game screen's clock without its widgets: it counts the playing time, and says what the time text, the
// points text and the lit stars should be. The screen's clock component feeds it each frame's duration and
// copies `TimerText`, `ScoreText` and `litStars` to its widgets.
class GameClock {
  public:
    GameClock() { SetupTimer(); }

    // The clock stands at 99:59:59, so that no stored or counted time can overflow the arithmetic of the
    // time, its text or its points. A saved game with a longer time is refused.
    static constexpr int kLongestTimeSeconds = kLongestPlaySeconds;

    // Back to zero and running; "0:0" stands until the first frame of play writes the real form.
    void SetupTimer();
    void StartTimer() { isRunning = true; }
    void ResumeTimer() { isRunning = true; }
    // The time shown and the stars stay as they are.
    void PauseTimer() { isRunning = false; }
    void StopTimer();

    // One frame: time moves only while the game is being played, so start messages, repositioning and a
    // cleared board do not count even when the clock is running.
    void Update(float deltaSeconds, States gameState, bool speedPlay);
    void RunTimer(float deltaSeconds, bool speedPlay);

    // Public so that a restored saved game can preset it.
    float timer = 0;
    float seconds = 0;
    float minutes = 0;
    float hours = 0;
    bool isRunning = true;
    bool DisplayHours = false;
    int GameTime_secs = 0;
    std::string GameTime;

    std::string TimerText;
    std::string ScoreText;
    int litStars = 0;

  private:
    std::string FormatTime() const;
};

}  // namespace jw
