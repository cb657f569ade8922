#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

class Image;
class MahjongGameController;

// The component of one flat tile: it hands the tile's pointer events to the board's selection rules and keeps
// the tile's picture tinted as the board's selection asks. It also paints the tile's shadow under its face,
// so that stacked layers read as stacked.
class TileScript : public Component {
  public:
    // The tile's place in the board's placing order, and the controller that owns the board.
    int index = -1;
    MahjongGameController* controller = nullptr;
    // How far right and down the shadow falls, in board units.
    Vec2 edge{10, 12};
    Color shadowColor = Color::FromBytes(20, 16, 10, 80);

    void Awake() override;
    void Update(float deltaSeconds) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void Render(Renderer& renderer) override;
    void Describe(nlohmann::json& out) const override;

    bool wasClicked() const;
    std::string mytag() const;
    void SetColor(Color color);

  private:
    Image* image_ = nullptr;
};

}  // namespace jw
