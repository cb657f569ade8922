#include "screens/tutorial/OnboardingController.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "online/CloudModule.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/flow/Navigation.h"
#include "screens/flow/SetupGameScene.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

void OnboardingController::Awake() {
    // A login or update that ended on an earlier screen is no outcome of this one.
    CloudModule::Of(engine()).SetProcessCompleted(false);
}

void OnboardingController::Start() {
    CutrentPage = 1;
    if (TilesCanvas) TilesCanvas->SetActive(false);
    UpdatePanelPages();
}

void OnboardingController::ButtonNext_Pressed() {
    GotoNextPage();
}

void OnboardingController::GotoNextPage() {
    if (CutrentPage < kPages) {
        ++CutrentPage;
        UpdatePanelPages();
        return;
    }
    LeaveToChapters();
}

void OnboardingController::UpdatePanelPages() {
    // Element i belongs to page i + 1, so on page 3 only PanelPages[2] is active. Null entries are
    // passed over.
    for (size_t i = 0; i < PanelPages.size(); ++i)
        if (PanelPages[i]) PanelPages[i]->SetActive(static_cast<int>(i) + 1 == CutrentPage);
    if (StepText) StepText->text = std::to_string(CutrentPage) + "/" + std::to_string(kPages);
    // Hiding Next on the practice pages keeps the player from using it to step past a puzzle.
    const bool practicePage = CutrentPage >= 2 && CutrentPage <= 4;
    if (practicePage && ButtonNext) ButtonNext->SetActive(false);
    // The puzzle number is the page number less one: page 4 opens puzzle 3, after the short delay.
    switch (CutrentPage) {
        case 2: OpenPuzzle(1, true); break;
        case 3: Invoke(kPuzzleDelaySeconds, [this] { OpenPuzzle(2, false); }); break;
        case 4: Invoke(kPuzzleDelaySeconds, [this] { OpenPuzzle(3, true); }); break;
        case 5:
            if (ImagePauseMenu) ImagePauseMenu->SetActive(true);
            // Reaching the last page is enough: the tutorial is not shown again even if the game ends here.
            MarkCompleted();
            break;
        default: break;
    }
}

void OnboardingController::OpenPuzzle(int puzzle, bool randomize) {
    if (MahjongGameController* controller = MahjongGameController::Running(engine()))
        controller->OnboardingCreatePuzzleFromFile(puzzle, randomize);
    if (TilesCanvas) TilesCanvas->SetActive(true);
    if (PlayState* play = MahjongGameController::RunningPlay(engine()))
        play->StartPlaying(SetupGameScene::kStartedPlayingTime);
}

void OnboardingController::ButtonSkipTutorial_Pressed() {
    MarkCompleted();
    engine().session().Get<Road>().puzzle.mode = GameModes::normal;
    LeaveToChapters();
}

void OnboardingController::MainMenuButton_Pressed() {
    MahjongGameController::SetRunningPlay(engine(), States::mainmenu);
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterMainScreen(look, look.gameType));
}

void OnboardingController::MarkCompleted() {
    engine().settings().Set(setting::CompletedOnbarding, 1);
    engine().settings().Save();
}

void OnboardingController::LeaveToChapters() {
    // Speed play asked for before the tutorial starts now.
    if (Road& road = engine().session().Get<Road>(); road.speedPlayChosen) {
        road.speedPlay = true;
        road.speedPlayChosen = false;
    }
    MahjongGameController::SetRunningPlay(engine(), States::mainmenu);
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterChaptersScreen(look, look.gameType));
}

void OnboardingLocalizations::Start() {
    const bool barnyard = engine().session().Get<GameLook>().gameType == GameTypes::barnyard;
    const char* classicKeys[] = {"onboarding1", "onboarding2", "onboarding3", "onboarding4", "onboarding5"};
    const char* barnyardKeys[] = {"onboarding1b", "onboarding2b", "onboarding3", "onboarding4b",
                                  "onboarding5b"};
    for (size_t i = 0; i < TextPages.size() && i < 5; ++i)
        if (TextPages[i])
            TextPages[i]->text =
                Localization::getLocalizedString(engine(), barnyard ? barnyardKeys[i] : classicKeys[i]);
    if (!TextSkipTutorial) return;
    std::string skip = Localization::getLocalizedString(engine(), "onboardingSkip");
    for (char& c : skip)
        if (c == '@') c = '\n';
    TextSkipTutorial->text = skip;
}

}  // namespace jw
