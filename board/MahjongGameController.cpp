/*
 * Runs the board of one game screen from loading to the end panel. Awake settles the tile set and
 * spacings; Start then creates the save module and the board, fills the board from a saved record
 * or a layout file, and finally makes one object per tile. After that Update copies the board's
 * state onto those objects and scales the content to its parent. Positions flow one way, from the
 * board to the objects, and shownPositions_ remembers what was last placed, so the layout is
 * redone only when a tile has moved.
 */
#include "board/MahjongGameController.h"

#include <algorithm>
#include <limits>

#include "board/BoardDump.h"
#include "board/BoardPlacement.h"
#include "board/GameRestore.h"
#include "board/RightButtonsCanvas.h"
#include "board/TileKind.h"
#include "board/TileScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/TimerGameplay.h"

namespace jw {

namespace {

// A board of two tiles would otherwise be blown up to fill the whole area.
constexpr float kLargestBoardScale = 1.25f;
// How much of a layer's shift shows as the tile's thickness on its right and lower side.
constexpr float kEdgeOfLayerShift = 0.6f;

}  // namespace

MahjongGameController::MahjongGameController() : feedback_(*this) {}

Styles MahjongGameController::LayoutStyle() const {
    return style == Styles::remastered ? Styles::classic : style;
}

void MahjongGameController::Awake() {
    const StartupPlan plan = PlanStartup(engine().ActiveScreenName(), style, bHorseshoeMahjong);
    isOnboardingScene_ = plan.isOnboardingScene;
    if (plan.runSetupTrialsScene) tiles.SetupTrialsScene(style);
    ClaimInstanceNewestWins(instance, this);
    const Vec2 screen = engine().ScreenSize();
    BoardSpacing spacing;
    ApplyWideScreenFactors(spacing, static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Has to happen before Start, because the puzzle layout, the tile size and the tile edges take
    // their spacings from this builder.
    builder_ = PuzzleBuilder(spacing);
    // The section reads whichever controller runs, so a left screen leaves nothing behind.
    engine().AddDumpSection("board", [] { return DumpBoard(instance); });
}

void MahjongGameController::OnDestroy() {
    ReleaseInstance(instance, this);
}

void MahjongGameController::Start() {
    const StartupPlan plan = PlanStartup(engine().ActiveScreenName(), style, bHorseshoeMahjong);
    if (plan.useSavedGameFile) filename = engine().dataFolder().PathOf(SAVED_GAME_FILE);
    // The running values are read when the module calls this function, not now. Without a timer or
    // a hint counter the matching field keeps its default.
    saveTheGame_.emplace(filename, [] {
        SaveTheGameModule::RunningGame running;
        running.speedPlay = bHorseshoeMahjong;
        if (TimerGameplay::Instance) running.timeSeconds = TimerGameplay::Instance->GameTime_secs();
        if (RightButtonsCanvas::Instance) running.hints = RightButtonsCanvas::Instance->HintsCounter();
        return running;
    });
    savedGame_.emplace(*saveTheGame_);
    MahjongBoard::Setup setup{isOnboardingScene_, bHorseshoeMahjong};
    board_ =
        std::make_unique<MahjongBoard>(setup, engine().random(), engine().settings(), feedback_, *savedGame_);
    // The save hooks get their board before the puzzle is filled in, because a deal already calls
    // them.
    savedGame_->Attach(*board_);
    GamePlay::style = style;
    ClaimInstanceNewestWins(instance, this);
    if (plan.restoreSavedGame) {
        // The request is used up here, so a later screen does not restore again unless it is asked
        // to.
        GamePlay::openSavedGame = false;
        // Without a record to resume (declined elsewhere, or speed play, which keeps no file) the level is
        // started anew rather than leaving the player an empty board.
        if (!SavedGamePuzzle()) createPuzzleFromFile2d();
    } else if (plan.createPuzzleFromFile) {
        createPuzzleFromFile2d();
    }
    CreateTileObjects();
}

std::optional<LevelTournament> MahjongGameController::getPuzzleTournament(int nLevel) {
    return jw::getPuzzleTournament(GamePlay::CURRENT_WEEKLY_TITLEDATA_TOURNAMENT, nLevel);
}

void MahjongGameController::createPuzzleFromFile2d() {
    builder_.createPuzzleFromFile2d(engine().packed(), LayoutStyle(), tiles.Names(), *board_);
}

// Returns false before touching the board when there is no record, so that Start can build a fresh
// puzzle. On success it also puts back what lives outside the board: the deleted tiles, the
// elapsed time, the hint count and the undo button.
bool MahjongGameController::SavedGamePuzzle() {
    std::optional<SavedPuzzleGameData> record = saveTheGame_->GetSavedData();
    if (!record) {
        DebugLog("No saved game to restore in " + filename.string());
        return false;
    }
    RestoredGame restored = jw::SavedGamePuzzle(*record, LayoutStyle(), tiles.Names(), *board_, builder_);
    SaveTheGameModule::DeletedTiles = restored.DeletedTiles;
    if (TimerGameplay::Instance) TimerGameplay::Instance->SetTimer(static_cast<float>(restored.TimeSeconds));
    if (RightButtonsCanvas::Instance) {
        RightButtonsCanvas::Instance->SetHintsCounter(restored.HintsCounter);
        if (restored.undoUsable) RightButtonsCanvas::Instance->UndoButton_Enable(true);
    }
    return true;
}

void MahjongGameController::CreateTileObjects() {
    tileLayer_ = &content->CreateChild("Tiles");
    tileLayer_->rect() = RectTransform::Stretch();
    effectLayer_ = &content->CreateChild("Effects");
    effectLayer_->rect() = RectTransform::Stretch();
    const BoardSpacing& spacing = builder_.Spacing();
    const Vec2 edge{spacing.colDepthSpacing * kEdgeOfLayerShift, spacing.rowDepthSpacing * kEdgeOfLayerShift};
    tileObjects_.assign(board_->TileCount(), nullptr);
    // An empty entry equals no position, so the first SyncTileObjects call treats every tile as
    // moved and places them all.
    shownPositions_.assign(board_->TileCount(), std::nullopt);
    for (int tile = 0; tile < board_->TileCount(); ++tile) {
        GameObject& object = tileLayer_->CreateChild(board_->NameOf(tile));
        object.rect() = RectTransform::At({0.5f, 0.5f}, {0, 0}, TileSize());
        // The script paints the tile's side, so it comes before the face's Image.
        TileScript& script = object.AddComponent<TileScript>();
        script.index = tile;
        script.controller = this;
        script.edge = edge;
        object.AddComponent<Image>().sprite = tileFaces + "/" + std::string(board_->mytag(tile));
        tileObjects_[tile] = &object;
    }
    SyncTileObjects();
}

// A tile spans two spacing steps each way: spacings of 20 and 30 give a tile of 40 by 60.
Vec2 MahjongGameController::TileSize() const {
    const BoardSpacing& spacing = builder_.Spacing();
    return {2 * spacing.colSpacing, 2 * spacing.rowSpacing};
}

GameObject* MahjongGameController::TileObject(int tile) const {
    return tile >= 0 && tile < static_cast<int>(tileObjects_.size()) ? tileObjects_[tile] : nullptr;
}

void MahjongGameController::Update(float) {
    if (content) {
        const bool shown = GamePlay::state == States::playing;
        if (content->activeSelf() != shown) content->SetActive(shown);
    }
    SyncTileObjects();
    FitBoard();
}

void MahjongGameController::SyncTileObjects() {
    if (!board_) return;
    const BoardModel& model = board_->Model();
    bool moved = false;
    for (int tile = 0; tile < board_->TileCount(); ++tile) {
        GameObject* object = tileObjects_[tile];
        if (!object) continue;
        const bool shown = model.IsOnBoard(tile);
        if (object->activeSelf() != shown) object->SetActive(shown);
        // Visibility alone does not count as a move, so a pair that merely leaves or returns
        // causes no recentring or rescaling.
        if (shownPositions_[tile] == model.PositionOf(tile)) continue;
        shownPositions_[tile] = model.PositionOf(tile);
        moved = true;
    }
    if (!moved) return;
    PlaceTileObjects();
    resetSiblingIndexes();
}

void MahjongGameController::PlaceTileObjects() {
    const Vec2 size = TileSize();
    const BoardSpacing& spacing = builder_.Spacing();
    const Vec2 edge{spacing.colDepthSpacing * kEdgeOfLayerShift, spacing.rowDepthSpacing * kEdgeOfLayerShift};
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    auto canvasPlace = [this](int tile) {
        const BoardPoint place = builder_.PlaceOf(tile, *board_);
        // Board rows grow upward, canvas units downward.
        return Vec2{place.x, -place.y};
    };
    // Only tiles on the board set the bounds, and the right and lower sides include the visible
    // edge. Tiles centred at 100 and 300, 40 wide with an edge of 3, reach from 80 to 323: width
    // 243, centre 201.5.
    for (int tile = 0; tile < board_->TileCount(); ++tile) {
        if (!tileObjects_[tile] || !board_->Model().IsOnBoard(tile)) continue;
        const Vec2 at = canvasPlace(tile);
        left = std::min(left, at.x - size.x / 2);
        right = std::max(right, at.x + size.x / 2 + edge.x);
        top = std::min(top, at.y - size.y / 2);
        bottom = std::max(bottom, at.y + size.y / 2 + edge.y);
    }
    // With no tile on the board the bounds keep their starting extremes, left above right, and the
    // previous layout stays.
    if (left > right) return;
    boardCentre_ = {(left + right) / 2, (top + bottom) / 2};
    boardSize_ = {right - left, bottom - top};
    // Hidden tiles are moved as well, so an undo only has to show them again.
    for (int tile = 0; tile < board_->TileCount(); ++tile) {
        if (tileObjects_[tile]) tileObjects_[tile]->rect().position = canvasPlace(tile) - boardCentre_;
    }
    // No real area has a negative size, so this makes FitBoard work out the scale again for the
    // new extent.
    fittedAreaSize_ = {-1, -1};
}

void MahjongGameController::resetSiblingIndexes() {
    std::vector<int> drawn;
    for (int tile = 0; tile < board_->TileCount(); ++tile) {
        if (tileObjects_[tile] && board_->Model().IsOnBoard(tile)) drawn.push_back(tile);
    }
    const BoardModel& model = board_->Model();
    // Later siblings are drawn on top, so the list runs from the highest sortValue to the lowest.
    // The stable sort keeps placing order among equals.
    std::stable_sort(drawn.begin(), drawn.end(), [&model](int a, int b) {
        return sortValue(model.PositionOf(a)) > sortValue(model.PositionOf(b));
    });
    // Each tile is sent to the end in turn, which leaves the tiles in the order of the list.
    for (int tile : drawn) tileObjects_[tile]->SetSiblingIndex(tileLayer_->children().size());
}

void MahjongGameController::FitBoard() {
    if (!content || !content->parent()) return;
    const GameObject& area = *content->parent();
    const Rect pixels = area.ScreenRect();
    const float unit = area.PixelScale();
    const Vec2 areaSize{pixels.w / unit, pixels.h / unit};
    // This runs every frame, so it stops here unless the area was resized or PlaceTileObjects
    // reset the remembered size.
    if (areaSize == fittedAreaSize_) return;
    fittedAreaSize_ = areaSize;
    // The tighter direction wins: a board of 1000 by 500 in an area of 800 by 600 gets the least
    // of 0.8, 1.2 and 1.25, which is 0.8. A board of 200 by 200 would stop at 1.25 instead of
    // growing to 3.
    const float scale = std::min({areaSize.x / boardSize_.x, areaSize.y / boardSize_.y, kLargestBoardScale});
    content->rect().size = boardSize_;
    content->rect().scale = {scale, scale};
}

void MahjongGameController::ReshuffleTiles() {
    // A small board is laid out in two columns by the deal; its tiles take their new screen places.
    builder_.AfterDeal(LayoutStyle(), board_->ReshuffleTiles(), *board_);
    SyncTileObjects();
}

void MahjongGameController::SetTileColor(int tile, Color color) {
    if (GameObject* object = TileObject(tile)) object->GetComponent<TileScript>()->SetColor(color);
}

void MahjongGameController::DestroyPlacedTiles() {
    // Taken by reference so that the stored pointer is cleared too. TileObject then returns null,
    // and SetTileColor and SyncTileObjects pass over the tile.
    for (GameObject*& object : tileObjects_) {
        if (object) object->Destroy();
        object = nullptr;
    }
}

void MahjongGameController::ShowEndOfGameDialog() {
    // Leaving the playing state makes the next Update hide the board content.
    GamePlay::state = States::levelcleared;
    if (clearedText) {
        const std::string time = TimerGameplay::Instance ? TimerGameplay::Instance->GameTime() : "";
        clearedText->text = "Puzzle cleared\n" + time;
    }
    if (clearedPanel) clearedPanel->SetActive(true);
}

}  // namespace jw
