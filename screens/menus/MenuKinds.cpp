/*
 * Ties the component types of the main menus, with their dialogs and theme, quality and invitation
 * controls, to the names that screen data uses for them. As with the level screens, an entry pairs
 * names with pointers to members and runs none of them. What is left out matters too: members
 * without an entry are set or called from code.
 */
#include "device/InviteScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PanelQuality.h"
#include "screens/flow/AndroidManager.h"
#include "screens/flow/ComponentTables.h"
#include "screens/flow/SwtichThemeController.h"
#include "screens/menus/MenuButtons.h"
#include "screens/menus/PlayButtonController.h"
#include "screens/menus/ResetScoresCanvas.h"
#include "screens/menus/SavedGameCanvas.h"

namespace jw {

void RegisterMenuKinds(ComponentKinds& kinds) {
    // The setting may be left out, and the button is then a plain Play button, since the flag
    // starts as false.
    kinds.Register<PlayButtonController>("PlayButtonController")
        .OptionalField("bHorseshoeMahjong", &PlayButtonController::bHorseshoeMahjong)
        .Operation("OnClick", &PlayButtonController::OnClick);
    kinds.Register<TutorialButtonController>("TutorialButtonController")
        .Operation("TutorialButton_Pressed", &TutorialButtonController::TutorialButton_Pressed);
    // One operation opens the panel and the other closes it, so both need a control on the screen
    // that calls them.
    kinds.Register<PrivacyPolicy>("PrivacyPolicy")
        .Field("PrivacyPanel", &PrivacyPolicy::PrivacyPanel)
        .Operation("PrivacyPolicy_Pressed", &PrivacyPolicy::PrivacyPolicy_Pressed)
        .Operation("ClosePanel", &PrivacyPolicy::ClosePanel);
    kinds.Register<InviteScript>("InviteScript")
        .OptionalField("link", &InviteScript::link)
        .OptionalField("copiedNotice", &InviteScript::copiedNotice)
        .Operation("InviteFriend", &InviteScript::InviteFriend);
    kinds.Register<ExitGameCanvas>("ExitGameCanvas")
        .Field("BackgroundPanel", &ExitGameCanvas::BackgroundPanel)
        .Operation("ShowDialog", &ExitGameCanvas::ShowDialog)
        .Operation("OkButton_Pressed", &ExitGameCanvas::OkButton_Pressed)
        .Operation("CancelButton_Pressed", &ExitGameCanvas::CancelButton_Pressed);
    // There is one operation per theme and no parameter, so a further theme needs its own method
    // and its own line.
    kinds.Register<SwtichThemeController>("SwtichThemeController")
        .Operation("changeToClassicTheme", &SwtichThemeController::changeToClassicTheme)
        .Operation("changeToBarnyardTheme", &SwtichThemeController::changeToBarnyardTheme)
        .Operation("changeToRemasteredTheme", &SwtichThemeController::changeToRemasteredTheme);
    kinds.Register<PanelQuality>("PanelQuality")
        .Field("QualityButton", &PanelQuality::QualityButton)
        .Field("QualityText", &PanelQuality::QualityText)
        .OptionalField("QualityButtonText", &PanelQuality::QualityButtonText)
        .Operation("QualityButtonPressed", &PanelQuality::QualityButtonPressed);
    // HideDialog has no entry, because both answers reach it through a delayed call. The back
    // end's half has none either: Start fetches it from the cloud module unless code has set it
    // before. Both answers are spelled with a small "pressed" here, unlike those of the other two
    // dialogs, and screen data has to use the matching spelling.
    kinds.Register<ResetScoresCanvas>("ResetScoresCanvas")
        .Field("BackgroundPanel", &ResetScoresCanvas::BackgroundPanel)
        .Field("ResetScoresImage", &ResetScoresCanvas::ResetScoresImage)
        .Field("MessageTexts", &ResetScoresCanvas::MessageTexts)
        .Field("ResetScoresButton", &ResetScoresCanvas::ResetScoresButton)
        .Field("ResetScores_OK_Button", &ResetScoresCanvas::ResetScores_OK_Button)
        .Field("ResetScores_CANCEL_Button", &ResetScoresCanvas::ResetScores_CANCEL_Button)
        .Operation("ShowDialog", &ResetScoresCanvas::ShowDialog)
        .Operation("OkButton_pressed", &ResetScoresCanvas::OkButton_pressed)
        .Operation("CancelButton_pressed", &ResetScoresCanvas::CancelButton_pressed);
    // There is no operation to open this dialog: its own Start schedules the offer when a saved
    // game exists. The two answers are all that a screen has to connect.
    kinds.Register<SavedGameCanvas>("SavedGameCanvas")
        .Field("BackgroundPanel", &SavedGameCanvas::BackgroundPanel)
        .Field("SavedGameImage", &SavedGameCanvas::SavedGameImage)
        .Field("MessageTexts", &SavedGameCanvas::MessageTexts)
        .Operation("OkButton_Pressed", &SavedGameCanvas::OkButton_Pressed)
        .Operation("CancelButton_Pressed", &SavedGameCanvas::CancelButton_Pressed);
}

}  // namespace jw
