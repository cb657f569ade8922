/*
 * Keeps a perspective view of a mahjong board in step with the board's state and turns presses
 * into tile choices. Show makes a state and a child object for each tile; each Update then runs
 * Sync, which copies places and removals into the states and refits the camera when needed. Render
 * builds the drawn tiles from the states and hands them to ModelledTiles, while TileAt casts its
 * ray against that same drawn list. States, drawn tiles and face textures share one index, the
 * board's tile number.
 */
#include "screens/game/ModelledBoard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/MahjongBoard.h"
#include "board/PuzzleBuilder.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

namespace {
// A selected tile stands a little above its neighbours, as if picked up.
constexpr float kSelectedLift = 0.1f;
// How high a removed tile rises while it fades.
constexpr float kRemovalRise = 0.9f;
}  // namespace

// The board, the builder and the controller are kept as plain pointers, so they must outlive the
// tiles shown here. A camera pose set earlier stays in force. The closing Sync(0) fills in the
// places and fits the camera without waiting for the next Update.
void ModelledBoard::Show(MahjongBoard& board, const PuzzleBuilder& builder, MahjongGameController& controller,
                         std::string faces) {
    DestroyTiles();
    if (effectLayer_) effectLayer_->Destroy();
    board_ = &board;
    builder_ = &builder;
    faces_ = std::move(faces);
    TileShape shape;
    shape.height = builder.Spacing().depthSpacing;
    // A fresh ModelledTiles also drops the cached projections, whose check compares place, face,
    // tint and alpha but not the shape.
    modelled_ = ModelledTiles(shape);
    faceTextures_.clear();
    states_.assign(static_cast<size_t>(board.TileCount()), TileState{});
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        GameObject& object = gameObject().CreateChild(board.NameOf(tile));
        ModelledTileScript& script = object.AddComponent<ModelledTileScript>();
        script.index = tile;
        script.controller = &controller;
        script.modelledBoard = this;
        states_[static_cast<size_t>(tile)].object = &object;
    }
    effectLayer_ = &gameObject().CreateChild("Effects");
    effectLayer_->rect() = RectTransform::Stretch();
    placesChanged_ = true;
    Sync(0);
}

// The effect layer and the board pointer stay; with no states left the tile loops do nothing and
// TileObject returns null.
void ModelledBoard::DestroyTiles() {
    for (TileState& state : states_) {
        if (state.object) state.object->Destroy();
        state.object = nullptr;
    }
    states_.clear();
    drawn_.clear();
}

GameObject* ModelledBoard::TileObject(int tile) const {
    return tile >= 0 && tile < static_cast<int>(states_.size()) ? states_[static_cast<size_t>(tile)].object
                                                                : nullptr;
}

void ModelledBoard::SetTileColor(int tile, Color color) {
    if (tile >= 0 && tile < static_cast<int>(states_.size())) states_[static_cast<size_t>(tile)].tint = color;
}

void ModelledBoard::SetCameraPose(const CameraPose& pose) {
    pose_ = pose;
    camera_.SetPose(pose);
    // An impossible viewport makes the next Sync pass through FitCamera, which then keeps this
    // pose but lays the tile objects out again under it.
    fittedViewport_ = {-1, -1, -1, -1};
}

void ModelledBoard::Update(float deltaSeconds) {
    Sync(deltaSeconds);
}

void ModelledBoard::Sync(float deltaSeconds) {
    if (!board_) return;
    const BoardModel& model = board_->Model();
    for (int tile = 0; tile < static_cast<int>(states_.size()); ++tile) {
        TileState& state = states_[static_cast<size_t>(tile)];
        if (!state.object) continue;
        const bool onBoard = model.IsOnBoard(tile);
        // A tile that leaves the board rises and fades; one that comes back (undo) stands at once.
        if (state.onBoard && !onBoard) state.fading = kRemovalSeconds;
        if (onBoard) state.fading = 0;
        state.fading = std::max(0.0f, state.fading - (onBoard ? 0 : deltaSeconds));
        state.onBoard = onBoard;
        // The object goes inactive as soon as its tile leaves; the fade still shows because Render
        // draws from the states.
        if (state.object->activeSelf() != onBoard) state.object->SetActive(onBoard);
        const BoardPoint point = builder_->PlaceOf(tile, *board_);
        const Vec3 place{point.x, point.y, point.z};
        // A removal that changes no place leaves the flag alone, so it does not make the camera
        // refit.
        if (!(place == state.place)) {
            state.place = place;
            placesChanged_ = true;
        }
    }
    FitCamera();
}

void ModelledBoard::FitCamera() {
    const Rect viewport = gameObject().ScreenRect();
    if (!placesChanged_ && viewport == fittedViewport_) return;
    placesChanged_ = false;
    fittedViewport_ = viewport;
    camera_.SetViewport(viewport);
    if (!pose_) {
        // The corners of every tile's foot and face: the camera comes as near as the tiles themselves allow.
        const TileShape& shape = modelled_.shape();
        std::vector<Vec3> corners;
        for (const TileState& state : states_) {
            if (!state.object || !state.onBoard) continue;
            for (float dx : {-shape.width / 2, shape.width / 2})
                for (float dy : {0.0f, shape.height})
                    for (float dz : {-shape.length / 2, shape.length / 2})
                        corners.push_back(state.place + Vec3{dx, dy, dz});
        }
        if (!corners.empty()) camera_.SetPose(TileCamera::Fitted(corners, pitchDegrees, viewport, margin));
    }
    PlaceTileObjects();
}

void ModelledBoard::PlaceTileObjects() {
    BuildDrawn();
    const Rect area = gameObject().ScreenRect();
    const float unit = gameObject().PixelScale();
    for (size_t tile = 0; tile < states_.size(); ++tile) {
        GameObject* object = states_[tile].object;
        if (!object) continue;
        const std::optional<Rect> face = modelled_.FaceBounds(drawn_[tile], camera_);
        if (!face) continue;
        // From screen pixels to the object's own units: at a scale of 2, a face 100 pixels right
        // of the centre and 60 wide gets offset 50 and width 30.
        const Vec2 offset = face->Center() - area.Center();
        object->rect() =
            RectTransform::At({0.5f, 0.5f}, offset * (1 / unit), {face->w / unit, face->h / unit});
    }
}

void ModelledBoard::BuildDrawn() {
    drawn_.resize(states_.size());
    const std::optional<int> selected = board_ ? board_->selectedtile() : std::nullopt;
    const float layerHeight = modelled_.shape().height;
    for (size_t tile = 0; tile < states_.size(); ++tile) {
        const TileState& state = states_[tile];
        ModelledTile& drawn = drawn_[tile];
        drawn.base = state.place;
        // Adding a half rounds to the nearest layer, as a quotient just under 2 would otherwise be
        // cut to 1. It uses the resting place, so a lifted or rising tile keeps its layer in the
        // drawing order.
        drawn.layer = layerHeight > 0 ? static_cast<int>(state.place.y / layerHeight + 0.5f) : 0;
        drawn.tint = state.tint;
        drawn.alpha = state.onBoard ? 1 : state.fading / kRemovalSeconds;
        // With 0.25 of the 0.35 seconds left, alpha is about 0.71 and the tile has risen about
        // 0.26.
        if (!state.onBoard) drawn.base.y += kRemovalRise * (1 - drawn.alpha);
        if (selected && *selected == static_cast<int>(tile)) drawn.base.y += kSelectedLift;
        // Show gets here through Sync before Render has loaded any texture, so the list may still
        // be empty.
        if (tile < faceTextures_.size()) drawn.face = faceTextures_[tile];
        drawn.moving = !state.onBoard || !(state.tint == Color::White()) ||
                       (selected && *selected == static_cast<int>(tile));
    }
}

void ModelledBoard::Render(Renderer& renderer) {
    if (!board_) return;
    if (faceTextures_.size() != states_.size()) {
        faceTextures_.clear();
        for (int tile = 0; tile < static_cast<int>(states_.size()); ++tile)
            faceTextures_.push_back(renderer.LoadTexture(FacePicture(tile)));
    }
    BuildDrawn();
    const float alpha = gameObject().InheritedAlpha();
    if (alpha < 1)
        for (ModelledTile& tile : drawn_) {
            // This does not build up over frames, since BuildDrawn sets alpha anew. Pick skips
            // tiles under 0.5, so a board faded below half takes no presses from this list.
            tile.alpha *= alpha;
            tile.moving = true;
        }
    modelled_.Draw(drawn_, camera_, renderer);
}

std::string ModelledBoard::FacePicture(int tile) const {
    return faces_ + "/" + std::string(board_->mytag(tile));
}

std::optional<int> ModelledBoard::TileAt(Vec2 screen) const {
    if (!board_) return std::nullopt;
    std::vector<ModelledTile> shown;
    std::vector<int> tiles;
    for (size_t tile = 0; tile < drawn_.size() && tile < states_.size(); ++tile) {
        if (!states_[tile].onBoard) continue;
        shown.push_back(drawn_[tile]);
        tiles.push_back(static_cast<int>(tile));
    }
    // Pick answers with an index into the tiles still on the board: with only 0, 2 and 5 left, a
    // hit of 1 means tile 2. Fading tiles are left out and cannot be pressed.
    const std::optional<int> hit = modelled_.Pick(shown, camera_.RayThrough(screen));
    if (!hit) return std::nullopt;
    return tiles[static_cast<size_t>(*hit)];
}

void ModelledBoard::OnPointerDown(const PointerEvent& event) {
    pressed_ = TileAt(event.position);
    if (pressed_) board_->OnPointerDown(*pressed_);
}

void ModelledBoard::OnPointerUp(const PointerEvent& event) {
    if (!pressed_) return;
    const int pressed = *pressed_;
    // Cleared before the board is told, so one press is released only once.
    pressed_.reset();
    // A press that slid off its tile is let go, as a flat tile's pointer leaving it does.
    if (TileAt(event.position) != pressed) board_->OnPointerExit(pressed);
    board_->OnPointerUp(pressed);
}

void ModelledBoard::Describe(nlohmann::json& out) const {
    const CameraPose& pose = camera_.pose();
    out["camera"] = {{"eye", {pose.eye.x, pose.eye.y, pose.eye.z}},
                     {"target", {pose.target.x, pose.target.y, pose.target.z}},
                     {"posed", pose_.has_value()}};
}

void ModelledTileScript::Update(float) {
    // No colour means no change, so a tint set from elsewhere, such as the hint's, stays.
    if (std::optional<Color> color = controller->board().UpdateSelectionColor(index))
        modelledBoard->SetTileColor(index, *color);
}

void ModelledTileScript::Describe(nlohmann::json& out) const {
    out["tile"] = controller->board().NameOf(index);
    out["wasClicked"] = controller->board().wasClicked(index);
}

}  // namespace jw
