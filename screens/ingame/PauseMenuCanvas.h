#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/SettingsStore.h"

namespace jw {

class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;

// The pause menu of a game screen: the pause button, the back key, focus loss and the application going to
// the background open a side panel over a dimmed board, with Resume, Replay, Levels and four toggles
// (music, sounds, visual effects, the clock display) that act at once and are remembered. The clock stops
// while paused and runs again two seconds after Resume.
class PauseMenuCanvas : public Component {
  public:
    enum class ButtonMode { Off = 0, On = 1 };
    static constexpr float kResumeClockDelaySeconds = 2;
    static constexpr float kClockTextOpacity = 0.7529f;

    // Screen data, set right after the component is added.
    GameObject* BackgroundPanel = nullptr;
    GameObject* SidePanel = nullptr;
    Animator* BackgroundPanelAnimator = nullptr;
    Animator* SidePanelAnimator = nullptr;
    Text* TimerText = nullptr;
    Text* ScoreText = nullptr;
    GameObject* starHolder = nullptr;
    // The plate behind the clock's texts: with the clock hidden it goes too, so no empty bar is left.
    Image* clockPlate = nullptr;
    Button* PauseButton = nullptr;
    Button* ResumeButton = nullptr;
    Button* LevelsButton = nullptr;
    Button* ReplayButton = nullptr;
    Button* MusicButton = nullptr;
    Button* SoundsButton = nullptr;
    Button* EffectsButton = nullptr;
    Button* TimerButton = nullptr;
    // Each toggle's picture when on and when off, and its pressed picture in each state.
    std::string SpriteMusicOn, SpriteMusicOff, SpriteSoundsOn, SpriteSoundsOff;
    std::string SpriteEffectsOn, SpriteEffectsOff, SpriteTimerOn, SpriteTimerOff;
    std::string MusicOn_State, MusicOff_State, SoundsOn_State, SoundsOff_State;
    std::string EffectsOn_State, EffectsOff_State, TimerOn_State, TimerOff_State;
    AudioSource* barnyardBackgroundSounds = nullptr;

    ButtonMode MusicButtonMode = ButtonMode::On;
    ButtonMode SoundsButtonMode = ButtonMode::On;
    ButtonMode EffectsButtonMode = ButtonMode::On;
    ButtonMode TimerButtonMode = ButtonMode::On;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void PauseButton_Pressed();
    void ResumeButton_Pressed();
    void ReplayButton_Pressed();
    void LevelsButton_Pressed();
    void MusicButton_Pressed();
    void SoundsButton_Pressed();
    void EffectsButton_Pressed();
    void TimerButton_Pressed();
    void InvokeResumeTimer();
    void gotoSceneTournament();

    void UpdateMusicButtonTextures();
    void UpdateSoundsButtonTextures();
    void UpdateEffectsButtonTextures();
    void UpdateTimerButtonTextures();

    bool hasFocus() const { return hasFocus_; }
    // Whether the side panel is out, for the headless dump.
    bool MenuShown() const;

  private:
    void ShowMenu(bool paused);
    void ShowClockTexts();
    void StoreFlag(const IntSetting& key, int value);

    bool hasFocus_ = true;
};

}  // namespace jw
