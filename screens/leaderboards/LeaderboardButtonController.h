#pragma once

#include <string>

#include "board/GameModes.h"
#include "platform/Component.h"

namespace jw {

class AlertScript;
class CloudConnect;
class Text;

// A leaderboard button of the chapter and level lists. A press makes sure the player is logged in (quietly,
// with the stored credentials), fetches the board and opens the leaderboard screen; without a usable login
// it opens the account dialogs, and a failed fetch shows the connection alert. Nothing waits: the button
// starts an operation of the online façade and watches its flags once a frame.
class LeaderboardButtonController : public Component {
  public:
    Text* buttonText = nullptr;
    // A chapter button is placed as chapter1tournament and stands for the chapter selected.
    LeaderboardType leaderboardType = LeaderboardType::jadewell;
    AlertScript* alertScriptObj = nullptr;
    bool gotoScene = false;
    bool showAlert = true;
    bool showDialog = false;
    std::string LeaderboardName = "";
    CloudConnect* alertCloudScriptObj = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;

    void OnClick();
    void checkToGoLeaderBoards();
    void gotoSceneLeaderBoardTournament();

  private:
    void ClearRequestFlags();
    void OpenDialogs();

    // The quiet login of this button's own press is under way: only its end leads on, not that of a login
    // another screen started.
    bool awaitingLogin_ = false;
};

}  // namespace jw
