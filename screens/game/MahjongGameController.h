#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardSavedGame.h"
#include "board/GameLook.h"
#include "board/MahjongBoard.h"
#include "board/PlayState.h"
#include "board/PuzzleBuilder.h"
#include "board/Road.h"
#include "board/SaveTheGameModule.h"
#include "board/TileSet.h"
#include "platform/Component.h"
#include "platform/Instance.h"
#include "screens/game/BoardFeedbackEffects.h"
#include "screens/game/BoardGestures.h"
#include "screens/game/BoardView.h"
#include "solver/PositionSolve.h"

namespace jw {

class GameObject;
class ModelledBoard;
class Text;

// The board controller of a game screen: on start it builds the chosen puzzle from its layout file (or
// restores the saved game) and hands it to its view, which puts the screen's tile set on the board and keeps
// the tiles in step with it. It holds the screen's state of play, unless the screen that placed it hands it
// the screen's own.
class MahjongGameController : public Component, public PlayStateHolder {
  public:
    static inline const std::string SAVED_GAME_FILE = "savedgame.dat";

    MahjongGameController();

    // Screen data, set right after the component is added.
    Styles style = Styles::classic;
    // The pictures of the tile faces: "<tileFaces>/<kind>".
    std::string tileFaces = "Tiles/Classic";
    // The board rectangle that holds the flat tiles; fitted into its parent, the board area. When it carries
    // a ModelledBoard, the tiles are modelled and stand in world units instead.
    GameObject* content = nullptr;
    TileSet tiles = TileSet::Standard();
    // The tutorial: its board canvas, hidden when a practice puzzle is cleared, and its next button, shown
    // then.
    GameObject* tileCanvas = nullptr;
    GameObject* ButtonNext = nullptr;
    // The table tops of the remastered look (none of them shown: the bare wood).
    GameObject* redBoard = nullptr;
    GameObject* blueBoard = nullptr;
    GameObject* greenBoard = nullptr;
    // The dark table, over the background and the table tops while "DarkTable" is 1.
    GameObject* darkTable = nullptr;

    // The saved-game file; only normal games without speed play have one.
    std::filesystem::path filename;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;
    // The pinch, drag and double tap of the flat board.
    void FixedUpdate(float fixedDeltaSeconds) override;
    void OnDestroy() override;
    // The free tiles, while play is on: the arrow keys move over them and Return or Space selects one.
    void AddFocusTargets(std::vector<FocusTarget>& targets) override;

    PlayState& play() override { return *play_; }
    // The board controller that runs on `engine`: the newest one, for the screen's other components; none
    // outside a game screen.
    static MahjongGameController* Running(Engine& engine) {
        return InstanceOf<MahjongGameController>(engine);
    }
    // The state of play of the screen whose board runs on `engine`; none without a board (reading finds no
    // state, setting does nothing).
    static PlayState* RunningPlay(Engine& engine);
    static bool RunningPlayIs(Engine& engine, States state);
    static void SetRunningPlay(Engine& engine, States state);
    // The board plays by the state of play of the screen that places it (before it starts).
    void PlayBy(PlayState& screenPlay) { play_ = &screenPlay; }
    // The puzzle this screen plays, as the screen change brought it.
    const PuzzleChoice& Puzzle() const { return puzzle_; }

    MahjongBoard& board() { return *board_; }
    const MahjongBoard& board() const { return *board_; }
    // The object of tile `tile` (placing order); none once the board is cleared.
    GameObject* TileObject(int tile) const;
    BoardFeedbackEffects& feedback() { return feedback_; }
    // The board's view; none before the board is built or without a board rectangle.
    BoardView* View() { return view_ ? &*view_ : nullptr; }
    // Effects are drawn over the tiles and move with the board.
    GameObject* EffectLayer() const;

    // Every deal is proved clearable before it is shown: "WinnableDeals" (1 = on, the default), and always
    // in the weekly tournament, so that everyone plays deals that can be cleared.
    bool WinnableDeals() const;
    // The solver's verdict on the board as it is now, from the latest search off the frame; none while the
    // position has changed since (a search is then on its way).
    const PositionVerdict* CurrentVerdict() const;
    // The verdict on the board as it is now, worked out at once when the search off the frame has not
    // answered yet.
    const PositionVerdict& VerdictNow();

    // The delayed step of the timed reshuffle.
    void ReshuffleTiles();
    // Puts the flat tiles on the board into drawing order.
    void resetSiblingIndexes();
    // Shows the table top chosen in "TableTop" (1 red, 2 blue, 3 green, 4 none), or the dark table when
    // "DarkTable" is 1. A table top fetched after the start shows once it is here; the one before stays
    // meanwhile.
    void setTableTop();
    static constexpr float kArrivalCheckSeconds = 0.25f;
    // The high-contrast tile sets, flat and modelled.
    static inline const std::string kHighContrastTiles = "Tiles/HighContrast";
    static inline const std::string kHighContrastModelledTiles = "Tiles/HighContrastModelled";
    // The tile pictures chosen: the high-contrast set while "HighContrastTiles" is 1, else the screen's.
    std::string ChosenTileFaces() const;
    // The tile pictures in use: the chosen ones, or the screen's while the chosen ones are still on their way
    // (fetched after the start when first chosen).
    std::string TileFacesInUse() const;
    // Shows the board again after a change of the tile set or the table.
    void RefreshLook();
    // The next table top of the cycle red, blue, green, none, stored; only the remastered look has them.
    void changeTableTop();

    // Practice puzzle `nPuzzle` (1 to 3) of the tutorial on this board, its faces mixed once when
    // `randomize`; it is not dealt, timed, saved or scored.
    void OnboardingCreatePuzzleFromFile(int nPuzzle, bool randomize);
    // After each pair of a practice puzzle: once it is cleared the board hides and the next button shows.
    void OnboardingCheckPuzzleTilesWon();

    // The board's requests that change the screen.
    void SetTileColor(int tile, Color color);
    void DestroyPlacedTiles();
    void ShowEndOfGameDialog();

  private:
    // The style whose spacings place the tiles: the remastered look's world units need its modelled board;
    // without one it is drawn flat with the classic spacings.
    Styles LayoutStyle() const;
    void createPuzzleFromFile2d();
    // Makes the tile objects of the board as it now is, in place of any shown before.
    void ShowTiles();
    bool SavedGamePuzzle();
    // Deals the board again off the frame until a deal can be cleared (keeping the deal on the board when
    // it can), and shows it when proved.
    void ProveDeal(bool keepFirst);
    void OnDealProved(const WinnableDeal& deal, uint64_t version, bool keepFirst);
    // After every change of the board, its position is decided off the frame.
    void JudgePosition();

    bool isOnboardingScene_ = false;
    PlayState ownPlay_;
    PlayState* play_ = &ownPlay_;
    PuzzleChoice puzzle_;
    BoardFeedbackEffects feedback_;
    // The saved game knows its file only from the first frame on, and the board needs it from its deal.
    std::optional<SaveTheGameModule> saveTheGame_;
    std::optional<BoardSavedGame> savedGame_;
    std::unique_ptr<MahjongBoard> board_;
    PuzzleBuilder builder_{BoardSpacing{}};
    std::optional<BoardView> view_;
    ModelledBoard* modelled_ = nullptr;
    BoardGestures gestures_;
    bool tilesShown_ = false;
    std::optional<PositionVerdict> verdict_;
    uint64_t verdictVersion_ = 0;
    bool judging_ = false;
};

}  // namespace jw
