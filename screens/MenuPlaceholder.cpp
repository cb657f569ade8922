#include "screens/MenuPlaceholder.h"

#include "board/GamePlay.h"
#include "board/SavedGameCanvas.h"
#include "platform/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PanelQuality.h"
#include "progress/ResetScoresCanvas.h"
#include "screens/Navigation.h"

namespace jw {

namespace {

constexpr Color kMenuBackground = Color::FromBytes(18, 70, 58);
constexpr Color kIvory = Color::FromBytes(250, 244, 222);
constexpr Color kButtonFace = Color::FromBytes(196, 64, 48);

Text& AddText(GameObject& parent, const std::string& name, RectTransform layout, const std::string& text,
              float size) {
    GameObject& object = parent.CreateChild(name);
    object.rect() = layout;
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = kIvory;
    return label;
}

}  // namespace

void BuildMainMenuPlaceholder(Engine& engine, const std::string& lookName) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& background = canvas.CreateChild("Background");
    background.rect() = RectTransform::Stretch();
    background.AddComponent<Image>().color = kMenuBackground;

    AddText(canvas, "Title", RectTransform::At({0.5f, 0.3f}, {0, 0}, {1400, 180}), "Jadewell Mahjong", 110)
        .bold = true;
    AddText(canvas, "Look", RectTransform::At({0.5f, 0.3f}, {0, 130}, {1000, 80}), lookName, 54);

    GameObject& play = canvas.CreateChild("PlayButton");
    play.rect() = RectTransform::At({0.5f, 0.65f}, {0, 0}, {420, 140});
    play.AddComponent<Image>().color = kButtonFace;
    Button& button = play.AddComponent<Button>();
    AddText(play, "Label", RectTransform::Stretch(), "Play", 64).bold = true;
    button.AddListener([&engine] {
        std::string screen = GamePlay::GameScreenOf(GamePlay::gameType);
        if (engine.HasScreen(screen)) FadeToScreen(engine, screen);
    });

    AddQualityPanel(canvas, GamePlay::style);
    AddResetScoresCanvas(engine, GamePlay::style);
    GameObject& savedGameCanvas = engine.CreateObject("SavedGameCanvas");
    savedGameCanvas.AddComponent<Canvas>().sortingOrder = 5;
    AddSavedGameDialog(savedGameCanvas, GamePlay::style);
}

}  // namespace jw
