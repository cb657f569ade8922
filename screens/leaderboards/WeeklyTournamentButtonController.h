#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class AlertScript;
class CloudConnect;

// The weekly-tournament button of the main menus. A press makes sure the player is logged in and the
// tournament's data are fresh, then opens the tournament's level list; without a usable login it opens the
// account dialogs, which lead on to the list themselves.
class WeeklyTournamentButtonController : public Component {
  public:
    std::string tooltip_PlayButton = "Weekly Tournament";
    bool gotoScene = false;
    bool showAlert = true;
    bool showDialog = false;
    AlertScript* alertScriptObj = nullptr;
    CloudConnect* alertCloudScriptObj = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;

    void OnClick();
    void gotoSceneTournament();

  private:
    // Only the outcome of this button's own press leads on: a login that another screen started and that
    // ends on this one opens neither the list nor the dialogs.
    bool pressed_ = false;
};

}  // namespace jw
