/*
 * Adds up frame durations and derives the time text, the points and the stars from the sum. Update
 * lets only frames of play through to RunTimer, which works everything out again from `timer` on
 * each frame, so rounding in the shown fields never builds up.
 */
#include "progress/GameClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "progress/ScoreRules.h"

namespace jw {

void GameClock::SetupTimer() {
    isRunning = true;
    GameTime_secs = 0;
    timer = 0;
    seconds = 0;
    minutes = 0;
    hours = 0;
    TimerText = "0:0";
}

void GameClock::StopTimer() {
    isRunning = false;
    SetupTimer();
}

void GameClock::Update(float deltaSeconds, States gameState, bool speedPlay) {
    if (gameState == States::playing) RunTimer(deltaSeconds, speedPlay);
}

void GameClock::RunTimer(float deltaSeconds, bool speedPlay) {
    if (!isRunning) return;
    timer += deltaSeconds;
    // Written so that a time that is not a number also starts again from 0.
    if (!(timer >= 0)) timer = 0;
    // The limit, 359999, is below 2^24, so a float holds it exactly.
    timer = std::min(timer, static_cast<float>(kLongestTimeSeconds));
    seconds = std::floor(std::fmod(timer, 60.0f));
    if (DisplayHours) {
        hours = std::floor(timer / 3600.0f);
        minutes = std::floor(std::fmod(timer / 60.0f, 60.0f));
    } else {
        // `hours` is not written in this branch and has to be 0, as SetupTimer leaves it, or the
        // sum below would count those hours twice.
        minutes = std::floor(timer / 60.0f);
    }
    TimerText = FormatTime();
    GameTime = TimerText;
    // Both forms give the same total. A timer of 3725.5 is 1 h 2 min 5 s with hours and 62 min 5 s
    // without, and either way 3725.
    GameTime_secs = static_cast<int>(hours * 3600 + minutes * 60 + seconds);
    ScoreText = std::to_string(PointsForTime(GameTime_secs));
    litStars = StarsForTime(GameTime_secs, speedPlay);
}

std::string GameClock::FormatTime() const {
    char text[64];
    if (DisplayHours) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    } else {
        // Minutes go past 59 when there is no hour field: 75:02.
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    }
    return text;
}

}  // namespace jw
