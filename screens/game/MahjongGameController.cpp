/*
 * Runs one game screen: it deals or restores a puzzle, shows its tiles flat or modelled, and keeps
 * the view in step with the board. Awake settles the puzzle and the spacings, Start builds the
 * saver and the board and fills it, and Update then syncs and fits the flat view. Solving and
 * proving run as background work on a copy of the board; their answers carry the position version
 * they were made for and are applied just when it still matches. Tiles stay unshown while a first
 * deal is being proved.
 */
#include "screens/game/MahjongGameController.h"

#include "analytics/JsonLinesAnalytics.h"
#include "board/BoardPlacement.h"
#include "board/GameLook.h"
#include "board/GameRestore.h"
#include "board/PracticePuzzle.h"
#include "board/PuzzleClearedDialog.h"
#include "board/SettingsKeys.h"
#include "board/SideButtons.h"
#include "board/TournamentWeek.h"
#include "platform/DataArrival.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Image.h"
#include "screens/game/BoardDump.h"
#include "screens/game/ModelledBoard.h"
#include "screens/game/TileScript.h"
#include "screens/game/TimerGameplay.h"

namespace jw {

MahjongGameController::MahjongGameController() : feedback_(*this) {}

// A remastered screen without a modelled board is laid out like a classic one. The answer depends
// on modelled_, which Start looks up before any puzzle is placed.
Styles MahjongGameController::LayoutStyle() const {
    return style == Styles::remastered && !modelled_ ? Styles::classic : style;
}

void MahjongGameController::Awake() {
    puzzle_ = engine().session().Get<Road>().puzzle;
    const StartupPlan plan =
        PlanStartup(engine().ActiveScreenName(), style, engine().session().Get<Road>().speedPlay, puzzle_);
    isOnboardingScene_ = plan.isOnboardingScene;
    if (plan.runSetupTrialsScene) tiles.SetupTrialsScene(style);
    ClaimInstanceNewestWins(this);
    // The canvas scales the board evenly on every screen shape, so the wide-screen column factor would only
    // stretch the tiles out of their proportions: the board keeps the plain spacings.
    builder_ = PuzzleBuilder(BoardSpacing{});
    // The section reads whichever controller runs, so a left screen leaves nothing behind.
    engine().AddDumpSection("board", [&running = engine()] { return DumpBoard(Running(running)); });
}

void MahjongGameController::OnDestroy() {
    ReleaseInstance(this);
}

// Null when no controller runs; RunningPlayIs then answers false and SetRunningPlay does nothing,
// so callers need not check for a game screen first.
PlayState* MahjongGameController::RunningPlay(Engine& engine) {
    MahjongGameController* controller = Running(engine);
    return controller ? &controller->play() : nullptr;
}

bool MahjongGameController::RunningPlayIs(Engine& engine, States state) {
    const PlayState* play = RunningPlay(engine);
    return play && play->state == state;
}

void MahjongGameController::SetRunningPlay(Engine& engine, States state) {
    if (PlayState* play = RunningPlay(engine)) play->state = state;
}

// The order matters: modelled_ decides the layout style, the saver needs the file name, the board
// needs the saved game, and the saved game is attached to the board before any puzzle is restored
// or created on it.
void MahjongGameController::Start() {
    modelled_ = content ? content->GetComponent<ModelledBoard>() : nullptr;
    const StartupPlan plan =
        PlanStartup(engine().ActiveScreenName(), style, engine().session().Get<Road>().speedPlay, puzzle_);
    if (plan.useSavedGameFile) filename = engine().dataFolder().PathOf(SAVED_GAME_FILE);
    // The saver calls this to collect what lies outside the board. On a screen without a clock or
    // side buttons, the time or the hints keep their default values.
    saveTheGame_.emplace(filename, [this] {
        SaveTheGameModule::RunningGame running;
        running.speedPlay = engine().session().Get<Road>().speedPlay;
        running.puzzle = puzzle_;
        if (const TimerGameplay* clock = InstanceOf<TimerGameplay>(engine()))
            running.timeSeconds = clock->GameTime_secs();
        if (const SideButtons* buttons = engine().FindComponent<SideButtons>())
            running.hints = buttons->HintsCounter();
        return running;
    });
    savedGame_.emplace(*saveTheGame_);
    MahjongBoard::Setup setup{isOnboardingScene_, engine().session().Get<Road>().speedPlay, puzzle_.mode};
    board_ = std::make_unique<MahjongBoard>(setup, *play_, engine().session().Get<GameLook>(),
                                            engine().random(), engine().settings(), feedback_, *savedGame_);
    savedGame_->Attach(*board_);
    engine().session().Get<GameLook>().style = style;
    ClaimInstanceNewestWins(this);
    if (plan.restoreSavedGame) {
        // The saved game is resumed once: a replay of this puzzle starts it anew.
        engine().session().Get<Road>().puzzle.openSavedGame = false;
        // Without a record to resume (declined elsewhere, or speed play, which keeps no file) the level is
        // started anew rather than leaving the player an empty board.
        if (!SavedGamePuzzle()) {
            saveTheGame_->StartNewGame();
            createPuzzleFromFile2d();
        }
    } else if (plan.createPuzzleFromFile) {
        saveTheGame_->StartNewGame();
        createPuzzleFromFile2d();
    }
    setTableTop();
    if (!content) {
        DebugLog("MahjongGameController: the board rectangle (content) is not assigned; no tile is shown");
        return;
    }
    // A deal still being proved is shown once it is.
    if (!board_->AwaitingDeal()) ShowTiles();
    if (!isOnboardingScene_)
        board_->SetHintAdvisor([this]() -> std::optional<PairMatch> {
            // The hint is the first pair of a line found by the solver. VerdictNow solves on the
            // spot if the background has no answer yet; an empty line gives no advice.
            const PositionVerdict& verdict = VerdictNow();
            if (verdict.line.empty()) return std::nullopt;
            return PairMatch{verdict.line.front().first, verdict.line.front().second};
        });
}

// The weekly tournament asks for winnable deals whatever the setting says; the practice screen
// does not, even if the setting is on.
bool MahjongGameController::WinnableDeals() const {
    if (isOnboardingScene_) return false;
    return puzzle_.mode == GameModes::weeklytournament ||
           engine().settings().Get(setting::WinnableDeals) == 1;
}

// Starts the background search for a deal that can be cleared. keepFirst is true for a new puzzle
// and false for a reshuffle, and is passed on unchanged if the proof has to be repeated.
void MahjongGameController::ProveDeal(bool keepFirst) {
    board_->SetAwaitingDeal(true);
    // The worker deals from a seed of the game's own randomness, so a seeded run makes the same deals.
    const uint64_t seed = (static_cast<uint64_t>(engine().random().Range(0, 1 << 30)) << 30) |
                          static_cast<uint64_t>(engine().random().Range(0, 1 << 30));
    const uint64_t version = board_->PositionVersion();
    // The work holds a copy of the board; its answer is dropped when this screen is gone.
    engine().background().Post([board = board_->Model(), seed, keepFirst, version, answer = Life(), this] {
        // This part runs on the worker and uses captured values alone; the controller's members
        // are touched in the returned function, which the guard ties to this screen's life.
        WinnableDeal deal = DealUntilWinnable(board, seed, keepFirst);
        return std::function<void()>(Guard(answer, [deal = std::move(deal), version, keepFirst, this] {
            OnDealProved(deal, version, keepFirst);
        }));
    });
}

void MahjongGameController::OnDealProved(const WinnableDeal& deal, uint64_t version, bool keepFirst) {
    if (!board_) return;
    // The board changed while the deal was proved (the saved game restored over it): prove it again.
    if (board_->PositionVersion() != version) {
        ProveDeal(keepFirst);
        return;
    }
    if (!deal.proved)
        DebugLog("No deal of " + std::to_string(deal.attempts) + " could be cleared; the last one stands");
    // A deal that could not be proved is applied as well, so the wait ends with a playable board
    // either way.
    const DealResult dealt = board_->ApplyDeal(deal.slotOf);
    engine().RequestFrame();
    verdict_ = PositionVerdict{deal.proved, deal.proved, deal.line};
    // Read after ApplyDeal, so the verdict belongs to the new position and JudgePosition need not
    // solve it again.
    verdictVersion_ = board_->PositionVersion();
    if (!content) return;
    // The first deal has no tiles on screen yet and builds them; a later one, from a reshuffle,
    // moves the existing objects to their new places.
    if (!tilesShown_) {
        ShowTiles();
        return;
    }
    builder_.AfterDeal(LayoutStyle(), dealt, *board_);
    if (view_) view_->Sync(*board_);
}

// A verdict counts just for the position version it was made for: one made at version 7 is no
// longer returned once the board is at version 8.
const PositionVerdict* MahjongGameController::CurrentVerdict() const {
    if (!board_ || !verdict_ || verdictVersion_ != board_->PositionVersion()) return nullptr;
    return &*verdict_;
}

// Solves on the calling thread when no current verdict is at hand, so the caller waits for the
// solver; JudgePosition usually has the answer ready beforehand.
const PositionVerdict& MahjongGameController::VerdictNow() {
    if (!CurrentVerdict()) {
        verdict_ = SolvePosition(board_->Model());
        verdictVersion_ = board_->PositionVersion();
    }
    return *verdict_;
}

void MahjongGameController::JudgePosition() {
    // Update calls this each frame while tiles remain, so the tests must be cheap: one job at a
    // time, and none while a deal is awaited, after a win or when the position is already judged.
    if (judging_ || isOnboardingScene_ || board_->AwaitingDeal() || board_->showWin() || CurrentVerdict())
        return;
    judging_ = true;
    const uint64_t version = board_->PositionVersion();
    engine().background().Post([board = board_->Model(), version, answer = Life(), this] {
        PositionVerdict verdict = SolvePosition(board);
        return std::function<void()>(Guard(answer, [verdict = std::move(verdict), version, this] {
            // Cleared before the version test, since an outdated answer would otherwise block
            // every later judgement.
            judging_ = false;
            // A verdict on a position the board has left is of no use; the next frame asks again.
            if (board_->PositionVersion() != version) return;
            verdict_ = verdict;
            verdictVersion_ = version;
            // What the verdict shows (the notice) is drawn in the next frame, which nothing else may ask for.
            engine().RequestFrame();
        }));
    });
}

std::string MahjongGameController::ChosenTileFaces() const {
    if (engine().settings().Get(setting::HighContrastTiles) != 1) return tileFaces;
    return modelled_ ? kHighContrastModelledTiles : kHighContrastTiles;
}

// Until the high-contrast tiles have arrived the screen's own faces are used, so the board is not
// left without pictures.
std::string MahjongGameController::TileFacesInUse() const {
    std::string chosen = ChosenTileFaces();
    return chosen != tileFaces && DataStillArriving(chosen) ? tileFaces : chosen;
}

// Calls itself again after each waiting period until the chosen faces are the ones in use, then
// stops. Nothing is rebuilt before the first ShowTiles or after a win.
void MahjongGameController::RefreshLook() {
    setTableTop();
    if (tilesShown_ && content && !board_->showWin()) ShowTiles();
    // Tiles chosen but still on their way show once they are here.
    if (TileFacesInUse() != ChosenTileFaces()) Invoke(kArrivalCheckSeconds, [this] { RefreshLook(); });
}

// Rebuilds the tiles from scratch. The modelled path returns before view_ is made, which is why
// other methods can take a present view_ as the sign of a flat board.
void MahjongGameController::ShowTiles() {
    tilesShown_ = true;
    if (modelled_) {
        modelled_->Show(*board_, builder_, *this, TileFacesInUse());
        return;
    }
    // The old layers must go before emplace replaces the view, which holds the pointers to them;
    // otherwise the former tiles would stay under content.
    if (view_) view_->DestroyLayers();
    view_.emplace(builder_, TileFacesInUse());
    view_->CreateTileObjects(*content, *board_, *this);
}

void MahjongGameController::OnboardingCreatePuzzleFromFile(int nPuzzle, bool randomize) {
    if (!board_) return;
    const std::string path = "PuzzleLayouts/OnboardScene" + std::to_string(nPuzzle) + ".txt";
    const std::optional<std::string> text = engine().packed().ReadText(path);
    if (!text) DebugLog("The practice puzzle " + path + " cannot be read");
    // An unreadable file is logged and then read as empty text, so the placing below still runs.
    const PracticePuzzle puzzle = ReadPracticePuzzle(text.value_or(""), tiles.Names());
    builder_.PlacePractice(puzzle.positions, puzzle.names, LayoutStyle(), randomize, *board_);
    if (tileCanvas) tileCanvas->SetActive(true);
    if (content) ShowTiles();
}

// Does nothing while a practice tile is left; once the last is gone, the tile canvas gives way to
// the next button.
void MahjongGameController::OnboardingCheckPuzzleTilesWon() {
    if (!board_ || board_->Model().OnBoardCount() > 0) return;
    if (tileCanvas) tileCanvas->SetActive(false);
    if (ButtonNext) ButtonNext->SetActive(true);
}

void MahjongGameController::createPuzzleFromFile2d() {
    const TournamentWeek& week = engine().session().Get<TournamentWeek>();
    // If the layout cannot be created, neither the level start is logged nor a proof begun.
    if (!builder_.createPuzzleFromFile2d(engine().packed(), puzzle_, LayoutStyle(), tiles.Names(), *board_,
                                         week))
        return;
    AppAnalytics::Of(engine()).LogEvent("level_start", "level", AnalyticsLevel(puzzle_, week));
    // ProveDeal marks the board as awaiting its deal at once, which Start tests before showing
    // tiles. Boards at or below the limit keep the deal they have.
    if (WinnableDeals() && board_->Model().OnBoardCount() > TileDeal::kCenteredTileLimit) ProveDeal(true);
}

// Answers false, with the board untouched, when there is no record; Start then creates the puzzle
// anew. Otherwise the board, the saver, the clock and the side buttons are brought back to the
// saved state.
bool MahjongGameController::SavedGamePuzzle() {
    std::optional<SavedPuzzleGameData> record = saveTheGame_->GetSavedData();
    if (!record) {
        DebugLog("No saved game to restore in " + filename.string());
        return false;
    }
    // The qualifier is needed: inside the class the plain name finds this member function and
    // hides the free one.
    RestoredGame restored = jw::SavedGamePuzzle(*record, LayoutStyle(), tiles.Names(), *board_, builder_);
    saveTheGame_->ResumeSavedGame(restored.DeletedTiles);
    if (TimerGameplay* clock = InstanceOf<TimerGameplay>(engine()))
        clock->SetTimer(static_cast<float>(restored.TimeSeconds));
    if (SideButtons* buttons = engine().FindComponent<SideButtons>()) {
        buttons->SetHintsCounter(restored.HintsCounter);
        if (restored.undoUsable) buttons->UndoButton_Enable(true);
    }
    return true;
}

GameObject* MahjongGameController::TileObject(int tile) const {
    if (modelled_) return modelled_->TileObject(tile);
    return view_ ? view_->TileObject(tile) : nullptr;
}

GameObject* MahjongGameController::EffectLayer() const {
    if (modelled_) return modelled_->EffectLayer();
    return view_ ? view_->EffectLayer() : nullptr;
}

void MahjongGameController::Update(float) {
    if (board_ && board_->Model().OnBoardCount() > 0) JudgePosition();
    if (content) {
        // The board rectangle is hidden whenever the game is not being played, for instance in a
        // state such as levelcleared.
        const bool shown = play_->Playing();
        if (content->activeSelf() != shown) content->SetActive(shown);
    }
    if (!view_ || !board_) return;
    // Sync comes first because moved tiles change the board's size and clear the fit, which Fit
    // then renews in the same frame.
    view_->Sync(*board_);
    view_->Fit();
}

// Offers each open, visible tile as a target for focus control. Choosing one sends the board a
// press and a release, so it takes the same path as a touch.
void MahjongGameController::AddFocusTargets(std::vector<FocusTarget>& targets) {
    if (!board_ || !tilesShown_ || board_->AwaitingDeal() || !play_->Playing()) return;
    const BoardModel& model = board_->Model();
    for (int tile = 0; tile < model.TileCount(); ++tile) {
        if (!model.IsOnBoard(tile) || !model.isTileOpen2d(tile)) continue;
        GameObject* object = TileObject(tile);
        if (!object || !object->activeInHierarchy()) continue;
        targets.push_back({object, object->ScreenRect(),
                           [this, tile] {
                               board_->OnPointerDown(tile);
                               board_->OnPointerUp(tile);
                           },
                           true});
    }
}

void MahjongGameController::FixedUpdate(float) {
    // Pinch and drag work on the flat view alone, so a modelled board, the practice screen and a
    // game not being played ignore them.
    if (!view_ || isOnboardingScene_ || !play_->Playing()) return;
    const std::vector<Engine::Touch> touches = engine().Touches();
    gestures_.Step(touches, *view_);
}

void MahjongGameController::resetSiblingIndexes() {
    if (view_ && board_) view_->resetSiblingIndexes(*board_);
}

void MahjongGameController::setTableTop() {
    const bool dark = engine().settings().Get(setting::DarkTable) == 1;
    if (darkTable) darkTable->SetActive(dark);
    // The dark table counts as 0, which matches none of the three cloths, so all of them are
    // switched off below.
    const int tableTop = dark ? 0 : engine().settings().Get(setting::TableTop);
    const std::pair<GameObject*, int> tops[] = {{redBoard, 1}, {blueBoard, 2}, {greenBoard, 3}};
    for (auto [top, number] : tops) {
        const Image* cloth = top && tableTop == number ? top->GetComponent<Image>() : nullptr;
        // The cloths stay as they are until the wanted picture is here; the whole method then runs
        // again, so a choice changed meanwhile is picked up.
        if (cloth && DataStillArriving(cloth->sprite)) {
            Invoke(kArrivalCheckSeconds, [this] { setTableTop(); });
            return;
        }
    }
    for (auto [top, number] : tops)
        if (top) top->SetActive(tableTop == number);
}

void MahjongGameController::changeTableTop() {
    if (style != Styles::remastered) return;
    SettingsStore& settings = engine().settings();
    const int tableTop = settings.Get(setting::TableTop);
    // Steps through 1, 2, 3, 4 and back to 1. At 4 no cloth matches, so the table shows without
    // one; a stored 0 goes to 1.
    settings.Set(setting::TableTop, tableTop >= 4 ? 1 : tableTop + 1);
    settings.Save();
    setTableTop();
}

void MahjongGameController::ReshuffleTiles() {
    // The tiles stay where they are while a larger board is being proved, and OnDealProved moves
    // them later. Without winnable deals, or on a small board, the reshuffle below takes effect at
    // once.
    if (WinnableDeals() && board_->Model().OnBoardCount() > TileDeal::kCenteredTileLimit) {
        ProveDeal(false);
        return;
    }
    // A small board is laid out in two columns by the deal; its tiles take their new screen places.
    builder_.AfterDeal(LayoutStyle(), board_->ReshuffleTiles(), *board_);
    if (view_) view_->Sync(*board_);
}

void MahjongGameController::SetTileColor(int tile, Color color) {
    if (modelled_) {
        modelled_->SetTileColor(tile, color);
        return;
    }
    // Once the board is cleared there is no object, and the request is dropped. A tile object that
    // exists has its TileScript from CreateTileObjects.
    if (GameObject* object = TileObject(tile)) object->GetComponent<TileScript>()->SetColor(color);
}

void MahjongGameController::DestroyPlacedTiles() {
    if (modelled_) modelled_->DestroyTiles();
    if (view_) view_->DestroyTiles();
}

void MahjongGameController::ShowEndOfGameDialog() {
    if (PuzzleClearedDialog* dialog = engine().FindComponent<PuzzleClearedDialog>()) {
        dialog->ShowDialog();
        return;
    }
    DebugLog("MahjongGameController: the screen has no end-of-puzzle dialog");
    // Without a dialog to carry on from here, the state is set directly so that play still ends.
    play_->state = States::levelcleared;
}

}  // namespace jw
