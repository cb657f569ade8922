/*
 * Feeds each frame's time and the current play state to the game clock, then copies the clock's
 * texts and lit stars to the screen. Every change made through SetupTimer(), StopTimer() or
 * Update() ends in ShowClock().
 */
#include "screens/game/TimerGameplay.h"

#include <cmath>

#include "board/Road.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/ui/Text.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

void TimerGameplay::Awake() {
    ClaimInstanceNewestWins(this);
    // Copied once, so a later change of the field does not reach the clock.
    clock_.DisplayHours = DisplayHours;
}

void TimerGameplay::OnDestroy() {
    ReleaseInstance(this);
}

void TimerGameplay::SetupTimer() {
    ClaimInstanceNewestWins(this);
    clock_.SetupTimer();
    ShowClock();
}

void TimerGameplay::StopTimer() {
    clock_.StopTimer();
    ShowClock();
}

void TimerGameplay::Update(float deltaSeconds) {
    // Without a board there is no play to time.
    const PlayState* play = MahjongGameController::RunningPlay(engine());
    // A missing board is passed on as the main menu state, which also keeps the frame request
    // below from being made.
    const States state = play ? play->state : States::mainmenu;
    clock_.Update(deltaSeconds, state, engine().session().Get<Road>().speedPlay);
    ShowClock();
    // The shown time changes with the next whole second.
    if (clock_.isRunning && state == States::playing)
        engine().RequestFrameIn(1 - std::fmod(clock_.timer, 1.0f));
}

void TimerGameplay::ShowClock() {
    if (TimerText) TimerText->text = clock_.TimerText;
    if (ScoreText) ScoreText->text = clock_.ScoreText;
    for (size_t star = 0; star < stars.size(); ++star) {
        // With three lit stars, indices 0 to 2 are on and 3 is off.
        if (stars[star]) stars[star]->SetActive(static_cast<int>(star) < clock_.litStars);
    }
}

}  // namespace jw
