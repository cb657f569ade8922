/*
 * Fills in the weekly tournament's level list when it starts, from the session's tournament number
 * and online state, and leads back to the main screen when the back button is pressed. Widgets
 * left unbound are skipped.
 */
#include "screens/leaderboards/CanvasWeeklyLevels.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/TournamentWeek.h"
#include "localization/Localization.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "screens/flow/Navigation.h"

namespace jw {

void CanvasWeeklyLevels::Start() {
    if (BackToChaptersScene)
        if (auto* tooltip = BackToChaptersScene->gameObject().GetComponent<Tooltip>())
            tooltip->SetTooltipText(Localization::getLocalizedString(engine(), "ttbMainMenu"));
    // Tournament 12 reads as the localized word followed by " # 12".
    if (TitleTournament)
        TitleTournament->text = Localization::getLocalizedString(engine(), "ttTournament") + " # " +
                                std::to_string(engine().session().Get<TournamentWeek>().LastTournamentPlayed);
    // A negative number means there is no earlier board to open; 0 still shows the button.
    if (PriorWeeklyTournament &&
        engine().session().Get<OnlineSession>().PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT < 0)
        PriorWeeklyTournament->gameObject().SetActive(false);
}

// The game type is read at the press, not at Start.
void CanvasWeeklyLevels::BackToChaptersSceneButton_Pressed() {
    GameLook& look = engine().session().Get<GameLook>();
    FadeToScreen(engine(), EnterMainScreen(look, look.gameType));
}

}  // namespace jw
