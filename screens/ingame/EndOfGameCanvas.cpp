/*
 * Runs the dialog for a cleared puzzle, from the result to the way out. ShowDialog() marks the
 * play as cleared, opens the panels and offers the buttons, and ShowStars() follows after a delay
 * to judge the result, store it and hand scores to the poster. The next and replay buttons leave
 * through PlayPuzzle(), while the levels button picks its screen by game type or goes back to the
 * tournament. All of them read the puzzle from the road through Puzzle().
 */
#include "screens/ingame/EndOfGameCanvas.h"

#include "analytics/AppAnalytics.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "board/TournamentWeek.h"
#include "online/CloudModule.h"
#include "online/TournamentLevels.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/EndOfPuzzle.h"
#include "progress/GameScores.h"
#include "progress/PuzzleOutcome.h"
#include "progress/PuzzleOutcomeStore.h"
#include "screens/account/AlertScript.h"
#include "screens/flow/Navigation.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/TimerGameplay.h"

namespace jw {

namespace {

// The cleared puzzle as the road, the clock and the stores have it.
FinishedPuzzle FinishedPuzzleOf(Engine& engine, const PuzzleChoice& choice, int seconds) {
    FinishedPuzzle puzzle;
    puzzle.seconds = seconds;
    // Without a clock or a score store on the screen, the fields they would fill keep their
    // defaults.
    if (const TimerGameplay* clock = InstanceOf<TimerGameplay>(engine)) puzzle.clockText = clock->GameTime();
    puzzle.mode = choice.mode;
    puzzle.speedPlay = engine.session().Get<Road>().speedPlay;
    puzzle.chapter = choice.chapter;
    puzzle.level = choice.level;
    if (GameScores* scores = InstanceOf<GameScores>(engine))
        puzzle.storedBestSeconds = scores->_previousScoreSeconds();
    puzzle.threeStarGames = engine.settings().Get(setting::totalGamesWithThreeStars);
    puzzle.tournamentScores = engine.session().Get<TournamentWeek>().PlayerTournamentScores;
    return puzzle;
}

void SetShown(GameObject* object, bool shown) {
    // A part the screen lacks is passed over, and one already in the wanted state is not set
    // again.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void EndOfGameCanvas::Awake() {
    // The poster is this dialog's own, so it never outlives the screen whose alert it asks for.
    poster_.emplace(engine(), CloudModule::Of(engine()), [this](const std::string& text) {
        if (AlertScript* alert = engine().FindComponent<AlertScript>()) {
            alert->setTextAlert(text);
            alert->ShowAlert();
        }
    });
    // Here the first instance keeps its claim, unlike the clock, where the newest takes over.
    ClaimInstanceFirstWins(this);
}

void EndOfGameCanvas::OnDestroy() {
    ReleaseInstance(this);
}

void EndOfGameCanvas::Start() {
    ShowStarImages(0);
    SetButtonsShown(false);
    // Relies on Awake() having created the poster.
    poster_->Start();
}

void EndOfGameCanvas::Update(float) {
    poster_->ReportFailedUpdate(Puzzle().mode);
}

bool EndOfGameCanvas::Open() const {
    return EndOfGamePanel && EndOfGamePanel->activeInHierarchy();
}

void EndOfGameCanvas::ShowDialog() {
    DebugLog("SHOWDIALOG- se lanzo el metodo de mostrar dialogo");
    // Set before anything is shown: TimerGameplay passes this state to its clock, and it is no
    // longer `playing`.
    MahjongGameController::SetRunningPlay(engine(), States::levelcleared);
    SetShown(BackgroundPanel, true);
    SetShown(EndOfGamePanel, true);
    SetShown(PauseButtonPanel, false);
    SetShown(RightButtonCanvas, false);
    const TimerGameplay* clock = InstanceOf<TimerGameplay>(engine());
    if (TimeTakenText && clock) TimeTakenText->text = clock->GameTime();
    // The stars, and with them the judging and storing of the result, come after the delay; the
    // buttons below are offered at once.
    Invoke(kStarsDelaySeconds, [this] { ShowStars(); });
    TurnOnButtons();
}

void EndOfGameCanvas::TurnOnButtons() {
    if (NextPuzzleButton)
        SetShown(&NextPuzzleButton->gameObject(), OffersNextPuzzle(Puzzle().mode, Puzzle().level));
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
    // Image number `star` counts from 0, so a result of 3 shows the first three images and hides
    // the fourth. A result of 0, as in Start(), hides them all.
    for (int star = 0; star < 4; ++star) SetShown(images[star], star < stars);
}

void EndOfGameCanvas::ShowStars() {
    const TimerGameplay* clock = InstanceOf<TimerGameplay>(engine());
    const int seconds = clock ? clock->GameTime_secs() : 0;
    DebugLog("===================== FINAL SECONDS: " + std::to_string(seconds));
    // The stored best time is read while gathering the puzzle, so this has to come before
    // StorePuzzleOutcome(), which may replace it.
    const PuzzleOutcome outcome = JudgeFinishedPuzzle(FinishedPuzzleOf(engine(), Puzzle(), seconds));
    ShowStarImages(outcome.stars);
    const bool newBestWritten =
        StorePuzzleOutcome(engine(), InstanceOf<GameScores>(engine()), Puzzle(), outcome);
    // Milestone and tournament are optional parts of the outcome; an empty one sends nothing.
    if (outcome.milestone) AppAnalytics::Of(engine()).LogEvent(*outcome.milestone);
    if (outcome.tournament) poster_->PostTournamentScores(*outcome.tournament);
    // Leaderboard points go out only when the store reports that a new best was written, so a
    // slower replay posts none.
    if (newBestWritten) poster_->PostLeaderboardPoints(Puzzle());
}

const PuzzleChoice& EndOfGameCanvas::Puzzle() const {
    // A reference into the road, not a copy: it follows the road's choice if that changes.
    return engine().session().Get<Road>().puzzle;
}

void EndOfGameCanvas::DisableButtons() {
    for (Button* button : {NextPuzzleButton, ReplayButton, LevelsButton})
        if (button) button->SetInteractable(false);
}

void EndOfGameCanvas::NextPluzzleButton_Pressed() {
    DisableButtons();
    // The flag is shared with the levels button, so whichever of the two is pressed first decides
    // and a further press of either does nothing.
    if (buttonClicked_) return;
    buttonClicked_ = true;
    // A copy, so that Puzzle() still names the finished puzzle when its saved game is deleted
    // below.
    PuzzleChoice next = Puzzle();
    if (next.mode == GameModes::weeklytournament) {
        // Tournament levels simply count on within the same chapter, while other modes ask
        // NextPuzzleAfter(), which may change the chapter as well.
        ++next.level;
    } else {
        const ChapterLevel after = NextPuzzleAfter({next.chapter, next.level});
        next.chapter = after.chapter;
        next.level = after.level;
        DeleteSavedGame(engine(), Puzzle());
    }
    PlayPuzzle(next);
}

void EndOfGameCanvas::ReplayButton_Pressed() {
    DisableButtons();
    PlayPuzzle(Puzzle());
}

void EndOfGameCanvas::PlayPuzzle(PuzzleChoice puzzle) {
    // The page follows the puzzle about to be played, so after "next" it is the new level's page
    // rather than the finished one's.
    engine().session().Get<Road>().levelsPage = LevelsPageOf(puzzle.level);
    // Puzzle() is still the road's choice here, not the argument: after "next" the two differ, and
    // it is the finished puzzle's saved game that goes.
    if (Puzzle().mode == GameModes::normal) DeleteSavedGame(engine(), Puzzle());
    // The argument came by value, so clearing this leaves the road's own choice alone; the next
    // board is then not asked to resume a saved game.
    puzzle.openSavedGame = false;
    FadeToReplayScreen(engine(), puzzle);
}

void EndOfGameCanvas::LevelsButton_Pressed() {
    DisableButtons();
    if (buttonClicked_) return;
    buttonClicked_ = true;
    // The tournament has its own way back and returns early, leaving the saved game, the levels
    // page and the last game type untouched.
    if (Puzzle().mode == GameModes::weeklytournament) {
        MahjongGameController::SetRunningPlay(engine(), States::mainmenu);
        gotoSceneTournament();
        return;
    }
    DeleteSavedGame(engine(), Puzzle());
    engine().session().Get<Road>().levelsPage = LevelsPageOf(Puzzle().level);
    MahjongGameController::SetRunningPlay(engine(), States::mainmenu);
    GameLook& look = engine().session().Get<GameLook>();
    // Read before SetGameTypePair() can change the look, so the destination and the test below
    // both use the type that was just played.
    const GameTypes type = look.gameType;
    const LevelsDestination destination = EndOfGameLevelsScreen(type);
    // This one type leaves the look as it is, though the last game type is still stored from the
    // destination.
    if (type != GameTypes::armahjong) look.SetGameTypePair(type);
    engine().settings().Set(setting::LastGameType, destination.lastGameType);
    // Saved before the fade starts, so the choice is written before the screen is left.
    engine().settings().Save();
    FadeToScreenOrMainMenu(engine(), destination.screen);
}

void EndOfGameCanvas::gotoSceneTournament() {
    GameLook& look = engine().session().Get<GameLook>();
    const WeeklyLevelsWay way = WeeklyLevelsAfterPuzzle(look.gameType);
    // Without a game type in the answer, the look keeps the one it has.
    if (way.gameType) look.SetGameTypePair(*way.gameType);
    FadeToScreenOrMainMenu(engine(), way.screen);
}

}  // namespace jw
