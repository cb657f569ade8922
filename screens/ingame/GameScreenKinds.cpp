/*
 * Ties names to the component classes of a game screen, so that components, their members and
 * their button handlers can be found by string. RegisterGameScreenKinds is the entry point; it
 * registers the short kinds itself and calls one helper for each longer group. Each chain pairs a
 * string with a member pointer: fields for values and links, pictures for sprite names, operations
 * for methods. The strings are separate from the C++ names, so renaming a member leaves its string
 * as it was, while editing a string changes what a lookup has to ask for.
 */
#include "audio/PlayBackgroundMusic.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClipArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameScores.h"
#include "screens/flow/ComponentTables.h"
#include "screens/flow/SetupGameScene.h"
#include "screens/game/GameSceneBackground.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/ModelledBoard.h"
#include "screens/game/MovesLeftCounter.h"
#include "screens/game/NoWinningLineCanvas.h"
#include "screens/game/TimerGameplay.h"
#include "screens/ingame/EndOfGameCanvas.h"
#include "screens/ingame/PSNumbers.h"
#include "screens/ingame/PauseMenuCanvas.h"
#include "screens/ingame/PlayOptionsCanvas.h"
#include "screens/ingame/RightButtonsCanvas.h"
#include "screens/ingame/WholeGameOption.h"

namespace jw {

namespace {

// The optional links are the ones the menu can do without. With no animator ShowMenu switches the
// panel on and off itself, with no `clockPlate` ShowClockTexts skips it, and with no barnyard
// sounds MusicButton_Pressed handles the music alone.
void RegisterPauseMenuKind(ComponentKinds& kinds) {
    using P = PauseMenuCanvas;
    // Each toggle has four pictures: the `Sprite...On` and `Sprite...Off` pair for the button at
    // rest and the `..._State` pair for the button held down. ShowToggle takes both pictures from
    // the same side, so exchanging two strings here would show a toggle in the wrong state.
    kinds.Register<P>("PauseMenuCanvas")
        .Field("BackgroundPanel", &P::BackgroundPanel)
        .Field("SidePanel", &P::SidePanel)
        .OptionalField("BackgroundPanelAnimator", &P::BackgroundPanelAnimator)
        .OptionalField("SidePanelAnimator", &P::SidePanelAnimator)
        .Field("TimerText", &P::TimerText)
        .Field("ScoreText", &P::ScoreText)
        .Field("starHolder", &P::starHolder)
        .OptionalField("clockPlate", &P::clockPlate)
        .Field("PauseButton", &P::PauseButton)
        .Field("ResumeButton", &P::ResumeButton)
        .Field("LevelsButton", &P::LevelsButton)
        .Field("ReplayButton", &P::ReplayButton)
        .Field("MusicButton", &P::MusicButton)
        .Field("SoundsButton", &P::SoundsButton)
        .Field("EffectsButton", &P::EffectsButton)
        .Field("TimerButton", &P::TimerButton)
        .Pictures("SpriteMusicOn", &P::SpriteMusicOn)
        .Pictures("SpriteMusicOff", &P::SpriteMusicOff)
        .Pictures("SpriteSoundsOn", &P::SpriteSoundsOn)
        .Pictures("SpriteSoundsOff", &P::SpriteSoundsOff)
        .Pictures("SpriteEffectsOn", &P::SpriteEffectsOn)
        .Pictures("SpriteEffectsOff", &P::SpriteEffectsOff)
        .Pictures("SpriteTimerOn", &P::SpriteTimerOn)
        .Pictures("SpriteTimerOff", &P::SpriteTimerOff)
        .Pictures("MusicOn_State", &P::MusicOn_State)
        .Pictures("MusicOff_State", &P::MusicOff_State)
        .Pictures("SoundsOn_State", &P::SoundsOn_State)
        .Pictures("SoundsOff_State", &P::SoundsOff_State)
        .Pictures("EffectsOn_State", &P::EffectsOn_State)
        .Pictures("EffectsOff_State", &P::EffectsOff_State)
        .Pictures("TimerOn_State", &P::TimerOn_State)
        .Pictures("TimerOff_State", &P::TimerOff_State)
        .OptionalField("barnyardBackgroundSounds", &P::barnyardBackgroundSounds)
        .Operation("PauseButton_Pressed", &P::PauseButton_Pressed)
        .Operation("ResumeButton_Pressed", &P::ResumeButton_Pressed)
        .Operation("ReplayButton_Pressed", &P::ReplayButton_Pressed)
        .Operation("LevelsButton_Pressed", &P::LevelsButton_Pressed)
        .Operation("MusicButton_Pressed", &P::MusicButton_Pressed)
        .Operation("SoundsButton_Pressed", &P::SoundsButton_Pressed)
        .Operation("EffectsButton_Pressed", &P::EffectsButton_Pressed)
        .Operation("TimerButton_Pressed", &P::TimerButton_Pressed);
}

// Every link of the dialog is a plain field, unlike the pause menu's. Only the three button
// handlers get a name; ShowDialog is reached through the PuzzleClearedDialog interface and so
// needs none.
void RegisterEndOfGameKind(ComponentKinds& kinds) {
    using E = EndOfGameCanvas;
    // The string `NextPluzzleButton_Pressed` is spelled like the method it names. A button bound
    // to this operation has to use the same letters, so the spelling can't be changed here alone.
    kinds.Register<E>("EndOfGameCanvas")
        .Field("BackgroundPanel", &E::BackgroundPanel)
        .Field("EndOfGamePanel", &E::EndOfGamePanel)
        .Field("NextPuzzleButton", &E::NextPuzzleButton)
        .Field("ReplayButton", &E::ReplayButton)
        .Field("LevelsButton", &E::LevelsButton)
        .Field("Star1Image", &E::Star1Image)
        .Field("Star2Image", &E::Star2Image)
        .Field("Star3Image", &E::Star3Image)
        .Field("Star4Image", &E::Star4Image)
        .Field("TimeTakenText", &E::TimeTakenText)
        .Field("PauseButtonPanel", &E::PauseButtonPanel)
        .Field("RightButtonCanvas", &E::RightButtonCanvas)
        .Operation("NextPluzzleButton_Pressed", &E::NextPluzzleButton_Pressed)
        .Operation("ReplayButton_Pressed", &E::ReplayButton_Pressed)
        .Operation("LevelsButton_Pressed", &E::LevelsButton_Pressed);
}

// ClipArea has no members to set and is registered by its name alone, as is RemoveSoundWhenMute
// below.
void RegisterAudioKinds(ComponentKinds& kinds) {
    kinds.Register<ClipArea>("ClipArea");
    // `barnyardBackgroundSounds` is also a field of the pause menu kind. The two are members of
    // different classes, so a screen that wants the menu's music toggle to stop these sounds has
    // to set the link there too.
    kinds.Register<PlayBackgroundMusic>("PlayBackgroundMusic")
        .Field("musicToPlay", &PlayBackgroundMusic::musicToPlay)
        .OptionalField("barnyardBackgroundSounds", &PlayBackgroundMusic::barnyardBackgroundSounds);
    kinds.Register<RemoveSoundWhenMute>("RemoveSoundWhenMute");
    // Only the clip is a plain field; looping and playing on awake are optional settings.
    kinds.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .OptionalField("loop", &AudioSource::loop)
        .OptionalField("playOnAwake", &AudioSource::playOnAwake);
}

// The names without a suffix belong to the two-digit group, `_Single` to the one-digit group and
// `_Triple` to the three-digit group. Level 7 fills `ImageLevelDigit1_Single`, level 42 fills
// `ImageLevelDigit1` and `ImageLevelDigit2`, and level 150 fills the three `_Triple` digits.
void RegisterNumbersKinds(ComponentKinds& kinds) {
    using N = PSNumbers;
    // The order of `SpriteNumbersList` matters, since PSNumbers uses the digit as the index: the
    // first picture has to be the 0. The dashes get no picture from the code; they appear and
    // vanish with the parent of their group.
    kinds.Register<N>("PSNumbers")
        .Pictures("SpriteNumbersList", &N::SpriteNumbersList)
        .Pictures("SpriteTournament", &N::SpriteTournament)
        .Field("ImageChapter", &N::ImageChapter)
        .Field("ImageDash", &N::ImageDash)
        .Field("ImageLevelDigit1", &N::ImageLevelDigit1)
        .Field("ImageLevelDigit2", &N::ImageLevelDigit2)
        .Field("ImageChapter_Single", &N::ImageChapter_Single)
        .Field("ImageDash_Single", &N::ImageDash_Single)
        .Field("ImageLevelDigit1_Single", &N::ImageLevelDigit1_Single)
        .Field("ImageChapter_Triple", &N::ImageChapter_Triple)
        .Field("ImageDash_Triple", &N::ImageDash_Triple)
        .Field("ImageLevelDigit1_Triple", &N::ImageLevelDigit1_Triple)
        .Field("ImageLevelDigit2_Triple", &N::ImageLevelDigit2_Triple)
        .Field("ImageLevelDigit3_Triple", &N::ImageLevelDigit3_Triple);
    // This kind has no link because it takes the Image on its own object, so it has to be placed
    // on an object that has one. PMCanvas is told its image through a field and can be placed
    // elsewhere.
    kinds.Register<LevelCompleteSprite>("LevelCompleteSprite");
    kinds.Register<PMCanvas>("PMCanvas").Field("SideBackgroundImage", &PMCanvas::SideBackgroundImage);
}

}  // namespace

// A component class that a game screen names has to be registered before that screen is built.
// Apart from the helpers, the kinds are independent of each other, and none of the calls here uses
// the result of an earlier one.
void RegisterGameScreenKinds(ComponentKinds& kinds) {
    kinds.Register<SetupGameScene>("SetupGameScene");
    RegisterPauseMenuKind(kinds);
    RegisterEndOfGameKind(kinds);
    RegisterAudioKinds(kinds);
    kinds.Register<GameScores>("GameScores");
    RegisterNumbersKinds(kinds);
    // The pause menu has its own `TimerText` and `ScoreText`. The dump reads the clock's texts
    // through these links, while ShowClockTexts changes the opacity through the menu's, so both
    // have to point at the same objects for the timer toggle to hide the running clock.
    kinds.Register<TimerGameplay>("TimerGameplay")
        .Field("TimerText", &TimerGameplay::TimerText)
        .Field("ScoreText", &TimerGameplay::ScoreText)
        .Field("stars", &TimerGameplay::stars);
    // The links for the help and the hint count are optional, while the canvas and the undo, redo
    // and hint buttons are plain fields. `CloseButton_Pressed` is registered again for two kinds
    // below; each entry is bound to the method of its own class.
    kinds.Register<RightButtonsCanvas>("RightButtonsCanvas")
        .Field("RBCanvas", &RightButtonsCanvas::RBCanvas)
        .Field("UndoButton", &RightButtonsCanvas::UndoButton)
        .Field("RedoButton", &RightButtonsCanvas::RedoButton)
        .Field("HintButton", &RightButtonsCanvas::HintButton)
        .OptionalField("HintsLimit", &RightButtonsCanvas::HintsLimit)
        .OptionalField("HelpBackgroundPanel", &RightButtonsCanvas::HelpBackgroundPanel)
        .OptionalField("HelpImageAnimator", &RightButtonsCanvas::HelpImageAnimator)
        .OptionalField("ScrollViewReshuffle", &RightButtonsCanvas::ScrollViewReshuffle)
        .OptionalField("HelpContentImage", &RightButtonsCanvas::HelpContentImage)
        .OptionalField("HintsLeftText", &RightButtonsCanvas::HintsLeftText)
        .Operation("ChangeBackgroundButton_Pressed", &RightButtonsCanvas::ChangeBackgroundButton_Pressed)
        .Operation("UndoButton_Pressed", &RightButtonsCanvas::UndoButton_Pressed)
        .Operation("RedoButton_Pressed", &RightButtonsCanvas::RedoButton_Pressed)
        .Operation("HintButton_Pressed", &RightButtonsCanvas::HintButton_Pressed)
        .Operation("ReshuffleButton_Pressed", &RightButtonsCanvas::ReshuffleButton_Pressed)
        .Operation("ShowHelpDialog", &RightButtonsCanvas::ShowHelpDialog)
        .Operation("CloseButton_Pressed", &RightButtonsCanvas::CloseButton_Pressed);
    // The three boards, the dark table, the tile canvas and the next button are optional. The
    // pause menu has no link to this component: it reads and sets the state of play through the
    // controller's static calls.
    kinds.Register<MahjongGameController>("MahjongGameController")
        .Field("style", &MahjongGameController::style)
        .Field("tileFaces", &MahjongGameController::tileFaces)
        .Field("content", &MahjongGameController::content)
        .OptionalField("redBoard", &MahjongGameController::redBoard)
        .OptionalField("blueBoard", &MahjongGameController::blueBoard)
        .OptionalField("greenBoard", &MahjongGameController::greenBoard)
        .OptionalField("darkTable", &MahjongGameController::darkTable)
        .OptionalField("tileCanvas", &MahjongGameController::tileCanvas)
        .OptionalField("ButtonNext", &MahjongGameController::ButtonNext)
        .Operation("setTableTop", &MahjongGameController::setTableTop)
        .Operation("changeTableTop", &MahjongGameController::changeTableTop);
    // No operation is registered, so no button can be bound to the counter by name.
    kinds.Register<MovesLeftCounter>("MovesLeftCounter")
        .Field("Holder", &MovesLeftCounter::Holder)
        .Field("CountText", &MovesLeftCounter::CountText);
    using O = PlayOptionsCanvas;
    // Each of the five options pairs a `..._State` link with a `..._Pressed` operation, so a new
    // option needs both. `WinnableDeals` is the only one whose button is linked as well.
    kinds.Register<O>("PlayOptionsCanvas")
        .Field("Panel", &O::Panel)
        .Field("WinnableDealsButton", &O::WinnableDealsButton)
        .Field("WinnableDealsState", &O::WinnableDealsState)
        .Field("NoWinningLineState", &O::NoWinningLineState)
        .Field("MovesLeftState", &O::MovesLeftState)
        .Field("HighContrastState", &O::HighContrastState)
        .Field("DarkTableState", &O::DarkTableState)
        .Operation("OptionsButton_Pressed", &O::OptionsButton_Pressed)
        .Operation("CloseButton_Pressed", &O::CloseButton_Pressed)
        .Operation("WinnableDeals_Pressed", &O::WinnableDeals_Pressed)
        .Operation("NoWinningLine_Pressed", &O::NoWinningLine_Pressed)
        .Operation("MovesLeft_Pressed", &O::MovesLeft_Pressed)
        .Operation("HighContrast_Pressed", &O::HighContrast_Pressed)
        .Operation("DarkTable_Pressed", &O::DarkTable_Pressed);
    // The short names `State` and `Pressed` don't clash with others, because they belong to this
    // kind alone.
    kinds.Register<WholeGameOption>("WholeGameOption")
        .Field("State", &WholeGameOption::State)
        .Operation("Pressed", &WholeGameOption::Pressed);
    // The undo and reshuffle operations share their names with those of RightButtonsCanvas but are
    // bound to this class's own methods.
    kinds.Register<NoWinningLineCanvas>("NoWinningLineCanvas")
        .Field("Notice", &NoWinningLineCanvas::Notice)
        .Field("UndoButton", &NoWinningLineCanvas::UndoButton)
        .Operation("UndoButton_Pressed", &NoWinningLineCanvas::UndoButton_Pressed)
        .Operation("ReshuffleButton_Pressed", &NoWinningLineCanvas::ReshuffleButton_Pressed)
        .Operation("CloseButton_Pressed", &NoWinningLineCanvas::CloseButton_Pressed);
    // Both settings are optional, so a screen can name this kind without giving any value.
    kinds.Register<ModelledBoard>("ModelledBoard")
        .OptionalField("pitchDegrees", &ModelledBoard::pitchDegrees)
        .OptionalField("margin", &ModelledBoard::margin);
    // The sprite names go in through `Pictures`, and the Image that displays them is an ordinary
    // link.
    kinds.Register<GameSceneBackground>("GameSceneBackground")
        .Pictures("BackgroundSprites", &GameSceneBackground::BackgroundSprites)
        .Field("BackgroundImage", &GameSceneBackground::BackgroundImage)
        .Operation("ChangeBackground", &GameSceneBackground::ChangeBackground);
}

}  // namespace jw
