#pragma once

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/BoardModel.h"
#include "board/GridPosition.h"
#include "tools/solver/TileBits.h"

namespace jw {

enum class SolveOutcome { Cleared, Stuck, Undecided };

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Undecided;
    // Tile indices, pair by pair, in an order that clears the board.
    std::vector<std::pair<int, int>> order;
    uint64_t nodes = 0;
};

// Decides exactly whether a board can be cleared by removing free pairs of equal match numbers: a
// depth-first search over the sets of tiles left, remembering every set already found lost. Free means what
// it means in play: the board model's rule decides.
class PuzzleSolver {
  public:
    static constexpr uint64_t UNLIMITED = std::numeric_limits<uint64_t>::max();

    // Tile i lies at positions[i] with match number numbers[i]; at most 192 tiles.
    PuzzleSolver(const std::vector<GridPosition>& positions, const std::vector<int>& numbers);
    // Every tile matches every other: can the shape itself be cleared in pairs?
    static PuzzleSolver ForShape(const std::vector<GridPosition>& positions);

    // Gives up with Undecided after `nodeBudget` boards have been looked at; a budget keeps a design run
    // repeatable, which a clock would not.
    SolveResult Solve(uint64_t nodeBudget = UNLIMITED);

    int TileCount() const { return board_.TileCount(); }

  private:
    static constexpr int MAX_PAIRS = TileBits::CAPACITY / 2;
    static constexpr uint64_t FIRST_DIVE_NODES = 200;
    static constexpr int FREED_WEIGHT = 8;

    struct Move {
        int first;
        int second;
        int score;
    };

    void FindCovers();
    bool HasOddClass() const;
    bool CanLeaveTogether(int first, int second) const { return !ordered_[first].Test(second); }
    bool IsDeadEnd(const TileBits& remaining) const;
    bool HasDeadlockedPairs(const TileBits& remaining) const;
    TileBits FreeTiles(const TileBits& remaining) const;
    // The tiles of `remaining` that became free when `gone` left, given what was free before.
    TileBits NewlyFreed(const TileBits& remaining, const TileBits& free, const TileBits& gone) const;
    bool Search(TileBits& remaining, const TileBits& free, int level);
    int MoveScore(const TileBits& remaining, const TileBits& free, int first, int second);
    bool TryPairs(TileBits& remaining, const TileBits& free, int level, const std::pair<int, int>* pairs,
                  int count);
    // Plays moves that lose nothing; if the board is lost after them, it was lost before.
    bool TakeWithoutBranching(TileBits& remaining, const TileBits& free, int level,
                              const std::pair<int, int>* pairs, int count);

    BoardModel board_;
    std::vector<int> classOf_;
    std::vector<TileBits> classMembers_;
    // Tiles that must leave before this one can: those above it, and above those.
    std::vector<TileBits> mustGoFirst_;
    // Tiles that can never leave together with this one: those it waits for and those waiting for it.
    std::vector<TileBits> ordered_;
    // How many tiles wait for this one, which orders the search.
    std::vector<int> holds_;
    // The tiles whose freedom this one can take away.
    std::vector<TileBits> heldBy_;
    std::unordered_set<TileBits, TileBitsHash> lost_;
    std::vector<std::pair<int, int>> path_;
    std::vector<std::vector<Move>> movesByLevel_;
    uint64_t nodes_ = 0;
    // The current dive stops when nodes_ reaches this.
    uint64_t diveLimit_ = UNLIMITED;
    bool diveStopped_ = false;
    // Shuffles equal-looking moves differently in each dive; 0 keeps the plain order.
    uint64_t diveSalt_ = 0;
};

}  // namespace jw
