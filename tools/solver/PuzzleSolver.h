#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "board/GridPosition.h"
#include "tools/solver/FreeTileMasks.h"
#include "tools/solver/LostBoards.h"
#include "tools/solver/TileBits.h"

namespace jw {

enum class SolveOutcome { Cleared, Stuck, Undecided };

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Undecided;
    // Tile indices, pair by pair, in an order that clears the board.
    std::vector<std::pair<int, int>> order;
    uint64_t nodes = 0;
};

// Decides exactly whether a deal can be cleared by removing free pairs of equal match numbers. One solver
// serves one layout and any number of deals on it, one at a time. The search is depth first over the sets
// of tiles left (which members of a class are gone is all that tells two boards apart), remembers the sets
// it found lost, plays without branching the moves that can never hurt, branches only where it must, and
// stops early on boards that are proved lost. "Cleared" comes with its order of pairs; "Stuck" means the
// search was exhausted or a rule proved the board lost; only a node budget, when one is given, leaves a
// deal "Undecided".
class PuzzleSolver {
  public:
    static constexpr uint64_t UNLIMITED = std::numeric_limits<uint64_t>::max();

    // Tile i lies at positions[i]; at most 192 tiles. The table of lost boards holds 2^log2TableEntries
    // boards of 32 bytes.
    explicit PuzzleSolver(const std::vector<GridPosition>& positions,
                          int log2TableEntries = LostBoards::DEFAULT_LOG2_ENTRIES);

    // Tile i has match number numbers[i]. Gives up with Undecided after `nodeBudget` boards.
    SolveResult Solve(const std::vector<int>& numbers, uint64_t nodeBudget = UNLIMITED);
    // Every tile matches every other: can the shape itself be cleared in pairs?
    SolveResult SolveShape(uint64_t nodeBudget = UNLIMITED);

    int TileCount() const { return masks_.TileCount(); }

  private:
    static constexpr int MAX_PAIRS = TileBits::CAPACITY / 2;

    struct Board {
        TileBits remaining;
        TileBits free;
        uint64_t hash = 0;
    };
    struct Move {
        int first;
        int second;
    };
    struct Child {
        Move move;
        int score;
        Board board;
    };
    // What one board asks of the search.
    struct Plan {
        bool lost = false;
        // Pairs that lose nothing, all played at once.
        std::vector<Move> forced;
        std::vector<Move> moves;
        // Tiles whose partner is already decided, and that partner.
        TileBits paired;
    };

    void UseNumbers(const std::vector<int>& numbers);
    bool Search(const Board& board, int level);
    void PlanBoard(const Board& board, Plan& plan);
    // The last tiles of a class: false when no way of pairing them lets both tiles of each pair be free
    // together. Decided pairs are noted in the plan.
    bool CanStillPair(const TileBits& left, Plan& plan);
    bool CanLeaveTogether(int first, int second) const {
        return !masks_.Above(first).Test(second) && !masks_.Above(second).Test(first);
    }
    bool PairsWaitInARing(const Board& board, const Plan& plan) const;
    Board After(const Board& board, const Move* moves, size_t count) const;
    bool TryChild(const Board& child, const Move* moves, size_t count, int level);
    int Score(const Board& board, const Board& child, const Move& move) const;

    FreeTileMasks masks_;
    LostBoards lost_;
    std::vector<uint64_t> keys_;
    std::vector<int> classOf_;
    std::vector<TileBits> classMembers_;
    std::vector<int> partnerOf_;
    std::vector<Plan> plans_;
    std::vector<std::vector<Child>> children_;
    std::vector<std::pair<int, int>> path_;
    uint64_t nodes_ = 0;
    uint64_t budget_ = UNLIMITED;
    bool stopped_ = false;
};

}  // namespace jw
