#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardFeedback.h"
#include "board/BoardModel.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/PlayState.h"
#include "board/SavedGameHooks.h"
#include "board/TileDeal.h"
#include "board/UndoHistory.h"
#include "platform/Geometry.h"

namespace jw {

class SettingsStore;

// The rules of one game screen's board, without drawing: the placed tiles with their names, the selection
// and the pointer handling of the tiles, matching, the deal, undo and hints, and the cleared-board check.
// Tiles are named by their index in placing order. The screen's components feed it events and carry out
// what it asks through BoardFeedback and SavedGameHooks.
class MahjongBoard {
  public:
    struct Setup {
        // The tutorial screen: pairs are neither recorded nor saved, and the tutorial checks the board.
        bool isOnboardingScene = false;
        // Speed play: nothing is saved.
        bool speedPlay = false;
        // Only normal play is saved; the weekly tournament never is.
        GameModes mode = GameModes::normal;
    };

    // Tiles take touches only in play, as `play` (the screen's) says. `look` is the run's, read as it
    // changes: the pause menu turns the effects on and off mid-game.
    MahjongBoard(Setup setup, const PlayState& play, const GameLook& look, RandomSource& random,
                 SettingsStore& settings, BoardFeedback& feedback, SavedGameHooks& savedGame);

    static constexpr Color kSelectedColor{0.5f, 0.95f, 0.95f, 1};
    static constexpr Color kHintColor{0.85f, 0.6f, 0.85f, 1};

    // Tile i is named names[i] and lies at positions[i], all on the board, nothing selected or recorded.
    void Place(std::span<const GridPosition> positions, std::span<const std::string> names);
    // A new board: placed, mixed once over all tiles and dealt (the undo history starts again and the saved
    // game records the positions).
    DealResult Build(std::span<const GridPosition> positions, std::span<const std::string> names);
    // The deal: clears the selection, mixes the tiles on the board, ends the undo history.
    DealResult reshuffleTilePositions2d();
    // The delayed step of the timed reshuffle: the deal, after which there is nothing to undo.
    DealResult ReshuffleTiles();
    // A practice puzzle of the tutorial: placed, mixed once when `randomize`, with its free list and no deal.
    void PlacePractice(std::span<const GridPosition> positions, std::span<const std::string> names,
                       bool randomize);
    // A restored game: the pair becomes the most recent one to undo (its tiles are hidden apart).
    void RecordRestoredPair(const PairMatch& pair) { undoMatches_.SaveMatchedPairs(pair.Tile1, pair.Tile2); }
    // A restored board keeps its faces where they were saved: no deal. A board of 8 or fewer tiles stands
    // in two columns; a larger one gets its free list. Returns whether it was laid out in two columns.
    bool SettleRestoredTiles();
    // Takes a tile off the board without recording anything (a restored game's removed tiles).
    void HideTile(int tile) { model_.Remove(tile); }

    // Pointer events of tile `tile`. Ignored unless play is on and has run for 0.2 s.
    void OnPointerDown(int tile);
    void OnPointerUp(int tile);
    void OnPointerExit(int tile);
    // Called every frame for each tile: the colour to give it when its selection changed.
    std::optional<Color> UpdateSelectionColor(int tile);

    // A deal made and proved clearable on a copy of this board replaces the one on the board: tile t takes
    // place slotOf[t]. Then as after the deal: no selection, nothing to undo, the saved game records it.
    DealResult ApplyDeal(std::span<const int> slotOf);
    // While a deal is being proved the tiles ignore touches.
    void SetAwaitingDeal(bool awaiting) { awaitingDeal_ = awaiting; }
    bool AwaitingDeal() const { return awaitingDeal_; }
    // Counts every change of the tiles on the board (pairs, undo, redo, deals): an answer worked out for one
    // position can tell whether the board still shows it.
    uint64_t PositionVersion() const { return positionVersion_; }

    void UndoMovement();
    // Takes the pair the last undo put back away again; a new pair of the player's own ends what can be
    // redone, and so does a deal.
    void RedoMovement();
    bool CanRedo() const { return !redoMatches_.empty(); }
    void CleanUpUndoMatches();
    // Shows a pair of a winning line when the advisor gives one (a free pair that keeps the board
    // clearable); otherwise the first free tile in placing order that has a free partner, with its first
    // partner.
    std::optional<PairMatch> GetHints();
    using HintAdvisor = std::function<std::optional<PairMatch>()>;
    void SetHintAdvisor(HintAdvisor advisor) { hintAdvisor_ = std::move(advisor); }
    void HideHints();
    // When no tile is left: the end of the puzzle. Returns whether the board is cleared.
    bool checkPuzzleTilesWon2d();

    const BoardModel& Model() const { return model_; }
    int TileCount() const { return model_.TileCount(); }
    const std::string& NameOf(int tile) const { return names_[tile]; }
    std::string_view mytag(int tile) const;
    bool wasClicked(int tile) const { return wasClicked_[tile] != 0; }
    std::optional<int> selectedtile() const { return selectedtile_; }
    const UndoHistory& UndoMatches() const { return undoMatches_; }
    std::optional<PairMatch> HintTiles() const { return hint_; }
    bool showWin() const { return showWin_; }

  private:
    bool AcceptsTouches() const;
    bool SavesGames() const;
    void RemovePair(int first, int second);
    void TakePair(int first, int second);
    std::optional<PairMatch> AdvisedPair() const;
    void ShowHint(PairMatch pair);
    void ShowPairEffects(int first, int second);
    void AfterPairRemoved();

    Setup setup_;
    const PlayState& play_;
    const GameLook& look_;
    SettingsStore& settings_;
    BoardFeedback& feedback_;
    SavedGameHooks& savedGame_;
    BoardModel model_;
    TileDeal deal_;
    std::vector<std::string> names_;
    std::vector<uint8_t> wasClicked_;
    std::vector<uint8_t> unselected_;
    std::optional<int> selectedtile_;
    UndoHistory undoMatches_;
    // Pairs undone since the last pair of the player's own, the next to redo last.
    std::vector<PairMatch> redoMatches_;
    HintAdvisor hintAdvisor_;
    uint64_t positionVersion_ = 0;
    bool awaitingDeal_ = false;
    std::optional<PairMatch> hint_;
    bool showWin_ = false;
};

}  // namespace jw
