/*
 * Tells the component tables which account components exist and under which names their fields and
 * operations are reached. Each Register call names one class, and the calls chained to it pair a
 * string with a pointer to a member of that class. The strings are plain literals, so renaming a
 * C++ member leaves the name in the table as it was. Members that the code fills itself, such as
 * CloudConnect's alertScriptObj and errorMsgs, are not listed.
 */
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/account/AlertScript.h"
#include "screens/account/CloudConnect.h"
#include "screens/account/DeleteAccountButton.h"
#include "screens/account/Underline.h"
#include "screens/flow/ComponentTables.h"

namespace jw {

void RegisterAccountKinds(ComponentKinds& kinds) {
    // AlertAnimator can be optional because ShowAlert and HideAlert both work without it,
    // switching only the background object.
    kinds.Register<AlertScript>("AlertScript")
        .Field("BackGround", &AlertScript::BackGround)
        .Field("TextAlert", &AlertScript::TextAlert)
        .OptionalField("AlertAnimator", &AlertScript::AlertAnimator)
        .Operation("ShowAlert", &AlertScript::ShowAlert)
        .Operation("HideAlert", &AlertScript::HideAlert);
    // signUpFields and invalidInfoText are arrays bound under one name each. CloudConnect reads
    // them by fixed index, so the order of their entries decides which field is the e-mail and
    // which line belongs to which dialog. The two optional texts are tested for null before use.
    kinds.Register<CloudConnect>("CloudConnect")
        .Field("BackgroundPanel", &CloudConnect::BackgroundPanel)
        .Field("Dialog", &CloudConnect::Dialog)
        .Field("LoginDialog", &CloudConnect::LoginDialog)
        .Field("SignUpDialog", &CloudConnect::SignUpDialog)
        .Field("ResetDialog", &CloudConnect::ResetDialog)
        .Field("loginEmail", &CloudConnect::loginEmail)
        .Field("loginPassword", &CloudConnect::loginPassword)
        .Field("resetPasswordEmail", &CloudConnect::resetPasswordEmail)
        .Field("signUpFields", &CloudConnect::signUpFields)
        .Field("invalidInfoText", &CloudConnect::invalidInfoText)
        .OptionalField("textForgotPasswordUnderline", &CloudConnect::textForgotPasswordUnderline)
        .OptionalField("textMahjongDialog", &CloudConnect::textMahjongDialog)
        .Operation("HideDialog", &CloudConnect::HideDialog)
        .Operation("ShowLoginDialog", &CloudConnect::ShowLoginDialog)
        .Operation("ShowSignUpDialog", &CloudConnect::ShowSignUpDialog)
        .Operation("ShowResetDialog", &CloudConnect::ShowResetDialog)
        .Operation("CloseMainDialogButton_pressed", &CloudConnect::CloseMainDialogButton_pressed)
        .Operation("CloseLoginDialogButton_pressed", &CloudConnect::CloseLoginDialogButton_pressed)
        .Operation("CloseSignupDialogButton_pressed", &CloudConnect::CloseSignupDialogButton_pressed)
        .Operation("CloseResetDialogButton_pressed", &CloudConnect::CloseResetDialogButton_pressed)
        .Operation("LoginToCloud", &CloudConnect::LoginToCloud)
        .Operation("CreateCloudAccount", &CloudConnect::CreateCloudAccount)
        .Operation("ResetPassword", &CloudConnect::ResetPassword);
    kinds.Register<Underline>("Underline")
        .Field("underline", &Underline::underline)
        .Field("forgotPassword", &Underline::forgotPassword);
    kinds.Register<DeleteAccountButton>("DeleteAccountButton")
        .OptionalField("caption", &DeleteAccountButton::caption)
        .Field("ConfirmDialog", &DeleteAccountButton::ConfirmDialog)
        .Operation("OnClick", &DeleteAccountButton::OnClick)
        .Operation("ConfirmButton_pressed", &DeleteAccountButton::ConfirmButton_pressed)
        .Operation("CancelButton_pressed", &DeleteAccountButton::CancelButton_pressed);
}

}  // namespace jw
