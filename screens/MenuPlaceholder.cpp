/*
 * Builds a main menu in one pass: backdrop, logo and look name first, then the Play button, the
 * look switches and the panels. The shared game style and game type, read while building, choose
 * the pictures and leave out one switch, so both have to be set before the menu is built. Presses
 * run later through listeners, which keep references to the engine and to the switch controller.
 */
#include "screens/MenuPlaceholder.h"

#include "board/GamePlay.h"
#include "board/SavedGameCanvas.h"
#include "localization/Localization.h"
#include "platform/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "platform/ui/WidgetBuilders.h"
#include "progress/PanelQuality.h"
#include "progress/ResetScoresCanvas.h"
#include "screens/LookPictures.h"
#include "screens/Navigation.h"
#include "screens/SwtichThemeController.h"

namespace jw {

namespace {

constexpr Color kMenuBackground = Color::FromBytes(18, 70, 58);
constexpr Color kIvory = Color::FromBytes(250, 244, 222);

void AddPlayButton(Engine& engine, GameObject& canvas) {
    Button& button =
        AddLabelledButton(canvas, "PlayButton", RectTransform::At({0.5f, 0.62f}, {0, 0}, {520, 170}),
                          InterfaceFolder(GamePlay::style) + "/button_wide", kWideButtonBorder,
                          Localization::getLocalizedString("ttbPlayButton"), 72, kIvory);
    button.AddListener([&engine] {
        // The game type is read at the press, not when the menu is built. A game screen that isn't
        // registered leaves the press without effect.
        std::string screen = GamePlay::GameScreenOf(GamePlay::gameType);
        if (engine.HasScreen(screen)) FadeToScreen(engine, screen);
    });
}

// One round button a look, bottom right; the look in use is not offered.
void AddLookSwitches(GameObject& canvas) {
    GameObject& row = canvas.CreateChild("LookSwitches");
    row.rect() = RectTransform::At({1, 1}, {-40, -40}, {3 * 200, 180}, {1, 1});
    auto& switches = row.AddComponent<SwtichThemeController>();
    struct Look {
        GameTypes type;
        const char* picture;
        void (SwtichThemeController::*change)();
    };
    const Look looks[] = {
        {GameTypes::classic, "switch_classic", &SwtichThemeController::changeToClassicTheme},
        {GameTypes::barnyard, "switch_barnyard", &SwtichThemeController::changeToBarnyardTheme},
        {GameTypes::remastered, "switch_remastered", &SwtichThemeController::changeToRemasteredTheme}};
    // The offset grows only for buttons that are added, so skipping a look leaves no gap. With
    // classic in use, barnyard sits at 0 and remastered at -200; each is 180 wide, which leaves 20
    // between them. A game type outside the table skips nothing, and three buttons fit the row's
    // 600.
    float x = 0;
    for (const Look& look : looks) {
        if (look.type == GamePlay::gameType) continue;
        Image& picture =
            AddImage(row, look.picture, RectTransform::At({1, 0.5f}, {-x, 0}, {180, 180}, {1, 0.5f}),
                     InterfaceFolder(GamePlay::style) + "/" + look.picture);
        picture.preserveAspect = true;
        Button& button = picture.gameObject().AddComponent<Button>();
        picture.gameObject().AddComponent<Tooltip>().SetTooltipText(
            Localization::getLocalizedString("ttbSwitchTheme"));
        // The listener copies the member pointer, since the table is a local array, gone once this
        // function returns. The controller is held by reference and sits on the row, the buttons'
        // parent.
        auto change = look.change;
        button.AddListener([&switches, change] { (switches.*change)(); });
        x += 200;
    }
}

}  // namespace

void BuildMainMenuPlaceholder(Engine& engine, const std::string& lookName) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    AddImage(canvas, "Background", RectTransform::Stretch(), "").color = kMenuBackground;
    // The remastered menu borrows the classic backdrop, as it borrows the classic interface pictures.
    const std::string backdrop = GamePlay::style == Styles::barnyard ? "Barnyard" : "Classic";
    AddImage(canvas, "Backdrop", RectTransform::Stretch(), "Backgrounds/" + backdrop + "/MainMenu")
        .coverArea = true;
    AddImage(canvas, "Logo", RectTransform::At({0.5f, 0.3f}, {0, 0}, {960, 320}),
             InterfaceFolder(GamePlay::style) + "/logo")
        .preserveAspect = true;
    // The label comes from the caller while the pictures follow the game style, so the two have to
    // agree.
    AddText(canvas, "Look", RectTransform::At({0.5f, 0.3f}, {0, 190}, {800, 70}), lookName, 48, kIvory);
    AddPlayButton(engine, canvas);
    AddLookSwitches(canvas);

    AddQualityPanel(canvas, GamePlay::style);
    AddResetScoresCanvas(engine, GamePlay::style);
    GameObject& savedGameCanvas = engine.CreateObject("SavedGameCanvas");
    savedGameCanvas.AddComponent<Canvas>().sortingOrder = 5;
    AddSavedGameDialog(savedGameCanvas, GamePlay::style);
}

}  // namespace jw
