#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "screens/game/ModelledTiles.h"
#include "screens/game/TileCamera.h"

namespace jw {

class GameObject;
class MahjongBoard;
class MahjongGameController;
class PuzzleBuilder;

// The board of modelled tiles: one component on the object whose rectangle it is seen in. It draws the
// tiles of its controller's board in perspective through its camera, and turns a press into the tile the
// press's ray meets first. Each tile also has an object of its own under it, named by the tile's name and
// laid over its face on screen, that holds its material colour and places the tile's effects.
//
// The camera looks down on the board from `pitchDegrees` and fits it into the rectangle, unless a screen
// sets a pose of its own (the board placed in a camera view).
class ModelledBoard : public Component {
  public:
    float pitchDegrees = 60;
    // Share of the rectangle left free on each side.
    float margin = 0.015f;

    // Shows `board`, whose tiles stand where `builder` placed them in world units, with the face pictures
    // "<faces>/<kind>".
    void Show(MahjongBoard& board, const PuzzleBuilder& builder, MahjongGameController& controller,
              std::string faces);
    void DestroyTiles();
    GameObject* TileObject(int tile) const;
    GameObject* EffectLayer() const { return effectLayer_; }
    void SetTileColor(int tile, Color color);

    // From now on the camera stands where the screen puts it, whatever the board or the screen does.
    void SetCameraPose(const CameraPose& pose);
    const TileCamera& camera() const { return camera_; }
    const ModelledTiles& tiles() const { return modelled_; }
    // The picture on a tile's face: that of its kind, which speed play may have changed.
    std::string FacePicture(int tile) const;
    // The tile the ray through a screen point meets first, if any.
    std::optional<int> TileAt(Vec2 screen) const;

    void Update(float deltaSeconds) override;
    void Render(Renderer& renderer) override;
    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Describe(nlohmann::json& out) const override;

    // How long a removed tile takes to rise and fade.
    static constexpr float kRemovalSeconds = 0.35f;

  private:
    struct TileState {
        GameObject* object = nullptr;
        Vec3 place;
        Color tint = Color::White();
        bool onBoard = true;
        float fading = 0;  // seconds of the removal left
    };
    void Sync(float deltaSeconds);
    void FitCamera();
    void PlaceTileObjects();
    // The tiles as they are drawn this frame, in placing order.
    void BuildDrawn();

    MahjongBoard* board_ = nullptr;
    const PuzzleBuilder* builder_ = nullptr;
    std::string faces_;
    GameObject* effectLayer_ = nullptr;
    std::vector<TileState> states_;
    std::vector<ModelledTile> drawn_;
    std::vector<TextureHandle> faceTextures_;
    ModelledTiles modelled_;
    TileCamera camera_;
    std::optional<CameraPose> pose_;
    Rect fittedViewport_{-1, -1, -1, -1};
    bool placesChanged_ = true;
    std::optional<int> pressed_;
};

// The component of one modelled tile's object: the colour of its material, kept as the board's selection
// asks every frame (the hint sets it through the controller).
class ModelledTileScript : public Component {
  public:
    int index = -1;
    MahjongGameController* controller = nullptr;
    ModelledBoard* modelledBoard = nullptr;

    void Update(float deltaSeconds) override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace jw
