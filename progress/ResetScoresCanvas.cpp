/*
 * Builds the reset button with its confirmation dialog and runs what their presses do. The builder
 * function creates the objects, hands their pointers to the component and adds the listeners;
 * Start then fills in the texts and the picture. The reset button shows the panel, OK writes the
 * new record set and Cancel changes no results. Both answers close the dialog through a delayed
 * call, OK only after a successful write.
 */
#include "progress/ResetScoresCanvas.h"

#include "localization/Localization.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "progress/ConfirmDialog.h"
#include "progress/ScoresReset.h"
#include "screens/LookPictures.h"

namespace jw {

namespace {

// Dialogs of the menus are drawn over the menu and its other canvases.
constexpr int kDialogSortingOrder = 5;

// The back end's half as the dialog has it: the screen's, or none yet.
class OnlineHalf : public OnlineScoresReset {
  public:
    // A null back end is allowed: the reset call then only logs, and the reset logic can hold a
    // plain reference without a check.
    explicit OnlineHalf(OnlineScoresReset* backEnd) : backEnd_(backEnd) {}
    void ResetScoresMahjongAndChapter() override {
        if (backEnd_) {
            backEnd_->ResetScoresMahjongAndChapter();
        } else {
            DebugLog("The leaderboard statistics were not reset: this screen has no back-end session");
        }
    }

  private:
    // Not owned: it is not deleted here and must stay alive for the length of the call.
    OnlineScoresReset* backEnd_;
};

void SetTooltip(Button* button, const std::string& text) {
    // A button or its tooltip may be absent; the text is then dropped.
    if (!button) return;
    if (auto* tooltip = button->gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(text);
}

// Phones show no tooltips, so the button says what it does beside it, as the quality button does.
void AddButtonLabel(GameObject& button) {
    GameObject& object = button.CreateChild("Label");
    object.rect() = RectTransform::At({1, 0.5f}, {22, 0}, {300, 56}, {0, 0.5f});
    Text& label = object.AddComponent<Text>();
    label.text = Localization::getLocalizedString("ttbResetScores");
    label.fontSize = 40;
    label.color = Color::FromBytes(250, 244, 222);
    label.horizontal = HorizontalAlign::Left;
    label.wrap = false;
}

}  // namespace

void ResetScoresCanvas::Awake() {
    ClaimInstanceFirstWins(Instance, this);
}

void ResetScoresCanvas::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void ResetScoresCanvas::Start() {
    // The widget pointers are set after the component is added, so the steps that use them wait
    // for Start.
    SetTooltipTexts();
    filename = engine().dataFolder().PathOf(SAVE_FILE);
    ChooseDialogPicture();
}

void ResetScoresCanvas::SetTooltipTexts() {
    tooltip_ResetScores = Localization::getLocalizedString("ttbResetScores");
    // OK repeats the text of the reset button, so its tooltip names the action and not just the
    // answer.
    tooltip_RS_OK_Button = tooltip_ResetScores;
    tooltip_RS_CANCEL_Button = Localization::getLocalizedString("ttbCancel");
    SetTooltip(ResetScoresButton, tooltip_ResetScores);
    SetTooltip(ResetScores_OK_Button, tooltip_RS_OK_Button);
    SetTooltip(ResetScores_CANCEL_Button, tooltip_RS_CANCEL_Button);
}

// Leaves early when the style has no picture name or the localization has no such picture; the
// dialog then keeps the texts it was built with.
void ResetScoresCanvas::ChooseDialogPicture() {
    auto name = ScoresReset::DialogPictureName(GamePlay::style);
    if (!name) return;
    auto picture = Localization::getLocalizedSprite(*name);
    if (!picture) return;
    // Kept in the member even when the screen has no image or message object to show it on.
    ResetScoresImage_sprite = *picture;
    if (ResetScoresImage && MessageTexts)
        ConfirmDialog::ShowPicture(*ResetScoresImage, *MessageTexts, *picture);
}

void ResetScoresCanvas::ShowDialog() {
    if (BackgroundPanel) BackgroundPanel->SetActive(true);
}

void ResetScoresCanvas::HideDialog() {
    if (BackgroundPanel) BackgroundPanel->SetActive(false);
    // Looked up by path at each hiding and may be absent. The box is hidden along with the panel,
    // as a tooltip of a dialog button could otherwise stay on the screen after the button is gone.
    tootip_ResetScoresButtons = engine().Find(TOOLTIP_BOX_PATH);
    if (tootip_ResetScoresButtons) tootip_ResetScoresButtons->SetActive(false);
}

void ResetScoresCanvas::OkButton_pressed() {
    // Declared before the reset object, which keeps a reference to it; both live only for this
    // call.
    OnlineHalf online(onlineScoresReset);
    ScoresReset reset(engine().dataFolder(), online);
    // The panel stays visible for one more second after a successful write. After a failed one no
    // hiding is scheduled, so the player can press OK again or cancel.
    if (reset.OkButton_pressed()) Invoke(ScoresReset::HIDE_AFTER_OK_SECONDS, [this] { HideDialog(); });
}

void ResetScoresCanvas::CancelButton_pressed() {
    Invoke(ScoresReset::HIDE_AFTER_CANCEL_SECONDS, [this] { HideDialog(); });
}

// Creates the canvas, the button and the dialog in the given style and returns the component that
// runs them. The component is added last, when each object it points to exists.
ResetScoresCanvas& AddResetScoresCanvas(Engine& engine, Styles style) {
    GameObject& canvasObject = engine.CreateObject("ResetScoresCanvas");
    canvasObject.AddComponent<Canvas>().sortingOrder = kDialogSortingOrder;

    GameObject& buttonObject = canvasObject.CreateChild("ResetScoresButton");
    buttonObject.rect() = RectTransform::At({0, 1}, {40, -200}, {128, 128}, {0, 1});
    const std::string sprite = InterfaceFolder(style) + "/button_reset";
    // The normal and pressed pictures share one base name, so a style's folder needs both
    // "button_reset" and "button_reset_pressed".
    buttonObject.AddComponent<Image>().sprite = sprite;
    Button& resetButton = buttonObject.AddComponent<Button>();
    resetButton.swapSprites = true;
    resetButton.sprites.pressed = sprite + "_pressed";
    // Added without text; SetTooltipTexts finds it on the button later and fills it in.
    buttonObject.AddComponent<Tooltip>();
    AddButtonLabel(buttonObject);

    // The dialog object is local to this function. The component keeps pointers to the panel, box,
    // message and buttons, which must live on after it is gone.
    ConfirmDialog dialog(canvasObject, "ResetScoresDialog", style,
                         {Localization::getLocalizedString("artResetTitle"),
                          Localization::getLocalizedString("artResetQuestion"),
                          Localization::getLocalizedString("yes"), Localization::getLocalizedString("no")});
    dialog.okButton().gameObject().AddComponent<Tooltip>();
    dialog.cancelButton().gameObject().AddComponent<Tooltip>();

    ResetScoresCanvas& reset = canvasObject.AddComponent<ResetScoresCanvas>();
    reset.BackgroundPanel = &dialog.panel();
    reset.ResetScoresImage = &dialog.box();
    reset.MessageTexts = &dialog.message();
    reset.ResetScoresButton = &resetButton;
    reset.ResetScores_OK_Button = &dialog.okButton();
    reset.ResetScores_CANCEL_Button = &dialog.cancelButton();
    // The three listeners hold the component by reference, so it must exist for as long as these
    // buttons can be pressed.
    resetButton.AddListener([&reset] { reset.ShowDialog(); });
    dialog.okButton().AddListener([&reset] { reset.OkButton_pressed(); });
    dialog.cancelButton().AddListener([&reset] { reset.CancelButton_pressed(); });
    return reset;
}

}  // namespace jw
