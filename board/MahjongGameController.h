#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardFeedbackEffects.h"
#include "board/BoardSavedGame.h"
#include "board/GamePlay.h"
#include "board/LevelTournament.h"
#include "board/MahjongBoard.h"
#include "board/PuzzleBuilder.h"
#include "board/SaveTheGameModule.h"
#include "board/TileSet.h"
#include "platform/Component.h"

namespace jw {

class GameObject;
class Text;

// The board controller of a game screen: on start it builds the chosen puzzle from its layout file (or
// restores the saved game), puts the screen's tile set on the board as one object per tile, named by the
// tile's name, and keeps those objects in step with the board: shown or removed, where the deal put them,
// in the drawing order that lets higher layers overlap lower ones, and fitted to the board area.
class MahjongGameController : public Component {
  public:
    static inline bool bHorseshoeMahjong = false;
    static inline bool bHorseshoeMahjongClicked = false;
    static inline MahjongGameController* instance = nullptr;
    static inline const std::string SAVED_GAME_FILE = "savedgame.dat";

    MahjongGameController();

    // Screen data, set right after the component is added.
    Styles style = Styles::classic;
    // The pictures of the tile faces: "<tileFaces>/<kind>".
    std::string tileFaces = "Tiles/Classic";
    // The board rectangle that holds the flat tiles; fitted into its parent, the board area.
    GameObject* content = nullptr;
    // The simple panel shown when the board is cleared, with the text that tells the time.
    GameObject* clearedPanel = nullptr;
    Text* clearedText = nullptr;
    TileSet tiles = TileSet::Standard();

    // The saved-game file; only normal games without speed play have one.
    std::filesystem::path filename;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;
    void OnDestroy() override;

    MahjongBoard& board() { return *board_; }
    const MahjongBoard& board() const { return *board_; }
    // The object of tile `tile` (placing order); none once the board is cleared.
    GameObject* TileObject(int tile) const;
    BoardFeedbackEffects& feedback() { return feedback_; }
    // Effects are drawn over the tiles and move with the board.
    GameObject* EffectLayer() const { return effectLayer_; }

    // Tournament puzzle `nLevel` (from 0) of the running tournament's list.
    static std::optional<LevelTournament> getPuzzleTournament(int nLevel);
    // The delayed step of the timed reshuffle.
    void ReshuffleTiles();

    // The board's requests that change the screen.
    void SetTileColor(int tile, Color color);
    void DestroyPlacedTiles();
    void ShowEndOfGameDialog();

  private:
    // The style whose flat spacings place the tiles: the remastered look draws the classic board flat.
    Styles LayoutStyle() const;
    void createPuzzleFromFile2d();
    bool SavedGamePuzzle();
    void CreateTileObjects();
    void SyncTileObjects();
    void PlaceTileObjects();
    void resetSiblingIndexes();
    void FitBoard();
    Vec2 TileSize() const;

    bool isOnboardingScene_ = false;
    BoardFeedbackEffects feedback_;
    // The saved game knows its file only from the first frame on, and the board needs it from its deal.
    std::optional<SaveTheGameModule> saveTheGame_;
    std::optional<BoardSavedGame> savedGame_;
    std::unique_ptr<MahjongBoard> board_;
    PuzzleBuilder builder_{BoardSpacing{}};
    GameObject* tileLayer_ = nullptr;
    GameObject* effectLayer_ = nullptr;
    std::vector<GameObject*> tileObjects_;
    std::vector<std::optional<GridPosition>> shownPositions_;
    // The board's extent in content units, around the content's centre.
    Vec2 boardCentre_;
    Vec2 boardSize_{1, 1};
    Vec2 fittedAreaSize_{-1, -1};
};

}  // namespace jw
