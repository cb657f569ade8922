#pragma once

#include <optional>

#include "board/PuzzleClearedDialog.h"
#include "board/Road.h"
#include "online/ResultPoster.h"
#include "platform/Component.h"

namespace jw {

class Button;
class GameObject;
class Text;

// The end-of-puzzle dialog: once the board is cleared it freezes the game, shows the time taken, a second
// later lights the stars the time is worth, and offers the next puzzle, the same one again, or the level
// list. What the time comes to is the progress rules' to judge and store, and the poster's to send online.
// The first instance stays; a second one destroys itself.
class EndOfGameCanvas : public Component, public PuzzleClearedDialog {
  public:
    static constexpr float kStarsDelaySeconds = 1;

    // Screen data, set right after the component is added.
    GameObject* BackgroundPanel = nullptr;
    GameObject* EndOfGamePanel = nullptr;
    Button* NextPuzzleButton = nullptr;
    Button* ReplayButton = nullptr;
    Button* LevelsButton = nullptr;
    GameObject* Star1Image = nullptr;
    GameObject* Star2Image = nullptr;
    GameObject* Star3Image = nullptr;
    GameObject* Star4Image = nullptr;
    Text* TimeTakenText = nullptr;
    GameObject* PauseButtonPanel = nullptr;
    GameObject* RightButtonCanvas = nullptr;

    void Awake() override;
    void Start() override;
    // Watches a leaderboard or tournament update the dialog started, to report its failure.
    void Update(float deltaSeconds) override;
    void OnDestroy() override;

    // Called by the board controller once the board is empty.
    void ShowDialog() override;
    void ShowStars();
    void TurnOnButtons();
    void NextPluzzleButton_Pressed();
    void ReplayButton_Pressed();
    void LevelsButton_Pressed();
    void gotoSceneTournament();

    bool buttonClicked() const { return buttonClicked_; }
    // What the dialog shows, for the headless dump: whether it is open, the time and the lit stars.
    bool Open() const;
    int LitStars() const { return litStars_; }

  private:
    void ShowStarImages(int stars);
    void SetButtonsShown(bool shown);
    void DisableButtons();
    // The puzzle just cleared: the one the road brought this screen.
    const PuzzleChoice& Puzzle() const;
    // `puzzle` anew (the same or the next), its level list's page remembered.
    void PlayPuzzle(PuzzleChoice puzzle);

    bool buttonClicked_ = false;
    int litStars_ = 0;
    // Made at Awake, once the engine is known.
    std::optional<ResultPoster> poster_;
};

}  // namespace jw
