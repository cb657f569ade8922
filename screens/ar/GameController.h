#pragma once

#include <string>

#include "board/PlayState.h"
#include "platform/Component.h"
#include "screens/ar/DoubleTap.h"

namespace jw {

class GameObject;

// The augmented-reality screen: the board is one object placed in the camera view, and the screen's panels
// follow its state of play: the main panel in the main menu, the positioning panel while the board is being
// placed, the start message, the pause panel (a double tap while playing; another double tap goes on) and
// the instructions. A machine without a camera shows a neutral backdrop, and the first release while
// positioning places the board at the fixed pose of `boardPlace`. The board it places plays by the same
// state.
class GameController : public Component, public PlayStateHolder {
  public:
    // Screen data: the template of the board object, built under `boardPlace` when the board is placed.
    std::string m_PlacedTemplate;
    GameObject* mainCanvas = nullptr;
    GameObject* positioningCanvas = nullptr;
    GameObject* pauseCanvas = nullptr;
    GameObject* startingCanvas = nullptr;
    GameObject* instructionCanvas = nullptr;
    // Where the board stands in the camera view: its rectangle is the placed position.
    GameObject* boardPlace = nullptr;

    static constexpr float kStartMessageSeconds = 0.1f;
    static constexpr float kInstructionsSeconds = 0.1f;
    static constexpr float kPauseDoubleTapSeconds = 0.3f;
    static constexpr float kContinueDoubleTapSeconds = 0.5f;

    GameObject* spawnedObject() const { return spawnedObject_; }
    PlayState& play() override { return play_; }

    void Start() override;
    void Update(float deltaSeconds) override;

    void gotoMainMenu();
    void restartGame();
    void changeTableTop();
    void showInstructions();
    void continueGame();
    void repositionGame();
    // The screen's back (its back button and the back key when no panel is open): from the main panel to
    // the remastered main menu; in play, as the pause panel's Main Menu, to the main panel; from the
    // placing, the start message and the instructions one step back.
    void BackButton_Pressed();

  private:
    struct PointerChanges {
        bool began = false;  // a touch began while it was the only finger down
        bool released = false;
        Vec2 at;
    };

    PointerChanges ReadPointer();
    void Step(States state, float deltaSeconds, const PointerChanges& pointer, bool stateHeld);
    void PlaceBoard();
    // Builds the board under `boardPlace`, playing by this screen's state.
    void SpawnBoard();
    // The start message or the instructions give way to play, or to the main panel while no board is placed.
    void LeaveMessage();
    void DestroyBoard();
    void ShowPanels(States state);

    PlayState play_;
    GameObject* spawnedObject_ = nullptr;
    DoubleTap pauseTaps_{kPauseDoubleTapSeconds};
    DoubleTap continueTaps_{kContinueDoubleTapSeconds};
    int64_t pressesSeen_ = 0;
    bool pointerWasDown_ = false;
    States lastState_ = States::mainmenu;
};

// The main panel's level button: the board is placed next.
class GameLevelButtonController : public Component {
  public:
    void OnClick();
};

}  // namespace jw
