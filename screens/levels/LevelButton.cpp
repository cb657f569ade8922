#include "screens/levels/LevelButton.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/RoadFade.h"
#include "board/SettingsKeys.h"
#include "board/TournamentWeek.h"
#include "online/TournamentLevels.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "progress/LevelsGameDataScores.h"
#include "progress/ScoreRules.h"
#include "screens/flow/Navigation.h"
#include "screens/levels/LevelTexts.h"

namespace jw {

void LevelButton::Start() {
    const PuzzleChoice& listed = engine().session().Get<Road>().puzzle;
    ChapterSelected = listed.mode == GameModes::weeklytournament ? 1 : listed.chapter;
    if (GameObject* number = gameObject().FindDescendant("Text_Number"))
        if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(LevelSelected);
    SetStars();
}

void LevelButton::SetStars() {
    if (engine().session().Get<Road>().puzzle.mode == GameModes::weeklytournament) {
        SetTournamentStars();
        return;
    }
    auto* results = InstanceOf<LevelsGameDataScores>(engine());
    if (!results) return;
    const LevelData* level = ShownLevel(results->Scores(), ChapterSelected, LevelSelected,
                                        engine().session().Get<Road>().speedPlay);
    // A speed-play list not yet filled shows nothing.
    if (!level) return;
    // A record without a time (none yet, or one the level check refused) keeps the clock text it was stored
    // with, which is no result to show.
    if (level->Time_Secs <= 0) return ShowResult(0, "");
    ShowResult(level->Stars, level->Time_Time.empty() ? LevelTimeText(level->Time_Secs) : level->Time_Time);
}

// A tournament puzzle shows the week's best time, from the score string of the tournament.
void LevelButton::SetTournamentStars() {
    const std::vector<int> times =
        TournamentTimes(engine().session().Get<TournamentWeek>().PlayerTournamentScores);
    if (LevelSelected < 1 || static_cast<size_t>(LevelSelected) > times.size()) return;
    const int seconds = times[LevelSelected - 1];
    const int stars = seconds > 0 ? StarsForTime(seconds, false) : 0;
    DebugLog("STARS: " + std::to_string(stars));
    ShowResult(stars, LevelTimeText(seconds));
}

void LevelButton::ShowResult(int stars, const std::string& time) {
    // Sets the four stars both ways, so a refresh with fewer stars hides the surplus: a 3 shows
    // stars 1 to 3 and hides 4.
    for (int star = 1; star <= 4; ++star)
        if (GameObject* image = gameObject().FindDescendant("Image_Star" + std::to_string(star)))
            image->SetActive(star <= stars);
    if (GameObject* score = gameObject().FindDescendant("Text_ScoreTime"))
        if (auto* text = score->GetComponent<Text>()) text->text = time;
}

void LevelButton::LevelButton_Pressed() {
    Road& road = engine().session().Get<Road>();
    road.levelsPage = PageOfLevel(LevelSelected);
    if (road.puzzle.mode == GameModes::normal) {
        engine().settings().Set(setting::LastLevelPage, road.levelsPage);
        engine().settings().Save();
    }
    // A new game of this button's level, in the list's mode and chapter.
    const PuzzleChoice chosen{road.puzzle.mode, road.puzzle.chapter, LevelSelected, false};
    DebugLog(" L E V E L  B U T T O N  P R E S S E D ");
    DebugLog("CHAPTER: " + std::to_string(chosen.chapter) + " - LEVEL: " + std::to_string(chosen.level));
    GameLook& look = engine().session().Get<GameLook>();
    FadeToPuzzle(engine(), chosen, EnterGameScreen(look, look.gameType));
}

}  // namespace jw
