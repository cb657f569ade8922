#include "platform/ui/Text.h"
#include "screens/flow/ComponentTables.h"
#include "screens/tutorial/OnboardingController.h"

namespace jw {

void RegisterTutorialKinds(ComponentKinds& kinds) {
    kinds.Register<OnboardingController>("OnboardingController")
        .Field("PanelPages", &OnboardingController::PanelPages)
        .Field("ButtonNext", &OnboardingController::ButtonNext)
        .Field("StepText", &OnboardingController::StepText)
        .Field("TilesCanvas", &OnboardingController::TilesCanvas)
        .OptionalField("ImagePauseMenu", &OnboardingController::ImagePauseMenu)
        .Operation("ButtonNext_Pressed", &OnboardingController::ButtonNext_Pressed)
        .Operation("ButtonSkipTutorial_Pressed", &OnboardingController::ButtonSkipTutorial_Pressed)
        .Operation("MainMenuButton_Pressed", &OnboardingController::MainMenuButton_Pressed);
    kinds.Register<OnboardingLocalizations>("OnboardingLocalizations")
        .Field("TextPages", &OnboardingLocalizations::TextPages)
        .Field("TextSkipTutorial", &OnboardingLocalizations::TextSkipTutorial);
}

}  // namespace jw
