#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/FreeTileMasks.h"
#include "solver/SolveResult.h"
#include "solver/TileBits.h"

namespace jw {

// Decides a deal whose classes all hold two or four tiles by choosing splits, not moves. Once every class
// of four is split into two pairs, which pairs leave is fixed, and taking a pair away never makes another
// tile less free, so removing whatever free pair there is clears the board whenever any order does. The
// search therefore only chooses one of the three splits of each class of four. A looser game, in which a
// tile leaves alone once a tile it may still pair with has been free, tells when the splits chosen so far
// already lose; the standing tiles it leaves block each other, and which splits keep them so is learned as
// a clause over splits that every later choice must satisfy.
class SplitSearch {
  public:
    explicit SplitSearch(const FreeTileMasks& masks);

    // Whether every class of the deal holds two or four tiles.
    static bool Handles(const std::vector<int>& numbers);
    // `numbers` must pass Handles. Gives up with Undecided after `choiceBudget` choices.
    SolveResult Solve(const std::vector<int>& numbers, uint64_t choiceBudget = UNLIMITED_WORK);

    // One literal of a clause, by tiles: the class of four `members` splits in one of the ways of `allowed`
    // (bit s: split s, which pairs the members as kSplitPairs[s] orders them: first with second, third
    // with fourth).
    struct TileLiteral {
        std::array<int, 4> members;
        unsigned allowed;
    };
    static constexpr int kSplitPairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
    // For the tests of soundness: hears every clause the search adds, learned or proved from a knot.
    using ClauseObserver = std::function<void(const std::vector<TileLiteral>&)>;
    void SetClauseObserver(ClauseObserver observer) { clauseObserver_ = std::move(observer); }

  private:
    // Holds when the class of four `quartet` splits in one of the ways of `allowed` (bit s: split s).
    struct Literal {
        int quartet;
        unsigned allowed;
    };
    struct Clause {
        std::vector<Literal> literals;
    };
    // Splits taken away from a class of four: by a choice (reason -1) or by a clause.
    struct Event {
        int quartet;
        unsigned removed;
        int reason;
        int level;
    };
    struct Quartet {
        std::array<int, 4> members;
        // The splits whose pairs can both leave together (neither tile above the other).
        unsigned possible = 0;
        // How much the class took part in the latest clauses learned: the search chooses it first.
        double activity = 0;
    };

    void UseNumbers(const std::vector<int>& numbers);
    // A clause all of whose literals fail, or -1.
    int Propagate();
    // The tiles the looser game leaves standing under the splits still open.
    TileBits LooseRun();
    // The tiles each tile of a class of four may still pair with, from the splits still open.
    void SetPartners(int quartet);
    // A clause that the standing tiles of a failed looser run prove; its literals all fail now.
    Clause KnotClause(const TileBits& standing);
    Clause ClauseOfKnot(const TileBits& knot);
    // Adds a clause, watching the literals that failed last; gives its index.
    int AddClause(Clause clause);
    // Takes away the splits a clause rules out when all but one of its literals fail.
    void RecheckClause(int clause);
    // The level at which a literal came to fail, or a large number while it does not.
    int FailLevel(const Literal& literal) const;
    int Level() const { return static_cast<int>(levelStarts_.size()) - 1; }
    // The latest level at which a literal of a failed clause came to fail.
    int ConflictLevel(int clause) const;
    // Learns from a clause failed at the current level a clause that fails at an earlier level but for one
    // literal, which it would narrow; returns that level.
    int Analyze(int conflict, Clause& learned);
    void UndoTo(int level);
    void Remove(int quartet, unsigned removed, int reason);
    int ChooseQuartet() const;
    unsigned ChooseSplit(int quartet) const;
    // The step of the last looser run at which a pair of the class first had both tiles free.
    int SoonestPair(size_t quartet) const;
    // The step of the last looser run at which both tiles of one pair of a split were free.
    int PairFreeAt(const Quartet& quartet, int split, int half) const;
    // With every class split, the pairs in an order that clears the board.
    std::vector<std::pair<int, int>> ClearingOrder() const;
    bool Fails(const Literal& literal) const { return (domain_[literal.quartet] & literal.allowed) == 0; }
    bool Holds(const Literal& literal) const { return (domain_[literal.quartet] & ~literal.allowed) == 0; }

    const FreeTileMasks& masks_;
    TileBits allTiles_;
    // The tiles free on the whole board.
    TileBits firstFree_;
    std::vector<Quartet> quartets_;
    std::vector<int> quartetOf_;
    // For a tile of a class of four, its partner in each split; for a tile of a pair, its partner.
    std::vector<std::array<int, 3>> partnerIn_;
    std::vector<unsigned> domain_;
    // Where on the trail split s of class of four q was taken away (3q + s), while it is.
    std::vector<size_t> removedAt_;
    // The split each class of four had when the search last went back over it.
    std::vector<unsigned> phase_;
    // Scratch of ClauseOfKnot.
    std::vector<unsigned> keeping_;
    std::vector<int> touchedQuartets_;
    // For each tile, the tiles it may still pair with, and the step of the last looser run at which it
    // was first free.
    std::vector<TileBits> partners_;
    std::vector<int> knownAt_;
    std::vector<Clause> clauses_;
    // Every narrowing since the search began, in order.
    std::vector<Event> trail_;
    // trail_ index at which each level starts.
    std::vector<size_t> levelStarts_;
    // The clauses watching a literal of each class of four, and how far the trail has been propagated.
    std::vector<std::vector<int>> watches_;
    size_t propagated_ = 0;
    // What a class's activity grows by when a clause names it.
    double bump_ = 1;
    ClauseObserver clauseObserver_;
};

}  // namespace jw
