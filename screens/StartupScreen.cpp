/*
 * Lays out a plain coloured background, a covering backdrop and a centred logo on one canvas, then
 * creates a second object that carries the start-up script. The pictures are set by name straight
 * on the image components, and are the classic ones whatever look is in use.
 */
#include "screens/StartupScreen.h"

#include "platform/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/StartupScript.h"

namespace jw {

void BuildStartupScreen(Engine& engine) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& background = canvas.CreateChild("Background");
    background.rect() = RectTransform::Stretch();
    background.AddComponent<Image>().color = kStartupBackground;

    // The menu backdrop fills a screen of any shape; the game's name keeps its shape in the middle.
    GameObject& backdrop = canvas.CreateChild("Backdrop");
    backdrop.rect() = RectTransform::Stretch();
    Image& backdropPicture = backdrop.AddComponent<Image>();
    backdropPicture.sprite = "Backgrounds/Classic/MainMenu";
    backdropPicture.coverArea = true;
    GameObject& logo = canvas.CreateChild("Logo");
    logo.rect() = RectTransform::At({0.5f, 0.5f}, {0, 0}, {960, 320});
    Image& logoPicture = logo.AddComponent<Image>();
    logoPicture.sprite = "Interface/Classic/logo";
    logoPicture.preserveAspect = true;

    // The script sits on an object of its own, apart from the canvas.
    GameObject& script = engine.CreateObject("Startup");
    script.AddComponent<StartupScript>();
}

}  // namespace jw
