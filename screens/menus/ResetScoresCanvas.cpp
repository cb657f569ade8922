/*
 * Runs the dialog that resets the level results. Start prepares the tooltips, the picture and the
 * back end's half; ShowDialog opens the panel, and each answer closes it after a short delay. The
 * reset itself is done by ScoresReset, which is created anew for each OK and told whether the
 * player is logged in.
 */
#include "screens/menus/ResetScoresCanvas.h"

#include "board/GameLook.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/OnlineSession.h"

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

namespace jw {

namespace {

// The back end's half as the dialog has it: the screen's, or none yet.
class OnlineHalf : public OnlineScoresReset {
  public:
    // The pointer may be null and is not owned. The wrapper gives ScoresReset a valid object in
    // either case, so the missing back end is dealt with in one place.
    explicit OnlineHalf(OnlineScoresReset* backEnd) : backEnd_(backEnd) {}
    void ResetScoresMahjongAndChapter() override {
        if (backEnd_) {
            backEnd_->ResetScoresMahjongAndChapter();
        } else {
            DebugLog("The leaderboard statistics were not reset: this screen has no back-end session");
        }
    }

  private:
    OnlineScoresReset* backEnd_;
};

// Both the button and its tooltip may be missing, so a screen can leave out either.
void SetTooltip(Button* button, const std::string& text) {
    if (!button) return;
    if (auto* tooltip = button->gameObject().GetComponent<Tooltip>()) tooltip->SetTooltipText(text);
}

}  // namespace

void ResetScoresCanvas::Awake() {
    // The claim is made in Awake, before Start does its work, and OnDestroy gives it up again.
    ClaimInstanceFirstWins(this);
}

void ResetScoresCanvas::OnDestroy() {
    ReleaseInstance(this);
}

void ResetScoresCanvas::Start() {
    SetTooltipTexts();
    filename = engine().dataFolder().PathOf(SAVE_FILE);
    ChooseDialogPicture();
    // A back end's half that was set before Start is kept; the cloud module only fills the gap.
    if (!onlineScoresReset) onlineScoresReset = CloudModule::Of(engine()).LoginMod;
}

void ResetScoresCanvas::SetTooltipTexts() {
    tooltip_ResetScores = Localization::getLocalizedString(engine(), "ttbResetScores");
    tooltip_RS_OK_Button = tooltip_ResetScores;
    tooltip_RS_CANCEL_Button = Localization::getLocalizedString(engine(), "ttbCancel");
    SetTooltip(ResetScoresButton, tooltip_ResetScores);
    SetTooltip(ResetScores_OK_Button, tooltip_RS_OK_Button);
    SetTooltip(ResetScores_CANCEL_Button, tooltip_RS_CANCEL_Button);
}

// Each early return leaves the plain dialog box with its texts: when the style has no picture of
// its own, or when the localized picture is not found.
void ResetScoresCanvas::ChooseDialogPicture() {
    auto name = ScoresReset::DialogPictureName(engine().session().Get<GameLook>().style);
    if (!name) return;
    auto picture = Localization::getLocalizedSprite(engine(), *name);
    if (!picture) return;
    ResetScoresImage_sprite = *picture;
    if (ResetScoresImage && MessageTexts) ShowDialogPicture(*ResetScoresImage, *MessageTexts, *picture);
}

void ResetScoresCanvas::ShowDialog() {
    // Only one question may be open at a time; the press is dropped and not remembered for later.
    if (engine().openPanels().QuestionOpen()) return;
    if (BackgroundPanel) BackgroundPanel->SetActive(true);
}

void ResetScoresCanvas::HideDialog() {
    if (BackgroundPanel) BackgroundPanel->SetActive(false);
    // The tooltip box is looked up by path and hidden too, because it lies outside the panel in
    // the tree and could otherwise stay on screen after the dialog closes.
    tootip_ResetScoresButtons = engine().Find(TOOLTIP_BOX_PATH);
    if (tootip_ResetScoresButtons) tootip_ResetScoresButtons->SetActive(false);
}

void ResetScoresCanvas::OkButton_pressed() {
    OnlineHalf online(onlineScoresReset);
    ScoresReset reset(engine().dataFolder(), online, engine().session().Get<OnlineSession>().IsCloudLogged);
    // The dialog closes only if the reset reports success; after a false result it stays open and
    // the player can press OK again or cancel.
    if (reset.OkButton_pressed()) Invoke(ScoresReset::HIDE_AFTER_OK_SECONDS, [this] { HideDialog(); });
}

void ResetScoresCanvas::CancelButton_pressed() {
    // Cancelling touches no scores; it only schedules the same closing step as OK, with its own
    // delay.
    Invoke(ScoresReset::HIDE_AFTER_CANCEL_SECONDS, [this] { HideDialog(); });
}

}  // namespace jw
