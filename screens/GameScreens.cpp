/*
 * Builds the three game screens from one recipe, with a GameLook supplying what differs.
 * Registration only stores a builder for each screen name; when it runs, it creates the canvas,
 * the background and the board area, then the game components, and last the widgets. The widget
 * builders store pointers to what they made in those components, which is how the clock, the side
 * buttons and the controller reach their parts of the screen.
 */
#include "screens/GameScreens.h"

#include <string>

#include "board/GamePlay.h"
#include "board/MahjongGameController.h"
#include "board/RightButtonsCanvas.h"
#include "platform/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "platform/ui/WidgetBuilders.h"
#include "progress/TimerGameplay.h"
#include "screens/Navigation.h"
#include "screens/SetupGameScene.h"

namespace jw {

namespace {

// What tells the three game screens apart.
struct GameLook {
    // The name the screen is registered under.
    const char* screen;
    Styles style;
    // Decides which main screen the menu button leads to.
    GameTypes gameType;
    const char* tileFaces;
    // The folder of the button, star and panel pictures; file names are appended after a slash.
    const char* interface;
};

constexpr GameLook kClassic{"ClassicMahjongGameScene", Styles::classic, GameTypes::classic, "Tiles/Classic",
                            "Interface/Classic"};
constexpr GameLook kBarnyard{"BarnyardMahjongGameScene", Styles::barnyard, GameTypes::barnyard,
                             "Tiles/Barnyard", "Interface/Barnyard"};
// The remastered look has no flat tiles of its own: it draws the classic faces on its table top.
constexpr GameLook kRemastered{"RemasteredMahjongGameScene", Styles::remastered, GameTypes::remastered,
                               "Tiles/Classic", "Interface/Classic"};

constexpr Color kIvory = Color::FromBytes(250, 244, 222);
constexpr Color kClockPlate = Color::FromBytes(20, 24, 28, 150);
constexpr float kButtonSize = 128;
constexpr float kButtonGap = 28;
// Leaves room for the clock, which ends at 30 + 110 = 140.
constexpr float kTopBarHeight = 150;
// Holds the 128 wide buttons and their margin of 30, 158 together, with some space towards the
// board.
constexpr float kSideColumnWidth = 200;
constexpr float kMargin = 30;
constexpr int kBackgroundCount = 11;

// The table tops of the remastered look: 1 red, 2 blue, 3 green, 4 none (the bare wood).
Color TableTopColor(int tableTop) {
    switch (tableTop) {
        case 2: return Color::FromBytes(28, 62, 112);
        case 3: return Color::FromBytes(30, 96, 58);
        case 4: return Color::FromBytes(104, 70, 42);
        // Covers 1 and also a stored number outside 1 to 4, so a strange setting still gives a
        // table top.
        default: return Color::FromBytes(128, 30, 34);
    }
}

void AddBackground(Engine& engine, GameObject& canvas, const GameLook& look) {
    GameObject& object = canvas.CreateChild("Background");
    object.rect() = RectTransform::Stretch();
    Image& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    image.coverArea = true;
    if (look.style == Styles::remastered) {
        // The remastered background is a plain colour without a sprite.
        image.color = TableTopColor(engine.settings().GetInt("TableTop", 1));
    } else if (look.style == Styles::barnyard) {
        image.sprite = "Backgrounds/Barnyard/Game";
    } else {
        int background = engine.settings().GetInt("ClassicGameSceneBackground", 0);
        // Stored values 0 to 10 select Bg1 to Bg11; one outside that range falls back to Bg1.
        if (background < 0 || background >= kBackgroundCount) background = 0;
        image.sprite = "Backgrounds/Classic/Bg" + std::to_string(background + 1);
    }
}

// The clock's and the panel's texts: bold ivory, set by their components.
Text& AddLabel(GameObject& parent, const std::string& name, const RectTransform& layout, float size) {
    Text& text = AddText(parent, name, layout, "", size, kIvory);
    text.bold = true;
    return text;
}

Button& AddIconButton(GameObject& parent, const std::string& name, RectTransform layout, const GameLook& look,
                      const std::string& icon, const std::string& tooltip) {
    GameObject& object = parent.CreateChild(name);
    object.rect() = layout;
    // For the classic undo button this gives "Interface/Classic/button_undo", and the pressed
    // picture must exist beside it as "button_undo_pressed".
    const std::string sprite = std::string(look.interface) + "/button_" + icon;
    object.AddComponent<Image>().sprite = sprite;
    Button& button = object.AddComponent<Button>();
    button.swapSprites = true;
    button.sprites.pressed = sprite + "_pressed";
    object.AddComponent<Tooltip>().SetTooltipText(tooltip);
    return button;
}

// Creates the clock plate and hands its two texts and four stars to the timer, which fills and
// switches them from then on.
void AddClock(GameObject& canvas, const GameLook& look, TimerGameplay& timer) {
    GameObject& plate = canvas.CreateChild("Clock");
    plate.rect() = RectTransform::At({0.5f, 0}, {0, kMargin}, {660, 110}, {0.5f, 0});
    Image& backing = plate.AddComponent<Image>();
    backing.color = kClockPlate;
    backing.raycastTarget = false;
    timer.TimerText =
        &AddLabel(plate, "TimerText", RectTransform::At({0, 0.5f}, {30, 0}, {200, 90}, {0, 0.5f}), 60);
    timer.ScoreText =
        &AddLabel(plate, "ScoreText", RectTransform::At({1, 0.5f}, {-30, 0}, {140, 90}, {1, 0.5f}), 40);
    for (size_t star = 0; star < timer.stars.size(); ++star) {
        GameObject& slot = plate.CreateChild("Star" + std::to_string(star + 1));
        // The offsets are -54, -10, 34 and 78; the step equals the star's width, so the stars
        // stand side by side without a gap.
        slot.rect() =
            RectTransform::At({0.5f, 0.5f}, {-54.0f + 44.0f * static_cast<float>(star), 0}, {44, 44});
        slot.AddComponent<Image>().sprite = std::string(look.interface) + "/star_off";
        // The lit picture is a child that fills the slot. The timer switches only this child, so
        // the unlit star stays in place when it is hidden.
        GameObject& lit = slot.CreateChild("Lit");
        lit.rect() = RectTransform::Stretch();
        lit.AddComponent<Image>().sprite = std::string(look.interface) + "/star_on";
        timer.stars[star] = &lit;
    }
}

void AddSideButtons(GameObject& canvas, const GameLook& look, RightButtonsCanvas& buttons) {
    GameObject& column = canvas.CreateChild("RightButtons");
    // The column is as high as three buttons and two gaps: 3 x 128 + 2 x 28 = 440. A fourth button
    // needs this height changed too.
    column.rect() = {
        {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-kMargin, 0}, {kButtonSize, 3 * kButtonSize + 2 * kButtonGap},
        {1, 1}};
    auto place = [](int row) {
        // Rows start at 0, 156 and 312 from the top of the column.
        return RectTransform::At({0.5f, 0}, {0, row * (kButtonSize + kButtonGap)}, {kButtonSize, kButtonSize},
                                 {0.5f, 0});
    };
    buttons.UndoButton = &AddIconButton(column, "UndoButton", place(0), look, "undo", "Undo");
    buttons.HintButton = &AddIconButton(column, "HintButton", place(1), look, "hint", "Hint");
    Button& reshuffle = AddIconButton(column, "ReshuffleButton", place(2), look, "reshuffle", "Reshuffle");
    // The listeners refer to the component itself, not to a local, so they stay valid after this
    // function returns, as long as the component lives.
    buttons.UndoButton->AddListener([&buttons] { buttons.UndoButton_Pressed(); });
    buttons.HintButton->AddListener([&buttons] { buttons.HintButton_Pressed(); });
    reshuffle.AddListener([&buttons] { buttons.ReshuffleButton_Pressed(); });
}

void AddMenuButton(Engine& engine, GameObject& canvas, const GameLook& look) {
    Button& menu =
        AddIconButton(canvas, "MenuButton",
                      RectTransform::At({0, 0}, {kMargin, kMargin}, {kButtonSize, kButtonSize}, {0, 0}), look,
                      "pause", "Menu");
    // Copied out so that the listener holds the plain value and not the look. The engine is held
    // by reference and must outlive the button.
    const GameTypes gameType = look.gameType;
    menu.AddListener([&engine, gameType] { FadeToScreen(engine, GamePlay::MainScreenOf(gameType)); });
}

// Returns the inner content object, not the area around it; the controller receives this one.
GameObject& AddBoardArea(GameObject& canvas) {
    GameObject& area = canvas.CreateChild("BoardArea");
    const float left = kMargin, right = kSideColumnWidth, top = kTopBarHeight, bottom = kMargin;
    // The area stretches with the canvas, less the four insets. The size shrinks by 230 x 180 and
    // the centre moves by -85 and 60, so a 1920 x 1080 canvas leaves 1690 x 900, from x 30 to 1720
    // and y 150 to 1050.
    area.rect() = {{0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {(left - right) / 2, (top - bottom) / 2},
                   {-(left + right), -(top + bottom)},
                   {1, 1}};
    GameObject& content = area.CreateChild("Content");
    content.rect() = RectTransform::At({0.5f, 0.5f}, {0, 0}, {1, 1});
    return content;
}

void AddClearedPanel(GameObject& canvas, const GameLook& look, MahjongGameController& controller) {
    GameObject& panel = canvas.CreateChild("ClearedPanel");
    panel.rect() = RectTransform::At({0.5f, 0.5f}, {0, 0}, {760, 400});
    Image& frame = panel.AddComponent<Image>();
    frame.sprite = std::string(look.interface) + "/panel";
    // Drawn in slices with a border of 56 on every side, so the corners are not stretched with the
    // panel.
    frame.sliced = true;
    frame.border = {56, 56, 56, 56};
    Text& text = AddLabel(panel, "ClearedText", RectTransform::At({0.5f, 0.5f}, {0, 0}, {640, 300}), 64);
    // Replaces the ivory that AddLabel sets with a dark brown.
    text.color = Color::FromBytes(60, 40, 24);
    controller.clearedPanel = &panel;
    controller.clearedText = &text;
    // The panel starts hidden; the controller has its pointer and can show it later.
    panel.SetActive(false);
}

void BuildGameScreen(Engine& engine, const GameLook& look) {
    GameObject& canvasObject = engine.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // Shares its sorting order with the closed help dialog, so a change of that constant moves
    // this canvas too.
    canvas.sortingOrder = HelpDialog::kClosedSortingOrder;
    AddBackground(engine, canvasObject, look);
    GameObject& content = AddBoardArea(canvasObject);

    // The clock and the side buttons start before the controller, which may hand them a restored game's
    // time and hints.
    GameObject& game = canvasObject.CreateChild("GameController");
    // The game components share one object, and the order in which they are added here matters.
    game.AddComponent<SetupGameScene>();
    TimerGameplay& timer = game.AddComponent<TimerGameplay>();
    RightButtonsCanvas& buttons = game.AddComponent<RightButtonsCanvas>();
    buttons.RBCanvas = &canvas;
    MahjongGameController& controller = game.AddComponent<MahjongGameController>();
    controller.style = look.style;
    controller.tileFaces = look.tileFaces;
    controller.content = &content;

    // The components exist by now, so the builders can store their widgets in them directly.
    AddClock(canvasObject, look, timer);
    AddSideButtons(canvasObject, look, buttons);
    AddMenuButton(engine, canvasObject, look);
    AddClearedPanel(canvasObject, look, controller);
}

}  // namespace

void RegisterGameScreens(Engine& engine) {
    for (const GameLook* look : {&kClassic, &kBarnyard, &kRemastered}) {
        // The lambda copies the pointer, not the loop variable. The looks are constants at
        // namespace scope, so the pointer is still valid whenever the engine builds the screen.
        engine.RegisterScreen(look->screen, [look](Engine& e) { BuildGameScreen(e, *look); });
    }
}

}  // namespace jw
