/*
 * Carries one puzzle from placement to the cleared board. A press and release select a tile, a
 * second matching tile makes a pair, and the pair leaves through TakePair, which records it,
 * removes it and then looks for a win or a board without moves. Undo and redo pass pairs between
 * two histories, and a deal empties both because it changes where the tiles lie. BoardModel holds
 * the positions and the free tiles, while whatever the player sees or hears is requested through
 * feedback_.
 */
#include "board/MahjongBoard.h"

#include "board/Christmas.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/PuzzleCounter.h"
#include "board/TileKind.h"
#include "platform/Log.h"

namespace jw {

namespace {
constexpr float kTouchDelaySeconds = 0.2f;
}

MahjongBoard::MahjongBoard(Setup setup, const PlayState& play, const GameLook& look, RandomSource& random,
                           SettingsStore& settings, BoardFeedback& feedback, SavedGameHooks& savedGame)
    : setup_(setup),
      play_(play),
      look_(look),
      settings_(settings),
      feedback_(feedback),
      savedGame_(savedGame),
      deal_(random) {}

// The shorter list, capped by the model's capacity, decides the tile count, so surplus entries are
// dropped: 144 positions with 140 names give at most 140 tiles. The per-tile vectors all get that
// size, so one tile index fits them all.
void MahjongBoard::Place(std::span<const GridPosition> positions, std::span<const std::string> names) {
    const size_t count = std::min({positions.size(), names.size(), size_t{BoardModel::kCapacity}});
    names_.assign(names.begin(), names.begin() + count);
    std::vector<int> numbers;
    numbers.reserve(count);
    for (const std::string& name : names_) numbers.push_back(TileNumberOfKind(KindOfName(name)));
    model_.Reset(positions.first(count), numbers);
    wasClicked_.assign(count, 0);
    unselected_.assign(count, 1);
    hint_.reset();
    // Nothing else clears this flag, and while it is set AfterPairRemoved neither refreshes the
    // free list nor looks for a reshuffle.
    showWin_ = false;
    selectedtile_.reset();
    undoMatches_.Clear();
    redoMatches_.clear();
    ++positionVersion_;
}

DealResult MahjongBoard::Build(std::span<const GridPosition> positions, std::span<const std::string> names) {
    Place(positions, names);
    DebugLog("Tiles in puzzle: " + std::to_string(TileCount()));
    deal_.randomlyRearrangeAllPuzzleTiles2d(model_);
    return reshuffleTilePositions2d();
}

void MahjongBoard::PlacePractice(std::span<const GridPosition> positions, std::span<const std::string> names,
                                 bool randomize) {
    Place(positions, names);
    if (randomize) deal_.randomlyRearrangeAllPuzzleTiles2d(model_);
    model_.setupOpenTilesArray2d();
}

DealResult MahjongBoard::ReshuffleTiles() {
    DealResult result = reshuffleTilePositions2d();
    // The deal itself turns off only the redo button, and only if there was something to redo, so
    // the undo button is handled here.
    feedback_.SetUndoButtonUsable(false);
    return result;
}

bool MahjongBoard::SettleRestoredTiles() {
    if (model_.OnBoardCount() > TileDeal::kCenteredTileLimit) {
        model_.setupOpenTilesArray2d();
        return false;
    }
    deal_.LayOutInTwoColumns(model_);
    return true;
}

DealResult MahjongBoard::reshuffleTilePositions2d() {
    selectedtile_.reset();
    // The tiles of a shown hint move with the deal, to places where they may not be free or side by side.
    HideHints();
    DealResult result = deal_.reshuffleTilePositions2d(model_);
    ++positionVersion_;
    // Recorded pairs belong to the old arrangement, so both histories end here. It follows the
    // deal so that the saved game is updated with the new positions in place.
    CleanUpUndoMatches();
    return result;
}

DealResult MahjongBoard::ApplyDeal(std::span<const int> slotOf) {
    selectedtile_.reset();
    HideHints();
    // The places change first, so that the free list and the saved game below both see the new
    // arrangement.
    model_.ArrangeSlots(slotOf);
    model_.setupOpenTilesArray2d();
    ++positionVersion_;
    awaitingDeal_ = false;
    CleanUpUndoMatches();
    feedback_.SetUndoButtonUsable(false);
    return DealResult{false, model_.OnBoardCount(), 1};
}

std::string_view MahjongBoard::mytag(int tile) const {
    return KindOfName(names_[tile]);
}

bool MahjongBoard::AcceptsTouches() const {
    return !awaitingDeal_ && play_.Playing() && play_.startedPlayingTime >= kTouchDelaySeconds;
}

bool MahjongBoard::SavesGames() const {
    return setup_.mode == GameModes::normal && !setup_.speedPlay;
}

void MahjongBoard::OnPointerDown(int tile) {
    if (!AcceptsTouches() || !model_.IsOnBoard(tile)) return;
    if (model_.isTileOpen2d(tile)) {
        // The press only marks the tile. OnPointerUp acts on the mark, and OnPointerExit clears
        // it, so sliding off a tile cancels the tap.
        wasClicked_[tile] = 1;
        return;
    }
    if (look_.showEffects) feedback_.CreateEffect(TileEffect::sleepEffect, tile, false);
    feedback_.PlaySound(BoardSound::sleeping);
}

void MahjongBoard::OnPointerExit(int tile) {
    wasClicked_[tile] = 0;
}

void MahjongBoard::OnPointerUp(int tile) {
    if (!AcceptsTouches() || !wasClicked_[tile]) return;
    wasClicked_[tile] = 0;
    // A deal or an undo between press and release can have buried the tile; a blocked tile never selects.
    if (!model_.isTileOpen2d(tile)) return;
    // Releasing on the selected tile leaves it selected, which also keeps a tile from being paired
    // with itself.
    if (selectedtile_ == tile) return;
    if (!selectedtile_) {
        selectedtile_ = tile;
        return;
    }
    const int selected = *selectedtile_;
    // An undo keeps the selection even when it puts a tile back on the selected one; that tile, now blocked,
    // hands the selection over instead of leaving in a pair.
    if (!model_.isTileOpen2d(selected)) {
        selectedtile_ = tile;
        return;
    }
    // On a mismatch the tile just tapped becomes the selection: with tile 4 selected, tapping an
    // unlike tile 9 selects 9, and a partner of 9 then completes a pair with one more tap.
    if (!KindsMatch(mytag(tile), mytag(selected))) {
        selectedtile_ = tile;
        feedback_.PlaySound(isChristmas(look_.style, settings_) ? BoardSound::xmasbadtile
                                                                : BoardSound::badtile);
        return;
    }
    RemovePair(selected, tile);
}

void MahjongBoard::ShowPairEffects(int first, int second) {
    if (!look_.showEffects) return;
    for (TileEffect effect : PairEffects(mytag(second), isChristmas(look_.style, settings_))) {
        feedback_.CreateEffect(effect, first, true);
        feedback_.CreateEffect(effect, second, true);
    }
}

// Entry for a pair the player matched by hand. RedoMovement goes straight to TakePair instead,
// because clearing the redo list here would lose the pairs still waiting to be redone.
void MahjongBoard::RemovePair(int first, int second) {
    if (!redoMatches_.empty()) {
        redoMatches_.clear();
        feedback_.SetRedoButtonUsable(false);
    }
    TakePair(first, second);
}

void MahjongBoard::TakePair(int first, int second) {
    ShowPairEffects(first, second);
    feedback_.PlayPairSound(mytag(second));
    if (!setup_.isOnboardingScene) {
        undoMatches_.SaveMatchedPairs(first, second);
        feedback_.SetUndoButtonUsable(true);
        if (SavesGames()) savedGame_.SaveTheGame({first, second});
    }
    model_.Remove(first);
    model_.Remove(second);
    ++positionVersion_;
    selectedtile_.reset();
    // Runs last, because the win and reshuffle checks must see the board without the pair.
    AfterPairRemoved();
}

void MahjongBoard::AfterPairRemoved() {
    if (setup_.isOnboardingScene) {
        feedback_.OnboardingPairRemoved();
        return;
    }
    checkPuzzleTilesWon2d();
    // An empty board has no open match either, so without this test a win would also ask for a
    // reshuffle.
    if (!showWin_) {
        model_.setupOpenTilesArray2d();
        if (!model_.anyOpenTileHasAnOpenMatch2d()) feedback_.StartReshuffle();
    }
    HideHints();
}

// Reports a colour only when the selection state flips: a newly selected tile returns
// kSelectedColor once, later frames return nothing, and losing the selection returns white once. A
// hint's tint is therefore not overwritten on every frame.
std::optional<Color> MahjongBoard::UpdateSelectionColor(int tile) {
    const bool selected = selectedtile_ == tile;
    if (selected && unselected_[tile]) {
        unselected_[tile] = 0;
        return kSelectedColor;
    }
    if (!selected && !unselected_[tile]) {
        unselected_[tile] = 1;
        return Color::White();
    }
    return std::nullopt;
}

void MahjongBoard::UndoMovement() {
    std::optional<PairMatch> pair = undoMatches_.TakeMostRecent();
    if (!pair) {
        DebugLog(": : : : : : : NO MOVEMENTS TO UNDO");
        return;
    }
    // Only the tile indexes are needed to put the pair back, since a deal in between would have
    // emptied this history.
    for (int tile : {pair->Tile1, pair->Tile2}) {
        model_.Restore(tile);
        feedback_.SetTileColor(tile, Color::White());
    }
    if (setup_.mode == GameModes::normal) savedGame_.RemoveLastPair(*pair);
    model_.setupOpenTilesArray2d();
    ++positionVersion_;
    if (undoMatches_.Empty()) feedback_.SetUndoButtonUsable(false);
    if (!setup_.isOnboardingScene) {
        redoMatches_.push_back(*pair);
        feedback_.SetRedoButtonUsable(true);
    }
}

void MahjongBoard::RedoMovement() {
    if (redoMatches_.empty()) return;
    const PairMatch pair = redoMatches_.back();
    // The undone pair is free again as it was when it left, unless a deal came between; a deal ends redo.
    if (!model_.IsOnBoard(pair.Tile1) || !model_.IsOnBoard(pair.Tile2) || !model_.isTileOpen2d(pair.Tile1) ||
        !model_.isTileOpen2d(pair.Tile2)) {
        redoMatches_.clear();
        feedback_.SetRedoButtonUsable(false);
        return;
    }
    redoMatches_.pop_back();
    // With three pairs undone, one redo leaves two, so the button stays usable.
    feedback_.SetRedoButtonUsable(!redoMatches_.empty());
    if (selectedtile_ == pair.Tile1 || selectedtile_ == pair.Tile2) selectedtile_.reset();
    TakePair(pair.Tile1, pair.Tile2);
}

void MahjongBoard::CleanUpUndoMatches() {
    if (!redoMatches_.empty()) feedback_.SetRedoButtonUsable(false);
    redoMatches_.clear();
    undoMatches_.Clear();
    if (SavesGames()) savedGame_.UpdateData();
    savedGame_.ClearDeletedTiles();
}

// The advisor's answer may not fit the present board, so a pair is refused when it names one tile
// twice, or a tile that is gone or blocked, or two different numbers. GetHints then falls back to
// its own search.
std::optional<PairMatch> MahjongBoard::AdvisedPair() const {
    if (!hintAdvisor_) return std::nullopt;
    std::optional<PairMatch> pair = hintAdvisor_();
    // Only a free pair of the board as it is now is shown.
    if (!pair || pair->Tile1 == pair->Tile2 || !model_.IsOnBoard(pair->Tile1) ||
        !model_.IsOnBoard(pair->Tile2) || !model_.isTileOpen2d(pair->Tile1) ||
        !model_.isTileOpen2d(pair->Tile2) || model_.NumberOf(pair->Tile1) != model_.NumberOf(pair->Tile2))
        return std::nullopt;
    return pair;
}

void MahjongBoard::ShowHint(PairMatch pair) {
    feedback_.SetTileColor(pair.Tile1, kHintColor);
    feedback_.SetTileColor(pair.Tile2, kHintColor);
    hint_ = pair;
}

std::optional<PairMatch> MahjongBoard::GetHints() {
    model_.setupOpenTilesArray2d();
    if (std::optional<PairMatch> advised = AdvisedPair()) {
        ShowHint(*advised);
        return hint_;
    }
    std::span<const int> open = model_.OpenTiles();
    // With free tiles 3, 7 and 9 numbered 5, 2 and 5, tile 3 passes over itself and 7 and stops at
    // 9, giving {3, 9}.
    for (int first : open) {
        for (int second : open) {
            if (second == first || model_.NumberOf(second) != model_.NumberOf(first)) continue;
            ShowHint({first, second});
            return hint_;
        }
    }
    return std::nullopt;
}

void MahjongBoard::HideHints() {
    // On a cleared board the tiles are gone, and so is their tint.
    if (hint_ && !showWin_) {
        feedback_.SetTileColor(hint_->Tile1, Color::White());
        feedback_.SetTileColor(hint_->Tile2, Color::White());
    }
    hint_.reset();
}

bool MahjongBoard::checkPuzzleTilesWon2d() {
    // While a tile remains nothing below runs, so this can be called after each pair. On a cleared
    // board every call repeats the whole ending, including the step to the next puzzle.
    if (model_.OnBoardCount() > 0) return false;
    feedback_.DestroyPlacedTiles();
    showWin_ = true;
    feedback_.PlaySound(BoardSound::win2);
    AdvanceNextPuzzle(settings_);
    feedback_.SendLevelEndEvents();
    feedback_.ShowEndOfGameDialog();
    if (setup_.mode == GameModes::normal) savedGame_.DeleteFile();
    savedGame_.ClearDeletedTiles();
    return true;
}

}  // namespace jw
