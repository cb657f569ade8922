#pragma once

#include <vector>

#include "platform/Component.h"

namespace jw {

class GameObject;
class Text;

// The tutorial's five pages: an introduction, three practice puzzles the player clears, and the pause menu.
// Reaching the last page or skipping marks the tutorial done; then the look's chapter list opens.
class OnboardingController : public Component {
  public:
    static constexpr float kPuzzleDelaySeconds = 0.2f;
    static constexpr int kPages = 5;

    int CutrentPage = 1;
    // The five page panels, element i for page i + 1.
    std::vector<GameObject*> PanelPages;
    GameObject* ButtonNext = nullptr;
    Text* StepText = nullptr;
    // The practice board, shown while a practice puzzle is played.
    GameObject* TilesCanvas = nullptr;
    // The pause-menu picture of the last page.
    GameObject* ImagePauseMenu = nullptr;

    void Awake() override;
    void Start() override;
    void ButtonNext_Pressed();
    void ButtonSkipTutorial_Pressed();
    // Back to the look's main menu; the tutorial is not marked done.
    void MainMenuButton_Pressed();
    void GotoNextPage();
    void UpdatePanelPages();

  private:
    void OpenPuzzle(int puzzle, bool randomize);
    void MarkCompleted();
    void LeaveToChapters();
};

// The tutorial's texts: the page texts of the look and the skip button's.
class OnboardingLocalizations : public Component {
  public:
    std::vector<Text*> TextPages;
    Text* TextSkipTutorial = nullptr;

    void Start() override;
};

}  // namespace jw
