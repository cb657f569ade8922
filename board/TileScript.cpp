/*
 * Connects one tile's screen object to the board: pointer events and state queries are passed on
 * under the tile's `index`, and the board's answers come back as colours and names. The component
 * holds no selection state of its own, so `controller` and `index` must be set before the first
 * update or event.
 */
#include "board/TileScript.h"

#include <nlohmann/json.hpp>

#include "board/MahjongGameController.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ui/Image.h"

namespace jw {

void TileScript::Awake() {
    image_ = gameObject().GetComponent<Image>();
}

void TileScript::Update(float) {
    // The board returns a colour only when it has one to apply; otherwise the image keeps its
    // present tint.
    if (std::optional<Color> color = controller->board().UpdateSelectionColor(index)) {
        SetColor(*color);
    }
}

void TileScript::SetColor(Color color) {
    if (image_) image_->color = color;
}

void TileScript::OnPointerDown(const PointerEvent&) {
    controller->board().OnPointerDown(index);
}

void TileScript::OnPointerUp(const PointerEvent&) {
    controller->board().OnPointerUp(index);
}

void TileScript::OnPointerExit(const PointerEvent&) {
    controller->board().OnPointerExit(index);
}

bool TileScript::wasClicked() const {
    return controller->board().wasClicked(index);
}

std::string TileScript::mytag() const {
    return std::string(controller->board().mytag(index));
}

void TileScript::Render(Renderer& renderer) {
    const Rect face = gameObject().ScreenRect();
    // `edge` is scaled with the parent, so a tile needs a parent object to be drawn.
    const Vec2 shift = edge * gameObject().parent()->PixelScale();
    // The face pictures carry their own side; a shadow on the layer below makes the stacking read.
    renderer.FillRect({face.x + shift.x, face.y + shift.y, face.w, face.h},
                      shadowColor.WithAlpha(shadowColor.a * gameObject().InheritedAlpha()));
}

void TileScript::Describe(nlohmann::json& out) const {
    out["tile"] = controller->board().NameOf(index);
    out["wasClicked"] = wasClicked();
}

}  // namespace jw
