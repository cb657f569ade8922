#include "board/GameSceneBackground.h"
#include "board/MahjongGameController.h"
#include "board/RightButtonsCanvas.h"
#include "platform/Canvas.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/TimerGameplay.h"
#include "screens/flow/ComponentTables.h"
#include "screens/flow/SetupGameScene.h"
#include "screens/ingame/PauseMenuCanvas.h"

namespace jw {

void RegisterGameScreenKinds(ComponentKinds& kinds) {
    kinds.Register<SetupGameScene>("SetupGameScene");
    kinds.Register<PauseMenuCanvas>("PauseMenuCanvas")
        .Operation("PauseButton_Pressed", &PauseMenuCanvas::PauseButton_Pressed);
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
        .OptionalField("tileCanvas", &MahjongGameController::tileCanvas)
        .OptionalField("ButtonNext", &MahjongGameController::ButtonNext)
        .Operation("setTableTop", &MahjongGameController::setTableTop);
    kinds.Register<GameSceneBackground>("GameSceneBackground")
        .Pictures("BackgroundSprites", &GameSceneBackground::BackgroundSprites)
        .Field("BackgroundImage", &GameSceneBackground::BackgroundImage)
        .Operation("ChangeBackground", &GameSceneBackground::ChangeBackground);
}

}  // namespace jw
