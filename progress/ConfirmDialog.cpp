#include "progress/ConfirmDialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jw {

namespace {

constexpr Color kCover = Color::FromBytes(0, 0, 0, 150);
constexpr Color kInk = Color::FromBytes(72, 34, 22);
constexpr Color kLabel = Color::FromBytes(255, 248, 230);
// The painted pictures keep their lower third free for the buttons; the texts stay above it.
constexpr float kButtonRowY = 168;
constexpr float kButtonSpacing = 190;

Text& AddText(GameObject& parent, const std::string& name, RectTransform layout, const std::string& text,
              float size, Color color) {
    GameObject& object = parent.CreateChild(name);
    object.rect() = layout;
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bestFit = true;
    label.minSize = size * 0.5f;
    label.maxSize = size;
    return label;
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
    AddText(*message_, "Title", RectTransform::At({0.5f, 0}, {0, 70}, {760, 110}, {0.5f, 0}), texts.title, 76,
            kInk)
        .bold = true;
    AddText(*message_, "Question", RectTransform::At({0.5f, 0}, {0, 190}, {780, 180}, {0.5f, 0}),
            texts.question, 52, kInk);

    ok_ = &AddButton(boxObject, "OkButton", -kButtonSpacing, texts.ok, style);
    cancel_ = &AddButton(boxObject, "CancelButton", kButtonSpacing, texts.cancel, style);
    panel_->SetActive(false);
}

Button& ConfirmDialog::AddButton(GameObject& parent, const std::string& name, float offsetX,
                                 const std::string& label, Styles style) {
    GameObject& object = parent.CreateChild(name);
    object.rect() = RectTransform::At({0.5f, 0.5f}, {offsetX, kButtonRowY}, kButtonSize);
    Image& face = object.AddComponent<Image>();
    face.sprite = InterfaceFolder(style) + "/button_wide";
    face.sliced = true;
    face.border = {32, 32, 32, 32};
    Button& button = object.AddComponent<Button>();
    Text& text = AddText(object, "Label", RectTransform::Stretch(), label, 54, kLabel);
    text.bold = true;
    text.wrap = false;
    return button;
}

std::string ConfirmDialog::InterfaceFolder(Styles style) {
    return style == Styles::barnyard ? "Interface/Barnyard" : "Interface/Classic";
}

void ConfirmDialog::ShowPicture(Image& box, GameObject& message, const std::string& picture) {
    box.sprite = picture;
    box.sliced = false;
    message.SetActive(false);
}

}  // namespace jw
