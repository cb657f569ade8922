#pragma once

#include <array>
#include <string>
#include <vector>

#include "online/LeaderBoardEntry.h"
#include "online/LeaderboardRows.h"
#include "platform/Component.h"

namespace jw {

class Button;
class GameObject;
class Text;

// The leaderboard screen: a title, up to twenty rows of rank, name and points in two columns of ten, the
// player's own row in yellow, and a back button. It shows the rows fetched before it opened.
class LeaderBoardController : public Component {
  public:
    Text* TitleLeaderBoard = nullptr;
    std::string BackStartToScene = "";
    std::array<Text*, kLeaderboardRowsShown> TitleRank{};
    std::array<Text*, kLeaderboardRowsShown> TitleNames{};
    std::array<Text*, kLeaderboardRowsShown> TitleScore{};
    Text* TitleNameCol1 = nullptr;
    Text* titleScoreCol1 = nullptr;
    Text* TitleNameCol2 = nullptr;
    Text* titleScoreCol2 = nullptr;
    GameObject* panelCol2 = nullptr;
    std::string tooltip_BackButton = "Deduda Diziri";
    Button* backToScene = nullptr;
    std::vector<LeaderBoardEntry> lstEntries;

    void Awake() override;
    void Start() override;

    void BackToScene();

  private:
    void ClearRequestFlags();
    void FillRows();
};

}  // namespace jw
