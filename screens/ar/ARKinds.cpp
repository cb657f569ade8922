/*
 * Binds the augmented-reality components to the names by which screen data knows them. Each
 * Register call ties a kind name to a class, and the calls chained to it tie field and operation
 * names to members of that class. The strings stand apart from the C++ names: renaming a member
 * leaves its string as it was, while changing a string cuts off data that still uses it.
 */
#include "screens/ar/ChangeThemeCanvas.h"
#include "screens/ar/GameController.h"
#include "screens/flow/ComponentTables.h"

namespace jw {

void RegisterARKinds(ComponentKinds& kinds) {
    kinds.Register<GameController>("GameController")
        .Field("m_PlacedTemplate", &GameController::m_PlacedTemplate)
        .Field("mainCanvas", &GameController::mainCanvas)
        .Field("positioningCanvas", &GameController::positioningCanvas)
        .Field("pauseCanvas", &GameController::pauseCanvas)
        .Field("startingCanvas", &GameController::startingCanvas)
        .Field("instructionCanvas", &GameController::instructionCanvas)
        .Field("boardPlace", &GameController::boardPlace)
        .Operation("gotoMainMenu", &GameController::gotoMainMenu)
        .Operation("restartGame", &GameController::restartGame)
        .Operation("changeTableTop", &GameController::changeTableTop)
        .Operation("showInstructions", &GameController::showInstructions)
        .Operation("continueGame", &GameController::continueGame)
        .Operation("repositionGame", &GameController::repositionGame)
        .Operation("BackButton_Pressed", &GameController::BackButton_Pressed);
    // No field links this button to its screen: OnClick finds the GameController through the
    // engine.
    kinds.Register<GameLevelButtonController>("GameLevelButtonController")
        .Operation("OnClick", &GameLevelButtonController::OnClick);
    // The first three operations come from the base class, SwtichThemeController; only
    // changeToARMahjongTheme is declared in ChangeThemeCanvas itself.
    kinds.Register<ChangeThemeCanvas>("ChangeThemeCanvas")
        .Operation("changeToClassicTheme", &ChangeThemeCanvas::changeToClassicTheme)
        .Operation("changeToRemasteredTheme", &ChangeThemeCanvas::changeToRemasteredTheme)
        .Operation("changeToBarnyardTheme", &ChangeThemeCanvas::changeToBarnyardTheme)
        .Operation("changeToARMahjongTheme", &ChangeThemeCanvas::changeToARMahjongTheme);
}

}  // namespace jw
