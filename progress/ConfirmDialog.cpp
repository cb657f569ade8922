#include "progress/ConfirmDialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilders.h"
#include "screens/LookPictures.h"

namespace jw {

namespace {

constexpr Color kCover = Color::FromBytes(0, 0, 0, 150);
constexpr Color kInk = Color::FromBytes(72, 34, 22);
constexpr Color kLabel = Color::FromBytes(255, 248, 230);
// The painted pictures keep their lower third free for the buttons; the texts stay above it.
constexpr float kButtonRowY = 168;
constexpr float kButtonSpacing = 190;

// Long translations shrink, down to half the size, rather than leave the box.
void ShrinkToFit(Text& text) {
    text.bestFit = true;
    text.minSize = text.fontSize * 0.5f;
    text.maxSize = text.fontSize;
}

}  // namespace

ConfirmDialog::ConfirmDialog(GameObject& canvas, const std::string& name, Styles style, const Texts& texts) {
    panel_ = &canvas.CreateChild(name);
    panel_->rect() = RectTransform::Stretch();
    panel_->AddComponent<Image>().color = kCover;

    GameObject& boxObject = panel_->CreateChild("DialogBox");
    boxObject.rect() = RectTransform::At({0.5f, 0.5f}, {0, 0}, kBoxSize);
    box_ = &boxObject.AddComponent<Image>();
    box_->sprite = InterfaceFolder(style) + "/dialog";
    box_->sliced = true;
    box_->border = {72, 72, 72, 72};

    message_ = &boxObject.CreateChild("Message");
    message_->rect() = RectTransform::Stretch();
    Text& title = AddText(*message_, "Title", RectTransform::At({0.5f, 0}, {0, 70}, {760, 110}, {0.5f, 0}),
                          texts.title, 76, kInk);
    title.bold = true;
    ShrinkToFit(title);
    ShrinkToFit(AddText(*message_, "Question", RectTransform::At({0.5f, 0}, {0, 190}, {780, 180}, {0.5f, 0}),
                        texts.question, 52, kInk));

    ok_ = &AddButton(boxObject, "OkButton", -kButtonSpacing, texts.ok, style);
    cancel_ = &AddButton(boxObject, "CancelButton", kButtonSpacing, texts.cancel, style);
    panel_->SetActive(false);
}

Button& ConfirmDialog::AddButton(GameObject& parent, const std::string& name, float offsetX,
                                 const std::string& label, Styles style) {
    Button& button =
        AddLabelledButton(parent, name, RectTransform::At({0.5f, 0.5f}, {offsetX, kButtonRowY}, kButtonSize),
                          InterfaceFolder(style) + "/button_wide", kWideButtonBorder, label, 54, kLabel);
    ShrinkToFit(*button.gameObject().Find("Label")->GetComponent<Text>());
    return button;
}

void ConfirmDialog::ShowPicture(Image& box, GameObject& message, const std::string& picture) {
    box.sprite = picture;
    box.sliced = false;
    message.SetActive(false);
}

}  // namespace jw
