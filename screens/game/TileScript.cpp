#include "screens/game/TileScript.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ui/Image.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

void TileScript::Awake() {
    image_ = gameObject().GetComponent<Image>();
}

void TileScript::Update(float) {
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

namespace {
// How round the tile pictures' corners are, as a share of the tile's width.
constexpr float kShadowCornerFraction = 0.08f;
}  // namespace

void TileScript::Render(Renderer& renderer) {
    const Rect face = gameObject().ScreenRect();
    const Vec2 shift = edge * gameObject().parent()->PixelScale();
    // The face pictures carry their own side; a shadow on the layer below makes the stacking read. It is cut
    // at the corners like the tile pictures, in three pieces that do not overlap, so its shade is even.
    const Color shade = shadowColor.WithAlpha(shadowColor.a * gameObject().InheritedAlpha());
    const float corner = face.w * kShadowCornerFraction;
    const Rect shadow{face.x + shift.x, face.y + shift.y, face.w, face.h};
    renderer.FillRect({shadow.x + corner, shadow.y, shadow.w - 2 * corner, shadow.h}, shade);
    renderer.FillRect({shadow.x, shadow.y + corner, corner, shadow.h - 2 * corner}, shade);
    renderer.FillRect({shadow.x + shadow.w - corner, shadow.y + corner, corner, shadow.h - 2 * corner},
                      shade);
}

void TileScript::Describe(nlohmann::json& out) const {
    out["tile"] = controller->board().NameOf(index);
    out["wasClicked"] = wasClicked();
}

}  // namespace jw
