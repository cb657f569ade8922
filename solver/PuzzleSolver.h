#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "board/GridPosition.h"
#include "solver/FreeTileMasks.h"
#include "solver/LostBoards.h"
#include "solver/SolveResult.h"
#include "solver/SplitSearch.h"
#include "solver/TileBits.h"

namespace jw {

// Decides exactly whether a deal can be cleared by removing free pairs of equal match numbers. One solver
// serves one layout and any number of deals on it, one at a time. Which tiles of a class pair up is the real
// choice of the game (a class of four can split into pairs in three ways). A deal whose classes all hold two
// or four tiles, as the game's are, is decided by choosing those splits alone (SplitSearch). Any other deal,
// such as a shape where every tile matches every other, goes to a search of moves: it takes the choices one
// pair at a time, playing a free pair now or ruling it out for good, plays without branching the moves that
// can never hurt, remembers the boards it found lost, and stops early on boards proved lost. "Cleared" comes
// with its order of pairs; "Stuck" means the search was exhausted or a rule proved the board lost; only a
// budget, when one is given, leaves a deal "Undecided".
class PuzzleSolver {
  public:
    static constexpr uint64_t UNLIMITED = UNLIMITED_WORK;
    // Boards the plain search may look at before it starts again ruling out hopeless splits on every board;
    // that search starts again after as many boards, then after twice as many each time.
    static constexpr uint64_t QUICK_SEARCH_NODES = 1000;

    // Tile i lies at positions[i]; at most 192 tiles. The table of lost boards holds 2^log2TableEntries
    // boards of 80 bytes, the table of lost boards cut down to their causes half as many.
    explicit PuzzleSolver(const std::vector<GridPosition>& positions,
                          int log2TableEntries = LostBoards::DEFAULT_LOG2_ENTRIES,
                          uint64_t quickSearchNodes = QUICK_SEARCH_NODES);

    // Tile i has match number numbers[i]. Gives up with Undecided after `nodeBudget` boards (or choices of
    // splits).
    SolveResult Solve(const std::vector<int>& numbers, uint64_t nodeBudget = UNLIMITED);
    // The same by the search of moves, whatever the classes: slower, and a check on the other search.
    SolveResult SolveByMoves(const std::vector<int>& numbers, uint64_t nodeBudget = UNLIMITED);
    // Every tile matches every other: can the shape itself be cleared in pairs?
    SolveResult SolveShape(uint64_t nodeBudget = UNLIMITED);

    int TileCount() const { return masks_.TileCount(); }
    // For the tests of soundness: every clause the choice of splits adds.
    void SetClauseObserver(SplitSearch::ClauseObserver observer) {
        splits_.SetClauseObserver(std::move(observer));
    }

  private:
    struct Board {
        TileBits remaining;
        TileBits free;
        // Bit 3q + s: the class of four q will not split in way s.
        TileBits refused;
        // Bit q: every split of class of four q that was tried held up in the looser game on the board
        // this one came from; a hint for RuleOutHopelessSplits, not part of what the board is.
        TileBits splitsHeld;
        // Zobrist hash of the tiles left.
        uint64_t hash = 0;
    };
    struct Pair {
        int first;
        int second;
    };
    // A class of exactly four tiles while all four are left, and which of its three splits into pairs let
    // both pairs leave together.
    struct Quartet {
        std::array<int, 4> members;
        unsigned possibleSplits = 0;
    };
    // A free pair of a class of four to play now or to rule out.
    struct Choice {
        Pair pair;
        int refusedBit = 0;
        int score = 0;
        Board played;
    };
    // Standing tiles that may hold each other, and those of them that others of them block: which of
    // them block each other never changes.
    struct Knot {
        TileBits tiles;
        TileBits blocked;
    };
    // What one board asks of the search.
    struct Plan {
        bool lost = false;
        // When lost: the class that shows it.
        TileBits lostCause;
        // The classes of four of which RuleOutHopelessSplits ruled out a split, each with the classes that
        // lose the board with that split made.
        std::vector<std::pair<int, TileBits>> ruledOutCauses;
        // Pairs that lose nothing, all played at once.
        std::vector<Pair> forced;
        std::vector<Choice> choices;
        // Moves of classes larger than four, when no choice is left.
        std::vector<Pair> moves;
    };

    void UseNumbers(const std::vector<int>& numbers);
    bool Search(const Board& board, int level);
    void PlanBoard(const Board& board, Plan& plan);
    void PlanQuartet(const Board& board, int quartet, Plan& plan);
    void PlanLargeClass(const Board& board, const TileBits& left, Plan& plan, const TileBits*& restricted,
                        int& restrictedPairs);
    void MayPair(int first, int second);
    bool CanLeaveTogether(int first, int second) const {
        return !masks_.Above(first).Test(second) && !masks_.Above(second).Test(first);
    }
    // With `record`, notes when each tile became free and when it left in the run of the looser game. When
    // the board cannot be cleared, looseCause_ holds the classes of the tiles left standing.
    bool CannotClearLoosely(const Board& board, bool record, const TileBits& watched);
    // The same run, from the tiles standing and the tiles that have been free at some point of a run.
    bool CannotClearLooselyFrom(TileBits standing, TileBits known, bool record, const TileBits& watched);
    // `members`: the quartet's tiles, all of them left.
    bool LooseRunKeepsSplit(const Quartet& quartet, int split, const TileBits& members,
                            const TileBits& remaining) const;
    // Rules out, on `board`, every split of a class of four with which even the looser game fails; true
    // when it ruled any out. Costly, so only a search that has not ended quickly does it (probing_), and it
    // skips the classes that board.splitsHeld names (clearing their bits). Notes in `plan` why each split
    // was ruled out.
    bool RuleOutHopelessSplits(Board& board, Plan& plan);
    TileBits ClassesOf(const TileBits& tiles) const;
    // A small part of the tiles left standing by a failed run of the looser game that still holds itself:
    // its classes are the cause of rule 9 in PuzzleSolver.cpp.
    TileBits StuckPart(const TileBits& standing) const;
    Knot KnotOf(const TileBits& part) const;
    // Whether the knot lies among the tiles left and holds itself with the pairings partners_ gives: then
    // the looser game fails on the board, and the classes of the knot are a cause (rule 14 in
    // PuzzleSolver.cpp).
    bool HoldsItself(const Knot& knot, const TileBits& remaining) const;
    // The tiles of a remembered knot of a trial of this class of four that holds on `remaining`, or null.
    const TileBits* FindKnot(int quartet, const TileBits& remaining) const;
    void RememberKnot(int quartet, const TileBits& part);
    Board After(const Board& board, const Pair* pairs, size_t count) const;
    Board Refusing(const Board& board, int refusedBit) const;
    // A lost board known to agree with `board` on the classes of its cause (rule 13 in PuzzleSolver.cpp),
    // or null.
    const TileBits* FindLostPart(const Board& board) const;
    void RememberLostPart(const Board& board, const TileBits& cause);
    // False when no cut-down lost board with this hash was remembered in this search.
    bool MayHoldPart(uint64_t hash) const;
    static uint32_t FilterWord(uint64_t hash);
    static uint64_t FilterBit(uint64_t hash);
    bool TryChild(const Board& child, const Pair* pairs, size_t count, int level);
    // Plays the most promising choice, and rules its split out when playing it loses for a cause that
    // involves its class.
    bool TryBestChoice(const Board& board, Plan& plan, int level);
    int Score(const Board& board, const Board& child, const Pair& pair) const;

    FreeTileMasks masks_;
    SplitSearch splits_;
    LostBoards lost_;
    // Lost boards cut down to their causes: the tiles left of the cause's classes, and the splits ruled out
    // among them.
    LostBoards lostParts_;
    // The tiles of the classes of the latest distinct causes, newest last: the cuts FindLostPart tries.
    std::vector<TileBits> causeTiles_;
    // One bit for each hash of a remembered cut-down board, and the words of it set in this search.
    std::vector<uint64_t> partFilter_;
    std::vector<uint32_t> partFilterWordsSet_;
    std::vector<uint64_t> tileKeys_;
    std::vector<TileBits> classMembers_;
    std::vector<Quartet> quartets_;
    // The quartet a tile belongs to, or -1.
    std::vector<int> quartetOf_;
    // The index into classMembers_ of a tile's class.
    std::vector<int> classOf_;
    TileBits allClasses_;
    // Why the board the search last found lost is lost: a set of classes (indices into classMembers_) whose
    // tiles left, with the splits ruled out among them, lose the game even with every other class gone.
    TileBits cause_;
    TileBits looseCause_;
    // The standing tiles whose classes are looseCause_.
    TileBits looseKnot_;
    // For each class of four, the latest parts that held themselves when a split of it failed in the looser
    // game, and how many were remembered.
    std::vector<std::vector<Knot>> knots_;
    std::vector<uint64_t> knotsRemembered_;
    // For each tile left, the tiles it may still pair with, as the last PlanBoard found.
    std::vector<TileBits> partners_;
    // The last recorded run of the looser game: the step at which each tile was first free, and left.
    std::vector<int> knownAt_;
    std::vector<int> leftAt_;
    std::vector<Plan> plans_;
    // Scratch of PlanBoard: the classes of more than four tiles that have more than two left.
    std::vector<TileBits> largeClassesLeft_;
    std::vector<std::pair<int, int>> path_;
    uint64_t nodes_ = 0;
    uint64_t budget_ = UNLIMITED;
    bool stopped_ = false;
    bool probing_ = false;
    // How often the search has started on this deal.
    uint64_t starts_ = 0;
    uint64_t quickSearchNodes_ = QUICK_SEARCH_NODES;
};

}  // namespace jw
