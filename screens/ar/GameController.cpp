#include "screens/ar/GameController.h"

#include <algorithm>

#include "board/GameLook.h"
#include "board/SettingsKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "screens/flow/Navigation.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

namespace {

// A finger's second tap lands this share of the screen's shorter side from its first, at most.
constexpr float kDoubleTapReach = 0.04f;

bool OnAButton(const GameObject* object) {
    for (; object; object = object->parent())
        if (object->GetComponent<Button>()) return true;
    return false;
}

void ShowExactly(GameObject* panel, bool shown) {
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace

void GameController::Start() {
    lastState_ = play_.state;
    pressesSeen_ = engine().PressCount();
    ShowPanels(play_.state);
}

GameController::PointerChanges GameController::ReadPointer() {
    PointerChanges changes;
    const std::vector<Engine::Touch> touches = engine().Touches();
    const int64_t presses = engine().PressCount();
    // A press on one of the panel's buttons is that button's, not half of a double tap: pressing Table Top
    // twice must not also go on with the game.
    if (presses != pressesSeen_ && touches.size() == 1 && !OnAButton(engine().LastPressTarget())) {
        changes.began = true;
        changes.at = touches.front().position;
    }
    pressesSeen_ = presses;
    changes.released = pointerWasDown_ && touches.empty();
    pointerWasDown_ = !touches.empty();
    return changes;
}

void GameController::Update(float deltaSeconds) {
    const PointerChanges pointer = ReadPointer();
    // A button that changed the state in this frame did so with the release read here; the new state reads
    // only the pointer of later frames.
    const bool stateHeld = play_.state == lastState_;
    Step(play_.state, deltaSeconds, pointer, stateHeld);
    lastState_ = play_.state;
    ShowPanels(play_.state);
}

void GameController::Step(States state, float deltaSeconds, const PointerChanges& pointer, bool stateHeld) {
    const Vec2 screen = engine().ScreenSize();
    const float reach = kDoubleTapReach * std::min(screen.x, screen.y);
    switch (state) {
        case States::positioning:
        case States::repositioning:
            play_.startedPositioningTime += deltaSeconds;
            if (stateHeld && pointer.released) PlaceBoard();
            break;
        case States::starting:
            play_.startMessageTime += deltaSeconds;
            if (stateHeld && pointer.released && play_.startMessageTime > kStartMessageSeconds)
                play_.StartPlaying();
            break;
        case States::showinstructions:
            play_.showInstructionsTime += deltaSeconds;
            if (stateHeld && pointer.released && play_.showInstructionsTime > kInstructionsSeconds)
                LeaveMessage();
            break;
        case States::playing:
            play_.startedPlayingTime += deltaSeconds;
            pauseTaps_.Advance(deltaSeconds);
            if (stateHeld && pointer.began && pauseTaps_.Tap(pointer.at, reach)) {
                play_.state = States::paused;
                continueTaps_.Reset();
            }
            break;
        case States::paused:
            continueTaps_.Advance(deltaSeconds);
            if (stateHeld && pointer.began && continueTaps_.Tap(pointer.at, reach)) continueGame();
            break;
        default: break;
    }
}

void GameController::ShowPanels(States state) {
    const bool positioning = state == States::positioning || state == States::repositioning;
    ShowExactly(mainCanvas, state == States::mainmenu);
    ShowExactly(positioningCanvas, positioning);
    ShowExactly(startingCanvas, state == States::starting);
    // A cleared board leaves the player the pause panel's ways on: another game, or the main panel.
    ShowExactly(pauseCanvas, state == States::paused || state == States::levelcleared);
    ShowExactly(instructionCanvas, state == States::showinstructions);
}

void GameController::PlaceBoard() {
    if (!spawnedObject_) {
        SpawnBoard();
        if (!spawnedObject_) DebugLog("GameController: no board template " + m_PlacedTemplate);
    }
    if (spawnedObject_) spawnedObject_->SetActive(true);
    play_.state = States::starting;
    play_.startMessageTime = 0;
}

void GameController::SpawnBoard() {
    spawnedObject_ = engine().Instantiate(m_PlacedTemplate, boardPlace);
    if (!spawnedObject_) return;
    if (auto* board = spawnedObject_->GetComponentInChildren<MahjongGameController>(true))
        board->PlayBy(play_);
}

void GameController::LeaveMessage() {
    play_.StartPlaying();
    // Opened from the main panel there is no board to play yet: the panel comes back.
    if (!spawnedObject_) play_.state = States::mainmenu;
}

void GameController::DestroyBoard() {
    if (spawnedObject_) spawnedObject_->Destroy();
    spawnedObject_ = nullptr;
}

void GameController::continueGame() {
    pauseTaps_.Reset();
    continueTaps_.Reset();
    play_.StartPlaying();
}

void GameController::gotoMainMenu() {
    DestroyBoard();
    play_.state = States::mainmenu;
}

void GameController::restartGame() {
    play_.StartPlaying();
    DestroyBoard();
    SpawnBoard();
    if (spawnedObject_) spawnedObject_->SetActive(true);
}

void GameController::showInstructions() {
    play_.showInstructionsTime = 0;
    play_.state = States::showinstructions;
}

void GameController::repositionGame() {
    if (spawnedObject_) spawnedObject_->SetActive(false);
    play_.state = States::repositioning;
    play_.startedPositioningTime = 0;
}

void GameController::changeTableTop() {
    if (!spawnedObject_) return;
    auto* board = spawnedObject_->GetComponentInChildren<MahjongGameController>(true);
    if (!board) return;
    // The cycle is red, blue, green, none and red again.
    SettingsStore& settings = engine().settings();
    const int tableTop = settings.Get(setting::TableTop);
    settings.Set(setting::TableTop, tableTop >= 4 ? 1 : tableTop + 1);
    settings.Save();
    board->setTableTop();
}

void GameController::BackButton_Pressed() {
    switch (play_.state) {
        case States::mainmenu:
            engine().settings().Set(setting::LastGameType, static_cast<int>(GameTypes::remastered));
            engine().settings().Save();
            FadeToScreen(engine(),
                         EnterMainScreen(engine().session().Get<GameLook>(), GameTypes::remastered));
            break;
        // As in the other game screens, back in play is the pause panel's way out: its Main Menu.
        case States::playing:
        case States::positioning: gotoMainMenu(); break;
        case States::repositioning:
            if (spawnedObject_) spawnedObject_->SetActive(true);
            play_.state = States::paused;
            break;
        case States::starting:
        case States::showinstructions: LeaveMessage(); break;
        default: break;
    }
}

void GameLevelButtonController::OnClick() {
    GameController* screen = engine().FindComponent<GameController>();
    if (!screen) return;
    screen->play().state = States::positioning;
    screen->play().startedPositioningTime = 0;
}

}  // namespace jw
