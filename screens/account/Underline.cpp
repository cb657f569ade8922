/*
 * Draws the underline as text and recolours it on pointer events. Start measures the localized
 * caption and takes the link's own colour as the base. Each pointer handler multiplies that base
 * by one of the button's state colours, so tints never build up on one another.
 */
#include "screens/account/Underline.h"

#include "localization/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace jw {

void Underline::Start() {
    if (!underline) return;
    const std::string caption = Localization::getLocalizedString(engine(), "forgotpassword");
    // Characters count here, not bytes: "é" can take two bytes in UTF-8 but needs one underscore.
    underline->text = std::string(Utf8Length(caption), '_');
    if (forgotPassword)
        if (auto* link = forgotPassword->gameObject().GetComponent<Text>()) linkColor_ = link->color;
    underline->color = linkColor_;
}

void Underline::OnPointerDown(const PointerEvent&) {
    if (forgotPassword) TintWith(forgotPassword->colors.pressed);
}

void Underline::OnPointerEnter(const PointerEvent&) {
    if (forgotPassword) TintWith(forgotPassword->colors.highlighted);
}

void Underline::OnPointerExit(const PointerEvent&) {
    if (forgotPassword) TintWith(forgotPassword->colors.normal);
}

void Underline::OnPointerUp(const PointerEvent&) {
    if (forgotPassword) TintWith(forgotPassword->colors.normal);
}

void Underline::TintWith(Color tint) {
    if (underline) underline->color = linkColor_ * tint;
}

}  // namespace jw
