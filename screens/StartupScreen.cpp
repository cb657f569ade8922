#include "screens/StartupScreen.h"

#include "platform/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/StartupScript.h"

namespace jw {

void BuildStartupScreen(Engine& engine) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& background = canvas.CreateChild("Background");
    background.rect() = RectTransform::Stretch();
    background.AddComponent<Image>().color = kStartupBackground;

    GameObject& title = canvas.CreateChild("Title");
    title.rect() = RectTransform::At({0.5f, 0.5f}, {0, -40}, {1400, 200});
    Text& titleText = title.AddComponent<Text>();
    titleText.text = "Jadewell Mahjong";
    titleText.fontSize = 120;
    titleText.bold = true;
    titleText.color = Color::FromBytes(250, 244, 222);

    GameObject& script = engine.CreateObject("Startup");
    script.AddComponent<StartupScript>();
}

}  // namespace jw
