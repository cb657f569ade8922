/*
 * Builds the tile objects, places them around the centre of the board's extent and scales the
 * whole rectangle to its parent. Sync compares the model with what is shown, and a changed
 * position leads to new places, a new drawing order and a cleared fit. Fit then works out the
 * scale, above which Drag may move the board. Zoom and offset are kept in the content's rectangle
 * itself.
 */
#include "screens/game/BoardView.h"

#include <algorithm>
#include <limits>

#include "board/TileKind.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeptBelow.h"
#include "screens/game/TileScript.h"

namespace jw {

namespace {

// A board of two tiles would otherwise be blown up to fill the whole area.
constexpr float kLargestBoardScale = 1.25f;
// How much of a layer's shift shows as the tile's thickness on its right and lower side.
constexpr float kEdgeOfLayerShift = 0.6f;

}  // namespace

// A tile covers two grid columns and two grid rows, so spacings of 30 and 40 give a tile of 60 by
// 80.
Vec2 BoardView::TileSize() const {
    const BoardSpacing& spacing = builder_.Spacing();
    return {2 * spacing.colSpacing, 2 * spacing.rowSpacing};
}

Vec2 BoardView::Edge() const {
    const BoardSpacing& spacing = builder_.Spacing();
    return {spacing.colDepthSpacing * kEdgeOfLayerShift, spacing.rowDepthSpacing * kEdgeOfLayerShift};
}

Vec2 BoardView::CanvasPlace(int tile, const MahjongBoard& board) const {
    const BoardPoint place = builder_.PlaceOf(tile, board);
    // Board rows grow upward, canvas units downward.
    return Vec2{place.x, -place.y};
}

void BoardView::CreateTileObjects(GameObject& content, const MahjongBoard& board,
                                  MahjongGameController& controller) {
    content_ = &content;
    tileLayer_ = &content.CreateChild("Tiles");
    tileLayer_->rect() = RectTransform::Stretch();
    effectLayer_ = &content.CreateChild("Effects");
    effectLayer_->rect() = RectTransform::Stretch();
    effectLayer_->AddComponent<KeptBelow>();
    tileObjects_.assign(board.TileCount(), nullptr);
    // An empty entry equals no position, so the Sync below counts each tile as moved and gives the
    // objects, made at the centre, their real places.
    shownPositions_.assign(board.TileCount(), std::nullopt);
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        GameObject& object = tileLayer_->CreateChild(board.NameOf(tile));
        object.rect() = RectTransform::At({0.5f, 0.5f}, {0, 0}, TileSize());
        // The script paints the tile's side, so it comes before the face's Image.
        TileScript& script = object.AddComponent<TileScript>();
        script.index = tile;
        script.controller = &controller;
        script.edge = Edge();
        object.AddComponent<Image>().sprite = tileFaces_ + "/" + std::string(board.mytag(tile));
        tileObjects_[tile] = &object;
    }
    Sync(board);
}

GameObject* BoardView::TileObject(int tile) const {
    return tile >= 0 && tile < static_cast<int>(tileObjects_.size()) ? tileObjects_[tile] : nullptr;
}

// A tile merely hidden or shown again, its position unchanged, does not count as moved, so the
// board keeps its scale and the player's zoom while pairs are taken.
void BoardView::Sync(const MahjongBoard& board) {
    const BoardModel& model = board.Model();
    bool moved = false;
    for (int tile = 0; tile < static_cast<int>(tileObjects_.size()); ++tile) {
        GameObject* object = tileObjects_[tile];
        if (!object) continue;
        const bool shown = model.IsOnBoard(tile);
        if (object->activeSelf() != shown) object->SetActive(shown);
        if (shownPositions_[tile] == model.PositionOf(tile)) continue;
        shownPositions_[tile] = model.PositionOf(tile);
        moved = true;
    }
    if (!moved) return;
    PlaceTileObjects(board);
    resetSiblingIndexes(board);
}

// The extent comes from the tiles on the board, but hidden ones are placed by the same centre too,
// so they are in the right spot when shown again without a move.
void BoardView::PlaceTileObjects(const MahjongBoard& board) {
    const Vec2 size = TileSize();
    const Vec2 edge = Edge();
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (int tile = 0; tile < static_cast<int>(tileObjects_.size()); ++tile) {
        if (!tileObjects_[tile] || !board.Model().IsOnBoard(tile)) continue;
        const Vec2 at = CanvasPlace(tile, board);
        left = std::min(left, at.x - size.x / 2);
        right = std::max(right, at.x + size.x / 2 + edge.x);
        top = std::min(top, at.y - size.y / 2);
        bottom = std::max(bottom, at.y + size.y / 2 + edge.y);
    }
    // With no tile on the board the limits are still at their starting extremes; the former centre
    // and size stay.
    if (left > right) return;
    boardCentre_ = {(left + right) / 2, (top + bottom) / 2};
    boardSize_ = {right - left, bottom - top};
    for (int tile = 0; tile < static_cast<int>(tileObjects_.size()); ++tile) {
        if (tileObjects_[tile]) tileObjects_[tile]->rect().position = CanvasPlace(tile, board) - boardCentre_;
    }
    // No real area has this size, so the next Fit computes again even on an unchanged screen,
    // which also ends a zoom.
    fittedAreaSize_ = {-1, -1};
}

void BoardView::resetSiblingIndexes(const MahjongBoard& board) {
    if (!tileLayer_) return;
    std::vector<int> drawn;
    for (int tile = 0; tile < static_cast<int>(tileObjects_.size()); ++tile) {
        if (tileObjects_[tile] && board.Model().IsOnBoard(tile)) drawn.push_back(tile);
    }
    const BoardModel& model = board.Model();
    // Larger sort values come first and so end up beneath; equal ones keep tile order.
    std::stable_sort(drawn.begin(), drawn.end(), [&model](int a, int b) {
        return sortValue(model.PositionOf(a)) > sortValue(model.PositionOf(b));
    });
    // Each tile in turn moves to the end of the layer's children, which leaves them in sorted
    // order after any hidden ones.
    for (int tile : drawn) tileObjects_[tile]->SetSiblingIndex(tileLayer_->children().size());
}

void BoardView::Fit() {
    if (!content_ || !content_->parent()) return;
    const GameObject& area = *content_->parent();
    const Rect pixels = area.ScreenRect();
    const float unit = area.PixelScale();
    const Vec2 areaSize{pixels.w / unit, pixels.h / unit};
    if (areaSize == fittedAreaSize_) return;
    fittedAreaSize_ = areaSize;
    // The tighter direction decides: a board of 1000 by 500 in an area of 800 by 600 gets min(0.8,
    // 1.2, 1.25) = 0.8.
    fittedScale_ = std::min({areaSize.x / boardSize_.x, areaSize.y / boardSize_.y, kLargestBoardScale});
    content_->rect().size = boardSize_;
    ResetView();
}

float BoardView::Zoom() const {
    return content_ ? content_->rect().scale.x : 1;
}

void BoardView::SetZoom(float scale) {
    if (!content_) return;
    content_->rect().scale = {scale, scale};
    if (scale <= fittedScale_) content_->rect().position = {};
}

void BoardView::Drag(Vec2 pixels) {
    if (!content_ || !content_->parent() || Zoom() <= fittedScale_) return;
    // The offset is in the parent's units, so a finger moving 30 pixels at a pixel scale of 2
    // moves the board by 15.
    const float unit = content_->parent()->PixelScale();
    content_->rect().position = content_->rect().position + Vec2{pixels.x / unit, pixels.y / unit};
}

void BoardView::ResetView() {
    if (!content_) return;
    content_->rect().scale = {fittedScale_, fittedScale_};
    content_->rect().position = {};
}

void BoardView::DestroyTiles() {
    // The emptied entries stay in the list, so the loops above skip them and tile numbers still
    // match.
    for (GameObject*& object : tileObjects_) {
        if (object) object->Destroy();
        object = nullptr;
    }
}

void BoardView::DestroyLayers() {
    for (GameObject* layer : {tileLayer_, effectLayer_})
        if (layer) layer->Destroy();
    tileLayer_ = effectLayer_ = nullptr;
    // The tiles go with their layer, so their pointers must not outlive it; TileObject answers
    // null from here on.
    tileObjects_.clear();
}

}  // namespace jw
