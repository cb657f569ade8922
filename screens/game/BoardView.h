#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/GridPosition.h"
#include "board/MahjongBoard.h"
#include "board/PuzzleBuilder.h"
#include "platform/Geometry.h"

namespace jw {

class GameObject;
class MahjongGameController;

// The flat board on screen: one object per tile under the board rectangle, named by the tile's name, kept in
// step with the board (shown or removed, where the deal put them), in the drawing order that lets higher
// layers overlap lower ones, and fitted into the board area.
class BoardView {
  public:
    BoardView(const PuzzleBuilder& builder, std::string tileFaces)
        : builder_(builder), tileFaces_(std::move(tileFaces)) {}

    // Makes the tile objects and the effect layer under `content`.
    void CreateTileObjects(GameObject& content, const MahjongBoard& board, MahjongGameController& controller);
    // Shows, hides and moves the tile objects as the board says; returns whether any tile moved.
    void Sync(const MahjongBoard& board);
    // Puts the tiles on the board into drawing order.
    void resetSiblingIndexes(const MahjongBoard& board);
    // Scales the board rectangle to fill its parent, the board area, when the area's size changed.
    void Fit();
    void DestroyTiles();
    // The tile and effect layers with everything on them, so another board can be shown in their place.
    void DestroyLayers();

    // The zoom of the fitted board: scale and place of the board rectangle. A new fit (the screen changed)
    // ends any zoom.
    float FittedScale() const { return fittedScale_; }
    float Zoom() const;
    // Zooms to `scale`; at or below the fitted scale the board goes back to the centre.
    void SetZoom(float scale);
    // Moves a zoomed board by `pixels` of the screen; a board at or below its fitted scale stays centred.
    void Drag(Vec2 pixels);
    void ResetView();

    // The object of tile `tile` (placing order); none once the board is cleared.
    GameObject* TileObject(int tile) const;
    GameObject* EffectLayer() const { return effectLayer_; }

  private:
    Vec2 TileSize() const;
    Vec2 Edge() const;
    Vec2 CanvasPlace(int tile, const MahjongBoard& board) const;
    void PlaceTileObjects(const MahjongBoard& board);

    const PuzzleBuilder& builder_;
    std::string tileFaces_;
    GameObject* content_ = nullptr;
    GameObject* tileLayer_ = nullptr;
    GameObject* effectLayer_ = nullptr;
    std::vector<GameObject*> tileObjects_;
    std::vector<std::optional<GridPosition>> shownPositions_;
    // The board's extent in content units, around the content's centre.
    Vec2 boardCentre_;
    Vec2 boardSize_{1, 1};
    Vec2 fittedAreaSize_{-1, -1};
    float fittedScale_ = 1;
};

}  // namespace jw
