#include "board/GameSceneBackground.h"
#include "board/MahjongGameController.h"
#include "board/RightButtonsCanvas.h"
#include "board/SavedGameCanvas.h"
#include "platform/Canvas.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PanelQuality.h"
#include "progress/ResetScoresCanvas.h"
#include "progress/TimerGameplay.h"
#include "screens/flow/ScreenMap.h"
#include "screens/flow/SetupGameScene.h"
#include "screens/flow/StartupScript.h"
#include "screens/flow/SwtichThemeController.h"
#include "screens/ingame/PauseMenuCanvas.h"
#include "screens/menus/PlayButtonController.h"

namespace jw {

namespace {

void RegisterFlow(ComponentKinds& kinds) {
    kinds.Register<StartupScript>("StartupScript")
        .OptionalField("universalAnalytics", &StartupScript::universalAnalytics);
    kinds.Register<SetupGameScene>("SetupGameScene");
    kinds.Register<SwtichThemeController>("SwtichThemeController")
        .Operation("changeToClassicTheme", &SwtichThemeController::changeToClassicTheme)
        .Operation("changeToBarnyardTheme", &SwtichThemeController::changeToBarnyardTheme)
        .Operation("changeToRemasteredTheme", &SwtichThemeController::changeToRemasteredTheme);
    kinds.Register<PlayButtonController>("PlayButtonController")
        .OptionalField("bHorseshoeMahjong", &PlayButtonController::bHorseshoeMahjong)
        .Operation("OnClick", &PlayButtonController::OnClick);
    kinds.Register<PauseMenuCanvas>("PauseMenuCanvas")
        .Operation("PauseButton_Pressed", &PauseMenuCanvas::PauseButton_Pressed);
}

void RegisterMenuDialogs(ComponentKinds& kinds) {
    kinds.Register<PanelQuality>("PanelQuality")
        .Field("QualityButton", &PanelQuality::QualityButton)
        .Field("QualityText", &PanelQuality::QualityText)
        .OptionalField("QualityButtonText", &PanelQuality::QualityButtonText)
        .Operation("QualityButtonPressed", &PanelQuality::QualityButtonPressed);
    kinds.Register<ResetScoresCanvas>("ResetScoresCanvas")
        .Field("BackgroundPanel", &ResetScoresCanvas::BackgroundPanel)
        .Field("ResetScoresImage", &ResetScoresCanvas::ResetScoresImage)
        .Field("MessageTexts", &ResetScoresCanvas::MessageTexts)
        .Field("ResetScoresButton", &ResetScoresCanvas::ResetScoresButton)
        .Field("ResetScores_OK_Button", &ResetScoresCanvas::ResetScores_OK_Button)
        .Field("ResetScores_CANCEL_Button", &ResetScoresCanvas::ResetScores_CANCEL_Button)
        .Operation("ShowDialog", &ResetScoresCanvas::ShowDialog)
        .Operation("OkButton_pressed", &ResetScoresCanvas::OkButton_pressed)
        .Operation("CancelButton_pressed", &ResetScoresCanvas::CancelButton_pressed);
    kinds.Register<SavedGameCanvas>("SavedGameCanvas")
        .Field("BackgroundPanel", &SavedGameCanvas::BackgroundPanel)
        .Field("SavedGameImage", &SavedGameCanvas::SavedGameImage)
        .Field("MessageTexts", &SavedGameCanvas::MessageTexts)
        .Operation("OkButton_Pressed", &SavedGameCanvas::OkButton_Pressed)
        .Operation("CancelButton_Pressed", &SavedGameCanvas::CancelButton_Pressed);
}

void RegisterGameScreen(ComponentKinds& kinds) {
    kinds.Register<TimerGameplay>("TimerGameplay")
        .Field("TimerText", &TimerGameplay::TimerText)
        .Field("ScoreText", &TimerGameplay::ScoreText)
        .Field("stars", &TimerGameplay::stars);
    kinds.Register<RightButtonsCanvas>("RightButtonsCanvas")
        .Field("RBCanvas", &RightButtonsCanvas::RBCanvas)
        .Field("UndoButton", &RightButtonsCanvas::UndoButton)
        .Field("HintButton", &RightButtonsCanvas::HintButton)
        .OptionalField("HintsLimit", &RightButtonsCanvas::HintsLimit)
        .OptionalField("HelpBackgroundPanel", &RightButtonsCanvas::HelpBackgroundPanel)
        .OptionalField("HelpImageAnimator", &RightButtonsCanvas::HelpImageAnimator)
        .OptionalField("ScrollViewReshuffle", &RightButtonsCanvas::ScrollViewReshuffle)
        .Operation("UndoButton_Pressed", &RightButtonsCanvas::UndoButton_Pressed)
        .Operation("HintButton_Pressed", &RightButtonsCanvas::HintButton_Pressed)
        .Operation("ReshuffleButton_Pressed", &RightButtonsCanvas::ReshuffleButton_Pressed)
        .Operation("ShowHelpDialog", &RightButtonsCanvas::ShowHelpDialog)
        .Operation("CloseButton_Pressed", &RightButtonsCanvas::CloseButton_Pressed);
    kinds.Register<MahjongGameController>("MahjongGameController")
        .Field("style", &MahjongGameController::style)
        .Field("tileFaces", &MahjongGameController::tileFaces)
        .Field("content", &MahjongGameController::content)
        .OptionalField("clearedPanel", &MahjongGameController::clearedPanel)
        .OptionalField("clearedText", &MahjongGameController::clearedText)
        .OptionalField("redBoard", &MahjongGameController::redBoard)
        .OptionalField("blueBoard", &MahjongGameController::blueBoard)
        .OptionalField("greenBoard", &MahjongGameController::greenBoard)
        .Operation("setTableTop", &MahjongGameController::setTableTop);
    kinds.Register<GameSceneBackground>("GameSceneBackground")
        .Pictures("BackgroundSprites", &GameSceneBackground::BackgroundSprites)
        .Field("BackgroundImage", &GameSceneBackground::BackgroundImage)
        .Operation("ChangeBackground", &GameSceneBackground::ChangeBackground);
}

}  // namespace

void RegisterComponentKinds(ComponentKinds& kinds) {
    RegisterFlow(kinds);
    RegisterMenuDialogs(kinds);
    RegisterGameScreen(kinds);
}

}  // namespace jw
