#pragma once

#include <string>

namespace jw {

class GameObject;
class Image;

// The yes-or-no dialogs of the menus (resume the saved game, reset the scores) may take a localized picture
// with the words painted in: it replaces the box's nine-slice frame, and the texts are hidden so they do not
// print over the painting.
void ShowDialogPicture(Image& box, GameObject& message, const std::string& picture);

}  // namespace jw
