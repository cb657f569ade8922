#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "progress/OnlineScoresReset.h"
#include "progress/ScoresFile.h"

namespace jw {

class Button;
class GameObject;
class Image;

// The reset of every level result, behind a confirmation dialog. For a logged-in player the service's total
// and chapter statistics go back to zero too. The engine keeps the first instance (`InstanceOf`); a later
// one destroys its object.
class ResetScoresCanvas : public Component {
  public:
    static constexpr std::string_view SAVE_FILE = ScoresFile::SAVE_FILE;
    // Where the tooltips of this canvas show their one box.
    static inline const std::string TOOLTIP_BOX_PATH = "ResetScoresCanvas/Tooltip Container/MetroSimpleEdit";

    std::filesystem::path filename;

    // Screen data, set right after the component is added.
    GameObject* BackgroundPanel = nullptr;
    Image* ResetScoresImage = nullptr;
    // The texts over the plain dialog box; hidden once a picture with painted words replaces it.
    GameObject* MessageTexts = nullptr;
    Button* ResetScoresButton = nullptr;
    Button* ResetScores_OK_Button = nullptr;
    Button* ResetScores_CANCEL_Button = nullptr;
    // The back end's half of the reset, asked only while the player is logged in; without one the
    // service's statistics stay as they are and the log says so.
    OnlineScoresReset* onlineScoresReset = nullptr;

    std::string ResetScoresImage_sprite;
    std::string tooltip_ResetScores = "Reset Scores";
    std::string tooltip_RS_OK_Button = "Reset Scores";
    std::string tooltip_RS_CANCEL_Button = "Cancel";
    GameObject* tootip_ResetScoresButtons = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowDialog();
    void HideDialog();
    void OkButton_pressed();
    void CancelButton_pressed();

  private:
    void SetTooltipTexts();
    void ChooseDialogPicture();
};

}  // namespace jw
