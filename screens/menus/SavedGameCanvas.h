#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "board/GameLook.h"
#include "board/SaveTheGameModule.h"
#include "platform/Component.h"

namespace jw {

class GameObject;
class Image;

// The resume dialog of a menu screen: when the saved-game file holds a game, the dialog opens a second after
// the screen starts and offers to go on with it in the look the player has chosen now.
class SavedGameCanvas : public Component {
  public:
    static inline const std::string SAVED_GAME_FILE = SaveTheGameModule::SAVED_GAME_FILE;
    static constexpr float SHOW_DELAY_SECONDS = 1.0f;
    // How often the offer looks again while another question is open.
    static constexpr float RETRY_SECONDS = 0.5f;

    std::filesystem::path filename;
    // The localized picture chosen at start, empty when the look has none or the language lacks it.
    std::string SavedGameImage_sprite;

    // Screen data, set right after the component is added.
    GameObject* BackgroundPanel = nullptr;
    Image* SavedGameImage = nullptr;
    // The texts over the plain dialog box; hidden once a picture with painted words replaces it.
    GameObject* MessageTexts = nullptr;

    void Start() override;

    void ShowDialog();
    void HideDialog();
    void OkButton_Pressed();
    void CancelButton_Pressed();
    // A missing file is created empty; true when the file holds something.
    bool CheckIfSavedGameFileExist();

    // The dialog picture of a style, none for the remastered look, which keeps the one of its screen.
    static std::optional<std::string> DialogPictureName(Styles style);

  private:
    void ShowDialogWhenNoQuestionIsOpen();
    void LoadSavedGame();
    SaveTheGameModule& SavedGameFile();

    std::optional<SaveTheGameModule> savedGameFile_;
};

}  // namespace jw
