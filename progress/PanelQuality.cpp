#include "progress/PanelQuality.h"

#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ConfirmDialog.h"
#include "screens/LookPictures.h"

namespace jw {

void PanelQuality::Start() {
    if (!QualityButton || !QualityText) {
        DebugLog(">>>> >>>> Button / Text are null or not assigned in Inspector");
        return;
    }
    if (QualityButtonText)
        QualityButtonText->text = Localization::getLocalizedString(QualityPanel::BUTTON_LABEL_KEY);
    QualityButton->gameObject().SetActive(true);
    QualityText->gameObject().SetActive(true);
    panel_.emplace(MahjongSettings::SystemSettings::Instance(), engine().device());
    ShowLevel(panel_->Start());
}

void PanelQuality::QualityButtonPressed() {
    if (panel_) ShowLevel(panel_->QualityButtonPressed());
}

void PanelQuality::ShowLevel(std::string_view textKey) {
    QualityText->text = Localization::getLocalizedString(textKey);
}

PanelQuality& AddQualityPanel(GameObject& canvas, Styles style) {
    constexpr Color kIvory = Color::FromBytes(250, 244, 222);
    GameObject& panelObject = canvas.CreateChild("QualityPanel");
    panelObject.rect() = RectTransform::At({0, 1}, {40, -40}, {420, 128}, {0, 1});

    GameObject& buttonObject = panelObject.CreateChild("QualityButton");
    buttonObject.rect() = RectTransform::At({0, 0.5f}, {0, 0}, {128, 128}, {0, 0.5f});
    const std::string sprite = InterfaceFolder(style) + "/button_quality";
    buttonObject.AddComponent<Image>().sprite = sprite;
    Button& button = buttonObject.AddComponent<Button>();
    button.swapSprites = true;
    button.sprites.pressed = sprite + "_pressed";

    auto addText = [&panelObject, kIvory](const char* name, float y, float size, bool bold) -> Text& {
        GameObject& object = panelObject.CreateChild(name);
        object.rect() = RectTransform::At({0, 0.5f}, {150, y}, {270, 56}, {0, 0.5f});
        Text& text = object.AddComponent<Text>();
        text.fontSize = size;
        text.color = kIvory;
        text.bold = bold;
        text.horizontal = HorizontalAlign::Left;
        text.wrap = false;
        return text;
    };
    PanelQuality& quality = panelObject.AddComponent<PanelQuality>();
    quality.QualityButton = &button;
    quality.QualityButtonText = &addText("QualityButtonText", -26, 40, false);
    quality.QualityText = &addText("QualityText", 26, 48, true);
    button.AddListener([&quality] { quality.QualityButtonPressed(); });
    return quality;
}

}  // namespace jw
