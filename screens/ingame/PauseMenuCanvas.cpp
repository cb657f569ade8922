/*
 * Runs the pause menu: it stops and restarts play, leaves for the level list or a replay, and
 * flips the music, sound, effects and timer switches. The switches live in the session, where
 * other screens can read them, and are copied to the settings store on each press. Start loads
 * them from there and each button's look is then derived from the session value, so a switch has
 * to be changed before its Update...ButtonTextures call. The state of play is changed through
 * MahjongGameController.
 */
#include "screens/ingame/PauseMenuCanvas.h"

#include "audio/MusicEffect.h"
#include "audio/SoundEffect.h"
#include "board/Christmas.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SaveTheGameModule.h"
#include "board/SettingsKeys.h"
#include "online/LeaderboardRows.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/EndOfPuzzle.h"
#include "screens/flow/Navigation.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/TimerGameplay.h"
#include "screens/ingame/GameScreenDump.h"

namespace jw {

namespace {

using ButtonMode = PauseMenuCanvas::ButtonMode;

ButtonMode ModeOf(bool on) {
    return on ? ButtonMode::On : ButtonMode::Off;
}

// A toggle shows the picture of its state, and the pressed picture of that state.
void ShowToggle(Button* button, ButtonMode mode, const std::string& on, const std::string& off,
                const std::string& onPressed, const std::string& offPressed) {
    if (!button) return;
    const bool isOn = mode == ButtonMode::On;
    // The resting picture belongs to the Image on the button's object, the pressed one to the
    // button itself, so both are set.
    if (Image* image = button->gameObject().GetComponent<Image>()) image->sprite = isOn ? on : off;
    button->sprites.pressed = isOn ? onPressed : offPressed;
}

// The module is made just for this one call. Its callback describes the running game by the road's
// puzzle and holds the engine by reference, which is fine as the module is gone when the statement
// ends.
void DeleteSavedGame(Engine& engine) {
    SaveTheGameModule(engine.dataFolder().PathOf(SaveTheGameModule::SAVED_GAME_FILE), [&engine] {
        return SaveTheGameModule::RunningGame{engine.session().Get<Road>().speedPlay, 0, 0,
                                              engine.session().Get<Road>().puzzle};
    }).DeleteFile();
}

}  // namespace

// The dump callback captures the engine and not this menu, so it stays valid after the menu is
// destroyed.
void PauseMenuCanvas::Awake() {
    ClaimInstanceNewestWins(this);
    // The section reads whichever game screen runs, so a left screen leaves nothing behind.
    engine().AddDumpSection("gameScreen", [&game = engine()] { return DumpGameScreen(game); });
}

void PauseMenuCanvas::OnDestroy() {
    ReleaseInstance(this);
}

// Each setting is loaded before the button that shows it is drawn. ShowClockTexts comes after
// `showTimer` is set, because it reads that value.
void PauseMenuCanvas::Start() {
    SettingsStore& settings = engine().settings();
    GameLook& look = engine().session().Get<GameLook>();
    look.showEffects = settings.Get(setting::VisualEffectsOn) == 1;
    UpdateEffectsButtonTextures();
    // The music player reads its switch from the settings when it is made.
    MusicEffect::Of(engine());
    UpdateMusicButtonTextures();
    // The stored value means muted: 1 is silence, although the key is called SoundOn. Effects and
    // timer are stored the other way round, with 1 for shown.
    engine().session().Get<SoundSwitch>().isMute = settings.Get(setting::SoundOn) == 1;
    UpdateSoundsButtonTextures();
    look.showTimer = settings.Get(setting::ShowTimerOn) == 1;
    UpdateTimerButtonTextures();
    ShowClockTexts();
    ShowMenu(false);
}

// Losing the focus opens the menu, but regaining it doesn't close it; the player has to resume.
// Other states, such as the help screen, are left as they are. If a pause event follows, play is
// no longer `playing` and nothing happens twice.
void PauseMenuCanvas::OnApplicationFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    if (!hasFocus && MahjongGameController::RunningPlayIs(engine(), States::playing)) PauseButton_Pressed();
}

void PauseMenuCanvas::OnApplicationPause(bool paused) {
    if (paused && MahjongGameController::RunningPlayIs(engine(), States::playing)) PauseButton_Pressed();
}

bool PauseMenuCanvas::MenuShown() const {
    // A panel that slides out is on its way: the menu is closed.
    return SidePanel && SidePanel->activeInHierarchy() &&
           (!SidePanelAnimator || SidePanelAnimator->GetBool("isPaused"));
}

void PauseMenuCanvas::ShowMenu(bool paused) {
    // With animations the panels slide and fade in and out on their own; without, they are shown or hidden.
    for (auto [panel, animator] :
         {std::pair{BackgroundPanel, BackgroundPanelAnimator}, std::pair{SidePanel, SidePanelAnimator}}) {
        if (animator) {
            animator->SetBool("isPaused", paused);
            // The panel is activated on opening only. On closing it stays active, since an
            // inactive panel couldn't play its way out; MenuShown therefore looks at the
            // animator's flag as well.
            if (paused && panel) panel->SetActive(true);
        } else if (panel) {
            panel->SetActive(paused);
        }
    }
}

void PauseMenuCanvas::PauseButton_Pressed() {
    // A second press while the menu is open, or a press during the help screen, does nothing.
    if (!MahjongGameController::RunningPlayIs(engine(), States::playing)) return;
    MahjongGameController::SetRunningPlay(engine(), States::paused);
    ShowMenu(true);
}

// Play restarts at once, but the clock is held for kResumeClockDelaySeconds, so the player isn't
// charged for the moment in which the menu closes.
void PauseMenuCanvas::ResumeButton_Pressed() {
    ShowMenu(false);
    if (TimerGameplay* clock = InstanceOf<TimerGameplay>(engine())) clock->PauseTimer();
    MahjongGameController::SetRunningPlay(engine(), States::playing);
    Invoke(kResumeClockDelaySeconds, [this] { InvokeResumeTimer(); });
}

void PauseMenuCanvas::InvokeResumeTimer() {
    // The clock is looked up again because it may be gone by the time the delay is over.
    if (TimerGameplay* clock = InstanceOf<TimerGameplay>(engine())) clock->ResumeTimer();
}

void PauseMenuCanvas::ReplayButton_Pressed() {
    const PuzzleChoice& puzzle = engine().session().Get<Road>().puzzle;
    // Only a normal puzzle has its saved game dropped; a replay in another mode leaves the file
    // alone.
    if (puzzle.mode == GameModes::normal) DeleteSavedGame(engine());
    FadeToReplayScreen(engine(), puzzle);
}

void PauseMenuCanvas::LevelsButton_Pressed() {
    // A tournament puzzle goes back to the weekly list and returns early, so the saved game, the
    // level page and the last game type stay untouched.
    if (engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament) {
        MahjongGameController::SetRunningPlay(engine(), States::mainmenu);
        gotoSceneTournament();
        return;
    }
    // Leaving a puzzle through the menu discards it.
    DeleteSavedGame(engine());
    MahjongGameController::SetRunningPlay(engine(), States::mainmenu);
    Road& road = engine().session().Get<Road>();
    // The page is worked out from the level being left, so that the list can open where that level
    // is.
    road.levelsPage = LevelsPageOf(road.puzzle.level);
    StoreFlag(setting::LastLevelPage, road.levelsPage);
    GameLook& look = engine().session().Get<GameLook>();
    // The type is copied before SetGameTypePair is called on the look. For `armahjong` that call
    // is skipped and the look stays as it is, but the destination and the stored game type are
    // still taken from the type.
    const GameTypes type = look.gameType;
    const LevelsDestination destination = PauseMenuLevelsScreen(type);
    if (type != GameTypes::armahjong) look.SetGameTypePair(type);
    StoreFlag(setting::LastGameType, destination.lastGameType);
    FadeToScreenOrMainMenu(engine(), destination.screen);
}

void PauseMenuCanvas::gotoSceneTournament() {
    GameLook& look = engine().session().Get<GameLook>();
    // Every other look goes back to the classic one with the classic list.
    const GameTypes type = look.gameType == GameTypes::barnyard ? GameTypes::barnyard : GameTypes::classic;
    look.SetGameTypePair(type);
    FadeToScreenOrMainMenu(engine(), WeeklyListOf(type));
}

// Saves at once, so a choice doesn't depend on a later save. Despite the name it also stores plain
// numbers, such as the level page.
void PauseMenuCanvas::StoreFlag(const IntSetting& key, int value) {
    engine().settings().Set(key, value);
    engine().settings().Save();
}

void PauseMenuCanvas::MusicButton_Pressed() {
    // A reference into the session: flipping it changes the switch itself, not a copy.
    bool& musicOff = engine().session().Get<MusicSwitch>().isMute;
    musicOff = !musicOff;
    if (!musicOff) {
        const Styles style = engine().session().Get<GameLook>().style;
        // Styles other than classic and barnyard start no music here, yet the switch is still
        // turned on and stored.
        if (style == Styles::classic) {
            MusicEffect::Play(engine(), isChristmas(style, engine().settings()) ? Music::xmasmusic
                                                                                : Music::classicgamemusic);
        } else if (style == Styles::barnyard) {
            MusicEffect::Play(engine(), Music::barnyardgamemusic);
            if (barnyardBackgroundSounds) barnyardBackgroundSounds->Play();
        }
        // Stored in reverse like the sound: 0 means the music plays, 1 means it is off.
        StoreFlag(setting::MusicOn, 0);
    } else {
        MusicEffect::Stop(engine());
        StoreFlag(setting::MusicOn, 1);
        if (barnyardBackgroundSounds) barnyardBackgroundSounds->Stop();
    }
    UpdateMusicButtonTextures();
}

void PauseMenuCanvas::SoundsButton_Pressed() {
    bool& soundsMuted = engine().session().Get<SoundSwitch>().isMute;
    soundsMuted = !soundsMuted;
    UpdateSoundsButtonTextures();
    StoreFlag(setting::SoundOn, soundsMuted ? 1 : 0);
}

void PauseMenuCanvas::EffectsButton_Pressed() {
    bool& showEffects = engine().session().Get<GameLook>().showEffects;
    showEffects = !showEffects;
    UpdateEffectsButtonTextures();
    // Stored directly, 1 for shown, which matches the comparison with 1 in Start.
    StoreFlag(setting::VisualEffectsOn, showEffects ? 1 : 0);
}

void PauseMenuCanvas::TimerButton_Pressed() {
    bool& showTimer = engine().session().Get<GameLook>().showTimer;
    showTimer = !showTimer;
    UpdateTimerButtonTextures();
    StoreFlag(setting::ShowTimerOn, showTimer ? 1 : 0);
    // Applies the new value to the clock right away, while the menu is still open.
    ShowClockTexts();
}

// The texts are hidden by an opacity of 0 and keep their content, so the clock can go on writing
// to them. The stars are switched off through their holder and the plate through its own enabled
// flag.
void PauseMenuCanvas::ShowClockTexts() {
    const bool showTimer = engine().session().Get<GameLook>().showTimer;
    const Color shown{1, 1, 1, showTimer ? kClockTextOpacity : 0};
    if (TimerText) TimerText->color = shown;
    if (ScoreText) ScoreText->color = shown;
    if (starHolder) starHolder->SetActive(showTimer);
    if (clockPlate) clockPlate->SetEnabled(showTimer);
}

void PauseMenuCanvas::UpdateMusicButtonTextures() {
    // The switch says muted and the mode says on, hence the negation; the sounds button does the
    // same.
    MusicButtonMode = ModeOf(!engine().session().Get<MusicSwitch>().isMute);
    ShowToggle(MusicButton, MusicButtonMode, SpriteMusicOn, SpriteMusicOff, MusicOn_State, MusicOff_State);
}

void PauseMenuCanvas::UpdateSoundsButtonTextures() {
    SoundsButtonMode = ModeOf(!engine().session().Get<SoundSwitch>().isMute);
    ShowToggle(SoundsButton, SoundsButtonMode, SpriteSoundsOn, SpriteSoundsOff, SoundsOn_State,
               SoundsOff_State);
}

void PauseMenuCanvas::UpdateEffectsButtonTextures() {
    // No negation here or for the timer, as these values already mean shown.
    EffectsButtonMode = ModeOf(engine().session().Get<GameLook>().showEffects);
    ShowToggle(EffectsButton, EffectsButtonMode, SpriteEffectsOn, SpriteEffectsOff, EffectsOn_State,
               EffectsOff_State);
}

void PauseMenuCanvas::UpdateTimerButtonTextures() {
    TimerButtonMode = ModeOf(engine().session().Get<GameLook>().showTimer);
    ShowToggle(TimerButton, TimerButtonMode, SpriteTimerOn, SpriteTimerOff, TimerOn_State, TimerOff_State);
}

}  // namespace jw
