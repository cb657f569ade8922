#pragma once

#include <string>

#include "board/GamePlay.h"
#include "platform/GameObject.h"

namespace jw {

class Button;
class Image;

// The yes-or-no dialog of the menus (resume the saved game, reset the scores): a dimmed cover that keeps
// touches from the screen behind, the look's nine-slice dialog box with a title and a question, and two wide
// buttons big enough for a thumb. The box may later take a localized picture with the words painted in;
// then the texts are hidden so they do not print over the painting.
class ConfirmDialog {
  public:
    // Canvas units: a 640 x 400 picture shown at one and a half times, and buttons well over the 96 units
    // a finger needs.
    static constexpr Vec2 kBoxSize{960, 600};
    static constexpr Vec2 kButtonSize{300, 120};

    struct Texts {
        std::string title;
        std::string question;
        std::string ok;
        std::string cancel;
    };

    // Builds the dialog, hidden, under `canvas`.
    ConfirmDialog(GameObject& canvas, const std::string& name, Styles style, const Texts& texts);

    GameObject& panel() const { return *panel_; }
    Image& box() const { return *box_; }
    GameObject& message() const { return *message_; }
    Button& okButton() const { return *ok_; }
    Button& cancelButton() const { return *cancel_; }

    // Puts a localized picture into the box, in place of the nine-slice frame and its texts.
    static void ShowPicture(Image& box, GameObject& message, const std::string& picture);

  private:
    Button& AddButton(GameObject& parent, const std::string& name, float offsetX, const std::string& label,
                      Styles style);

    GameObject* panel_ = nullptr;
    Image* box_ = nullptr;
    GameObject* message_ = nullptr;
    Button* ok_ = nullptr;
    Button* cancel_ = nullptr;
};

}  // namespace jw
