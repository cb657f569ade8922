/*
 * Puts a given picture into a dialog's box and hides its message object.
 */
#include "progress/ConfirmDialog.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace jw {

void ShowDialogPicture(Image& box, GameObject& message, const std::string& picture) {
    box.sprite = picture;
    box.sliced = false;
    message.SetActive(false);
}

}  // namespace jw
