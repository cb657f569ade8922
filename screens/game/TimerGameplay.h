#pragma once

#include <array>

#include "platform/Component.h"
#include "progress/GameClock.h"

namespace jw {

class GameObject;
class Text;

// The game screen's clock: the GameClock rules fed with each frame's time, shown in the screen's time and
// points texts and its four stars. Time moves only while the game is being played.
class TimerGameplay : public Component {
  public:
    // Screen data, set right after the component is added.
    bool DisplayHours = false;
    Text* TimerText = nullptr;
    Text* ScoreText = nullptr;
    std::array<GameObject*, 4> stars{};

    void Awake() override;
    void Start() override { SetupTimer(); }
    void Update(float deltaSeconds) override;
    void OnDestroy() override;

    void SetupTimer();
    void StartTimer() { clock_.StartTimer(); }
    void ResumeTimer() { clock_.ResumeTimer(); }
    void PauseTimer() { clock_.PauseTimer(); }
    void StopTimer();
    // A restored game continues from its saved seconds.
    void SetTimer(float seconds) { clock_.timer = seconds; }

    bool isRunning() const { return clock_.isRunning; }
    float timer() const { return clock_.timer; }
    int GameTime_secs() const { return clock_.GameTime_secs; }
    const std::string& GameTime() const { return clock_.GameTime; }
    int LitStars() const { return clock_.litStars; }

  private:
    void ShowClock();

    GameClock clock_;
};

}  // namespace jw
