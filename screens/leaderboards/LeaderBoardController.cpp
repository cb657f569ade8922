/*
 * Shows a leaderboard from entries the cloud module already holds. Awake takes the entries, then
 * Start writes the headings, picks the screen to return to and fills the rows. The request flags
 * in the cloud module are shared state, cleared on entry and again on leaving.
 */
#include "screens/leaderboards/LeaderBoardController.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/TournamentWeek.h"
#include "localization/Localization.h"
#include "online/CloudModule.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "screens/flow/Navigation.h"

namespace jw {

namespace {

// Yellow, about (255, 235, 4) in bytes.
const Color kOwnRowColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Lets a layout leave out a label: a null text is skipped.
void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void LeaderBoardController::Awake() {
    // Must come before Start, whose FillRows reads this list.
    lstEntries = CloudModule::Of(engine()).getLeaderBoarEntries();
    ClearRequestFlags();
}

void LeaderBoardController::ClearRequestFlags() {
    CloudModule& cloud = CloudModule::Of(engine());
    cloud.SetProcessCompleted(false);
    cloud.SetIsLeaderBoardRequestCompleted(false);
    cloud.SetIsLeaderBoardRequesting(false);
    cloud.SetIsLeaderBoardRequestSuccessFull(false);
}

void LeaderBoardController::Start() {
    const GameTypes type = engine().session().Get<GameLook>().gameType;
    // Every game type other than barnyard takes the second key.
    tooltip_BackButton = Localization::getLocalizedString(
        engine(), type == GameTypes::barnyard ? "ttbBarnyard" : "ttbDedudaDiziri");
    if (backToScene)
        if (auto* tooltip = backToScene->gameObject().GetComponent<Tooltip>())
            tooltip->SetTooltipText(tooltip_BackButton);
    ClearRequestFlags();
    const std::string name = Localization::getLocalizedString(engine(), "ttName");
    const std::string score = Localization::getLocalizedString(engine(), "ttScore");
    SetText(TitleNameCol1, name);
    SetText(TitleNameCol2, name);
    SetText(titleScoreCol1, score);
    SetText(titleScoreCol2, score);
    const OnlineSession& session = engine().session().Get<OnlineSession>();
    const LeaderboardType board = session.leaderboardType;
    const LeaderboardHeading heading =
        HeadingOf(board, type, engine().session().Get<TournamentWeek>().LastTournamentPlayed,
                  session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT);
    SetText(TitleLeaderBoard,
            TitleText(heading, board, Localization::getLocalizedString(engine(), heading.titleKey)));
    // BackToScene relies on this, so Start must have run before the button is used.
    BackStartToScene = heading.backScene;
    FillRows();
}

void LeaderBoardController::FillRows() {
    const std::vector<LeaderboardRowTexts> rows = LeaderboardRowsShown(
        lstEntries, engine().session().Get<OnlineSession>().CloudPlayerId, engine().device().cultureName);
    // Row i goes to label i of each column, so the label arrays must be at least as long as the
    // rows returned.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only the player's own row is recoloured; the others keep the colour from the layout.
        for (Text* text : {TitleRank[i], TitleNames[i], TitleScore[i]})
            if (text && rows[i].ownRow) text->color = kOwnRowColor;
        SetText(TitleRank[i], rows[i].rank);
        SetText(TitleNames[i], rows[i].name);
        SetText(TitleScore[i], rows[i].points);
    }
    // This only switches the panel off; nothing here switches it back on.
    if (panelCol2 && !ShowsSecondColumn(rows.size())) panelCol2->SetActive(false);
}

// Clears the flags first, so the next screen does not find this board's request marked as done.
void LeaderBoardController::BackToScene() {
    ClearRequestFlags();
    FadeToScreen(engine(), BackStartToScene);
}

}  // namespace jw
