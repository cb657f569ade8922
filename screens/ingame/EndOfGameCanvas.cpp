#include "screens/ingame/EndOfGameCanvas.h"

#include "analytics/AppAnalytics.h"
#include "board/GamePlay.h"
#include "board/MahjongGameController.h"
#include "board/Road.h"
#include "board/SaveTheGameModule.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/dialogs/AlertScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/EndOfPuzzle.h"
#include "progress/GameScores.h"
#include "progress/LevelsScoresLoader.h"
#include "progress/ScoreRules.h"
#include "progress/TimerGameplay.h"
#include "screens/flow/Navigation.h"
#include "screens/levels/ProgressTexts.h"

namespace jw {

namespace {

// Three or four stars in normal play.
constexpr int kThreeStarSeconds = 300;

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void EndOfGameCanvas::Awake() {
    ClaimInstanceFirstWins(Instance, this);
}

void EndOfGameCanvas::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void EndOfGameCanvas::Start() {
    ShowStarImages(0);
    SetButtonsShown(false);
    alertScriptObj = engine().FindComponent<AlertScript>();
    if (CloudModule* cloud = CloudModule::Instance()) {
        cloud->SetIsLeaderBoardUpdating(false);
        cloud->SetProcessCompleted(false);
    }
}

void EndOfGameCanvas::Update(float) {
    CloudModule* cloud = CloudModule::Instance();
    if (!cloud || !cloud->IsLeaderBoardUpdating() || !cloud->ProcessCompleted()) return;
    cloud->SetIsLeaderBoardUpdating(false);
    if (cloud->IsLeaderBoardUpdate()) return;
    const char* alert = Puzzle().mode == GameModes::weeklytournament ? "updateweeklytournamentconnectionerror"
                                                                     : "updateleaderboardconnectionerror";
    DebugLog(std::string("The leaderboard update failed: ") + alert);
    if (!alertScriptObj) return;
    alertScriptObj->setTextAlert(Localization::getLocalizedString(alert));
    alertScriptObj->ShowAlert();
}

bool EndOfGameCanvas::Open() const {
    return EndOfGamePanel && EndOfGamePanel->activeInHierarchy();
}

void EndOfGameCanvas::ShowDialog() {
    DebugLog("SHOWDIALOG- se lanzo el metodo de mostrar dialogo");
    MahjongGameController::SetRunningPlay(States::levelcleared);
    SetShown(BackgroundPanel, true);
    SetShown(EndOfGamePanel, true);
    SetShown(PauseButtonPanel, false);
    SetShown(RightButtonCanvas, false);
    if (TimeTakenText && TimerGameplay::Instance) TimeTakenText->text = TimerGameplay::Instance->GameTime();
    Invoke(kStarsDelaySeconds, [this] { ShowStars(); });
    TurnOnButtons();
}

void EndOfGameCanvas::TurnOnButtons() {
    const bool lastTournamentPuzzle = Puzzle().mode == GameModes::weeklytournament && Puzzle().level > 20;
    if (NextPuzzleButton) SetShown(&NextPuzzleButton->gameObject(), !lastTournamentPuzzle);
    if (ReplayButton) SetShown(&ReplayButton->gameObject(), true);
    if (LevelsButton) SetShown(&LevelsButton->gameObject(), true);
}

void EndOfGameCanvas::SetButtonsShown(bool shown) {
    for (Button* button : {NextPuzzleButton, ReplayButton, LevelsButton})
        if (button) SetShown(&button->gameObject(), shown);
}

void EndOfGameCanvas::ShowStarImages(int stars) {
    litStars_ = stars;
    GameObject* images[] = {Star1Image, Star2Image, Star3Image, Star4Image};
    for (int star = 0; star < 4; ++star) SetShown(images[star], star < stars);
}

void EndOfGameCanvas::ShowStars() {
    const int seconds = TimerGameplay::Instance ? TimerGameplay::Instance->GameTime_secs() : 0;
    DebugLog("===================== FINAL SECONDS: " + std::to_string(seconds));
    const bool speedPlay = MahjongGameController::bHorseshoeMahjong;
    const int stars = StarsForTime(seconds, speedPlay);
    ShowStarImages(stars);
    if (!speedPlay && seconds <= kThreeStarSeconds) CountThreeStarGame();
    SaveTheGameModule::DeletedTiles.clear();
    if (Puzzle().mode == GameModes::weeklytournament) {
        RecordTournamentResult(seconds);
        return;
    }
    DeleteSavedGame();
    StoreResult(seconds, stars);
}

void EndOfGameCanvas::CountThreeStarGame() {
    SettingsStore& settings = engine().settings();
    const int count = settings.Get(setting::totalGamesWithThreeStars) + 1;
    settings.Set(setting::totalGamesWithThreeStars, count);
    settings.Save();
    if (std::optional<std::string_view> milestone = ThreeStarMilestone(count))
        AppAnalytics::Get().LogEvent(*milestone);
}

void EndOfGameCanvas::RecordTournamentResult(int seconds) {
    std::optional<std::string> improved =
        ImprovedTournamentScores(GamePlay::PlayerTournamentScores, Puzzle().level, seconds);
    if (!improved) return;
    GamePlay::PlayerTournamentScores = *improved;
    const int total = WeeklyPoints(*improved);
    DebugLog("Tournament scores: " + *improved + " (" + std::to_string(total) + " points)");
    CloudModule* cloud = CloudModule::Instance();
    if (!GamePlay::IsCloudLogged || !cloud) return;
    const bool needLogin = !cloud->LoginMod->IsSessionValid();
    cloud->LoginMod->checkVersionLeaderboard(
        total < 1 ? CloudState::UPDATE_USER_TOURNAMENT_DATA : CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD,
        GamePlay::LastTournamentPlayed, GamePlay::WEEKLY_LEADERBOARD_TOURNAMENT, *improved, total, needLogin);
}

void EndOfGameCanvas::PostLeaderboardPoints() {
    CloudModule* cloud = CloudModule::Instance();
    if (MahjongGameController::bHorseshoeMahjong || !GamePlay::IsCloudLogged || !cloud) return;
    if (GamePlay::CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT < 0) return;
    LevelsScoresLoader scores(engine().dataFolder(), engine().packed());
    scores.LoadDataFromFile(Puzzle().mode);
    const int chapterSum =
        GamePlay::CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT < 0
            ? 0
            : static_cast<int>(ChapterProgress(scores.Scores, Puzzle().chapter - 1, false).points);
    const int totalSum = static_cast<int>(TotalProgress(scores.Scores, false).points);
    if (chapterSum < 1 || totalSum < 1) return;
    const std::string chapterBoard = WithNumber(GamePlay::CHAPTER_LEADERBOARD_TOURNAMENT, Puzzle().chapter);
    if (cloud->LoginMod->IsSessionValid())
        cloud->UpdateLeaderBoardManhjongAndChapter(CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER,
                                                   totalSum, GamePlay::MAHJONG_LEADERBOARD_TOURNAMENT,
                                                   chapterSum, chapterBoard);
    else
        cloud->UpdateEntitytokenAndUpdateLeaderBoardManhjongAndChapter(
            CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER, totalSum,
            GamePlay::MAHJONG_LEADERBOARD_TOURNAMENT, chapterSum, chapterBoard);
}

void EndOfGameCanvas::StoreResult(int seconds, int stars) {
    if (!GameScores::Instance) return;
    const LevelData result{Puzzle().level, Puzzle().chapter, seconds,
                           TimerGameplay::Instance ? TimerGameplay::Instance->GameTime() : "", stars};
    if (GameScores::Instance->SaveGameScores(result)) PostLeaderboardPoints();
}

void EndOfGameCanvas::DeleteSavedGame() {
    SaveTheGameModule(engine().dataFolder().PathOf(SaveTheGameModule::SAVED_GAME_FILE), [this] {
        return SaveTheGameModule::RunningGame{MahjongGameController::bHorseshoeMahjong, 0, 0, Puzzle()};
    }).DeleteFile();
}

const PuzzleChoice& EndOfGameCanvas::Puzzle() const {
    return engine().session().Get<Road>().puzzle;
}

void EndOfGameCanvas::DisableButtons() {
    for (Button* button : {NextPuzzleButton, ReplayButton, LevelsButton})
        if (button) button->SetInteractable(false);
}

void EndOfGameCanvas::NextPluzzleButton_Pressed() {
    DisableButtons();
    if (buttonClicked_) return;
    buttonClicked_ = true;
    SaveTheGameModule::DeletedTiles.clear();
    PuzzleChoice next = Puzzle();
    if (next.mode == GameModes::weeklytournament) {
        ++next.level;
    } else {
        const ChapterLevel after = NextPuzzleAfter({next.chapter, next.level});
        next.chapter = after.chapter;
        next.level = after.level;
        DeleteSavedGame();
    }
    PlayPuzzle(next);
}

void EndOfGameCanvas::ReplayButton_Pressed() {
    DisableButtons();
    PlayPuzzle(Puzzle());
}

void EndOfGameCanvas::PlayPuzzle(PuzzleChoice puzzle) {
    engine().session().Get<Road>().levelsPage = LevelsPageOf(puzzle.level);
    SaveTheGameModule::DeletedTiles.clear();
    if (Puzzle().mode == GameModes::normal) DeleteSavedGame();
    puzzle.openSavedGame = false;
    FadeToReplayScreen(engine(), puzzle);
}

void EndOfGameCanvas::LevelsButton_Pressed() {
    DisableButtons();
    if (buttonClicked_) return;
    buttonClicked_ = true;
    SaveTheGameModule::DeletedTiles.clear();
    if (Puzzle().mode == GameModes::weeklytournament) {
        MahjongGameController::SetRunningPlay(States::mainmenu);
        gotoSceneTournament();
        return;
    }
    DeleteSavedGame();
    engine().session().Get<Road>().levelsPage = LevelsPageOf(Puzzle().level);
    MahjongGameController::SetRunningPlay(States::mainmenu);
    const GameTypes type = GamePlay::gameType;
    const LevelsDestination destination = EndOfGameLevelsScreen(type);
    if (type != GameTypes::armahjong) GamePlay::SetGameTypePair(type);
    engine().settings().Set(setting::LastGameType, destination.lastGameType);
    engine().settings().Save();
    FadeToScreenOrMainMenu(engine(), destination.screen);
}

void EndOfGameCanvas::gotoSceneTournament() {
    const GameTypes type = GamePlay::gameType;
    std::string screen = "ClassicWeeklyLevelsScene";
    if (type == GameTypes::barnyard) screen = "BarnyardWeeklyLevelsScene";
    if (type == GameTypes::barnyard || type == GameTypes::classic) GamePlay::SetGameTypePair(type);
    FadeToScreenOrMainMenu(engine(), screen);
}

}  // namespace jw
