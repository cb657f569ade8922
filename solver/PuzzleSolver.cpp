#include "solver/PuzzleSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <stdexcept>

#include "solver/LooserGame.h"

namespace jw {

// Why the search may skip what it skips. Everything rests on one property of the free-tile rule: a tile is
// free when none of its covers is left and not both of its sides hold a tile, so taking tiles away never
// makes a free tile blocked. Hence, if a line of moves clears a board, the same line with some of its pairs
// played earlier (or left out, when those tiles are gone already) still clears it: every other move finds
// its tiles at least as free as before.
//
// The choice. Take a free pair {a, b} of a class of four. Either some winning line pairs a with b, and then
// one plays them first; or none does, and a winning line, if any, splits the class in another way. So the
// search plays {a, b} now, and if that fails it goes on with that split ruled out for the rest of the
// search. "Not now" thus means "never together", and no order of the same pairs is searched twice.
//
// Moves played without branching:
// 1. All tiles left of a class are free: play them all now, split in any way not ruled out. A winning line
//    with that class's pairs left out still wins after them.
// 2. A decided pair (the last two of a class, or the only split of four still possible) is free: play it.
// 3. Three of the last four are free and one of them, x, holds no tile left (it is no cover and no side of
//    any of them): play the other two now, if the split {the two, x with the blocked fourth d} is not ruled
//    out. A winning line that pairs x with one of them and the other with d becomes a winning line when it
//    pairs the two at once and x with d at the time d left: x was free here and stays free, and while it
//    stays its presence frees or blocks nothing.
// 4. In a class larger than four with k tiles left of which f are free, 2f - k >= 2: at most k - f free
//    members pair with a blocked one, so some two free members pair with each other in a winning line, and
//    they can go first: the search tries only those pairs.
//
// A board is lost without search when:
// 5. a class has an odd number of tiles;
// 6. the last two of a class cannot leave together (one lies above the other: on it, or on a tile on it,
//    and so on, so the lower one is not free until the upper one is gone), or no split of a class of four
//    that is not ruled out lets both of its pairs leave together;
// 7. (also used to rule out a split: if the looser game fails with that split made, no winning line uses it)
//    the board cannot be cleared even in a looser game where a free tile may leave alone once some tile it
//    may still pair with has been free: two stacks holding two faces in opposite orders, a decided pair
//    waiting on a tile that waits on the pair.
//
// Why a board is lost, and skipping what cannot help. Taking away every tile of some classes never makes a
// board harder: a winning line without those classes' pairs still wins. So when the board cut down to a
// set of classes C (their tiles left and the splits ruled out among them) is lost, so is every board that
// agrees with it on C, whatever the other classes hold. The search keeps, for each board it finds lost,
// such a set, its cause:
// 8. a class proved lost by rule 6 is its own cause;
// 9. when the looser game fails, the tiles left standing hold each other: each is covered or flanked by
//    standing tiles, or is free while every tile it may pair with is standing and not free. That holds on
//    any board with those tiles and those pairings, so the classes of the standing tiles are a cause. A
//    split ruled out by rule 7 is ruled out on every board that agrees with this one on the standing
//    tiles' classes and its own class;
// 10. the moves of 1-3 stay safe on a cut-down board (tiles only get freer there), so a board whose
//    forced moves lead to a lost board has the same cause; a board lost after ruling out splits has that
//    board's cause plus the causes of those of its ruled-out splits whose class is in it;
// 11. a choice of pair {a, b} of class q: if the board after playing it is lost for a cause without q,
//    the board before agrees with it on that cause, so it is lost as well, and ruling the split out need
//    not be tried. Otherwise the cause is both branches' causes together (just the second's when it lacks
//    q);
// 12. moves of classes larger than four are restricted by counts that cutting down can change, so their
//    boards have every class as cause.
// 13. so a board is lost when its tiles left of some classes, and the splits ruled out among them, are
//    those of a lost board cut down to its cause. A cause is first cut to the classes that still have
//    tiles left (a class with none adds nothing to the cut-down board); then the cut-down board's tiles
//    name its classes, and a board cut to any set of classes that gives the same tiles agrees with it on
//    exactly those classes: its tiles of them are the cut's tiles, since the cut holds all of them.
// 14. a part of the tiles left holds itself when each of its tiles is blocked by others of the part, or
//    may pair only with such blocked tiles. Then the looser game fails, with no run of it: a blocked tile
//    of the part stays blocked while the rest of the part stands, and a tile that may pair only with them
//    never sees one of its partners free, so no tile of the part can be the first of it to leave. Its
//    pairings depend only on its classes' tiles left and the splits ruled out among them, so its classes
//    are a cause as in rule 9 (the knot rule 9 keeps is such a part).

namespace {

uint64_t SplitMix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

constexpr int kFreedWeight = 8;
// From the third start on (the second is the first with splits ruled out), pairs of equal promise are tried
// in another order each time, so that a bad early choice that hides a short win is left sooner.
constexpr uint64_t kShuffleFromStart = 2;
// Only a small shake, enough to reorder choices of nearly the same score.
constexpr uint64_t kShuffleRange = 4;
// A choice in a class of four with two splits left comes first: if playing it fails, ruling it out decides
// the class, which the looser game then uses; so a lost board is found lost soonest.
constexpr int kNarrowBonus = 1000;
// A bit for each 2^kLog2FilterBits hash of a cut-down lost board: the table of them is looked up once for
// every cause at every board, and most of those lookups find nothing; the bits, small enough to stay in the
// processor's cache, tell most of them so at once.
constexpr int kLog2FilterBits = 24;
// The latest distinct causes whose cuts each board is looked up by. More find more repeated losses, but
// each costs a lookup at every board.
constexpr size_t kCausesTried = 512;
// The latest knots of standing tiles that failed a trial of a split of a class of four, kept for that class:
// a trial of the same class on another board often fails for the same knot, which is far cheaper to check
// than a run of the looser game.
constexpr size_t kKnotsPerQuartet = 8;
// The three ways to split four tiles into two pairs, as indices into the four.
constexpr int kSplits[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};

}  // namespace

PuzzleSolver::PuzzleSolver(const std::vector<GridPosition>& positions, int log2TableEntries,
                           uint64_t quickSearchNodes)
    : masks_(positions),
      splits_(masks_),
      lost_(log2TableEntries),
      lostParts_(std::max(0, log2TableEntries - 1)),
      quickSearchNodes_(quickSearchNodes) {
    for (int tile = 0; tile < TileCount(); ++tile) {
        tileKeys_.push_back(SplitMix(static_cast<uint64_t>(tile)));
    }
    partners_.assign(TileCount(), {});
    knownAt_.assign(TileCount(), 0);
    leftAt_.assign(TileCount(), 0);
    // A level removes a pair or rules out splits, and a class of four has only three splits to rule out.
    plans_.resize(2 * TileCount() + 4);
}

void PuzzleSolver::UseNumbers(const std::vector<int>& numbers) {
    std::map<int, TileBits> classes;
    for (int tile = 0; tile < TileCount(); ++tile) {
        classes[numbers[tile]].Set(tile);
    }
    classMembers_.clear();
    quartets_.clear();
    quartetOf_.assign(TileCount(), -1);
    classOf_.assign(TileCount(), -1);
    allClasses_ = {};
    for (const auto& [number, members] : classes) {
        members.ForEach([&](int tile) { classOf_[tile] = static_cast<int>(classMembers_.size()); });
        allClasses_.Set(static_cast<int>(classMembers_.size()));
        classMembers_.push_back(members);
        if (members.Count() != 4) {
            continue;
        }
        Quartet quartet;
        int size = 0;
        members.ForEach([&](int tile) {
            quartet.members[size++] = tile;
            quartetOf_[tile] = static_cast<int>(quartets_.size());
        });
        for (int split = 0; split < 3; ++split) {
            const int* s = kSplits[split];
            if (CanLeaveTogether(quartet.members[s[0]], quartet.members[s[1]]) &&
                CanLeaveTogether(quartet.members[s[2]], quartet.members[s[3]])) {
                quartet.possibleSplits |= 1u << split;
            }
        }
        quartets_.push_back(quartet);
    }
    knots_.assign(quartets_.size(), {});
    knotsRemembered_.assign(quartets_.size(), 0);
}

SolveResult PuzzleSolver::SolveShape(uint64_t nodeBudget) {
    return Solve(std::vector<int>(TileCount(), 0), nodeBudget);
}

SolveResult PuzzleSolver::Solve(const std::vector<int>& numbers, uint64_t nodeBudget) {
    if (static_cast<int>(numbers.size()) != TileCount()) {
        throw std::invalid_argument("the solver takes one match number per tile");
    }
    return SplitSearch::Handles(numbers) ? splits_.Solve(numbers, nodeBudget)
                                         : SolveByMoves(numbers, nodeBudget);
}

SolveResult PuzzleSolver::SolveByMoves(const std::vector<int>& numbers, uint64_t nodeBudget) {
    if (static_cast<int>(numbers.size()) != TileCount()) {
        throw std::invalid_argument("the solver takes one match number per tile");
    }
    UseNumbers(numbers);
    // The tables of the search of moves are made when it first runs.
    partFilter_.resize(size_t{1} << (kLog2FilterBits - 6));
    lost_.BeginSearch();
    lostParts_.BeginSearch();
    causeTiles_.clear();
    for (const uint32_t word : partFilterWordsSet_) {
        partFilter_[word] = 0;
    }
    partFilterWordsSet_.clear();
    starts_ = 0;
    path_.clear();
    nodes_ = 0;
    budget_ = nodeBudget;
    stopped_ = false;
    SolveResult result;
    const bool oddClass = std::any_of(classMembers_.begin(), classMembers_.end(),
                                      [](const TileBits& members) { return members.Count() % 2 != 0; });
    if (oddClass) {
        result.outcome = SolveOutcome::Stuck;
        return result;
    }
    Board start;
    for (int tile = 0; tile < TileCount(); ++tile) {
        start.remaining.Set(tile);
        start.hash ^= tileKeys_[tile];
    }
    for (int tile = 0; tile < TileCount(); ++tile) {
        if (masks_.IsFree(tile, start.remaining)) {
            start.free.Set(tile);
        }
    }
    // Most deals are decided in a few dozen boards by the plain search. A deal that is not starts again
    // with the costly ruling out of splits on every board, and again with twice the boards each time it
    // does not end. Every start is a whole search but for its budget, and the boards proved lost stay
    // known, so a start repeats little and the last one decides the deal.
    probing_ = quickSearchNodes_ == 0;
    budget_ = probing_ ? nodeBudget : std::min(nodeBudget, quickSearchNodes_);
    bool cleared = Search(start, 0);
    uint64_t startNodes = quickSearchNodes_;
    while (!cleared && stopped_ && budget_ < nodeBudget) {
        probing_ = true;
        ++starts_;
        budget_ = nodeBudget - nodes_ > startNodes ? nodes_ + startNodes : nodeBudget;
        startNodes *= 2;
        stopped_ = false;
        path_.clear();
        cleared = Search(start, 0);
    }
    if (cleared) {
        result.outcome = SolveOutcome::Cleared;
        result.order = path_;
    } else {
        result.outcome = stopped_ ? SolveOutcome::Undecided : SolveOutcome::Stuck;
    }
    result.nodes = nodes_;
    return result;
}

uint32_t PuzzleSolver::FilterWord(uint64_t hash) {
    return static_cast<uint32_t>(hash >> (64 - kLog2FilterBits + 6));
}

uint64_t PuzzleSolver::FilterBit(uint64_t hash) {
    return uint64_t{1} << (hash >> (64 - kLog2FilterBits) & 63);
}

bool PuzzleSolver::MayHoldPart(uint64_t hash) const {
    return (partFilter_[FilterWord(hash)] & FilterBit(hash)) != 0;
}

PuzzleSolver::Board PuzzleSolver::After(const Board& board, const Pair* pairs, size_t count) const {
    Board next = board;
    TileBits touched;
    for (size_t p = 0; p < count; ++p) {
        for (int tile : {pairs[p].first, pairs[p].second}) {
            next.remaining.Reset(tile);
            next.free.Reset(tile);
            next.hash ^= tileKeys_[tile];
            touched = touched | masks_.HeldBy(tile);
        }
        // Once a class of four has lost a pair, its split is made: what was ruled out no longer matters.
        const int quartet = quartetOf_[pairs[p].first];
        for (int split = 0; quartet >= 0 && split < 3; ++split) {
            next.refused.Reset(3 * quartet + split);
        }
    }
    (touched & next.remaining).Without(next.free).ForEach([&](int tile) {
        if (masks_.IsFree(tile, next.remaining)) {
            next.free.Set(tile);
        }
    });
    return next;
}

PuzzleSolver::Board PuzzleSolver::Refusing(const Board& board, int refusedBit) const {
    Board next = board;
    next.refused.Set(refusedBit);
    return next;
}

bool PuzzleSolver::TryChild(const Board& child, const Pair* pairs, size_t count, int level) {
    for (size_t p = 0; p < count; ++p) {
        path_.emplace_back(pairs[p].first, pairs[p].second);
    }
    if (Search(child, level + 1)) {
        return true;
    }
    path_.resize(path_.size() - count);
    return false;
}

void PuzzleSolver::MayPair(int first, int second) {
    partners_[first].Set(second);
    partners_[second].Set(first);
}

void PuzzleSolver::PlanQuartet(const Board& board, int quartetIndex, Plan& plan) {
    const Quartet& quartet = quartets_[quartetIndex];
    unsigned open = quartet.possibleSplits;
    unsigned freeMembers = 0;
    for (int split = 0; split < 3; ++split) {
        open &= board.refused.Test(3 * quartetIndex + split) ? ~(1u << split) : ~0u;
    }
    for (int i = 0; i < 4; ++i) {
        freeMembers |= board.free.Test(quartet.members[i]) ? 1u << i : 0u;
    }
    if (open == 0) {
        plan.lost = true;
        plan.lostCause = TileBits::Only(classOf_[quartet.members[0]]);
        return;
    }
    for (int split = 0; split < 3; ++split) {
        for (int half = 0; (open >> split & 1) && half < 2; ++half) {
            MayPair(quartet.members[kSplits[split][2 * half]], quartet.members[kSplits[split][2 * half + 1]]);
        }
    }
    auto pairOf = [&](int split, int half) {
        return Pair{quartet.members[kSplits[split][2 * half]], quartet.members[kSplits[split][2 * half + 1]]};
    };
    auto bothFree = [&](const Pair& pair) {
        return board.free.Test(pair.first) && board.free.Test(pair.second);
    };
    const int firstOpen = std::countr_zero(open);
    if (freeMembers == 0xF) {
        plan.forced.push_back(pairOf(firstOpen, 0));
        plan.forced.push_back(pairOf(firstOpen, 1));
        return;
    }
    if (std::popcount(open) == 1) {
        for (int half = 0; half < 2; ++half) {
            const Pair pair = pairOf(firstOpen, half);
            if (bothFree(pair)) {
                plan.forced.push_back(pair);
            }
        }
        return;
    }
    if (std::popcount(freeMembers) == 3) {
        for (int split = 0; split < 3; ++split) {
            for (int half = 0; half < 2; ++half) {
                const Pair pair = pairOf(split, half);
                const Pair rest = pairOf(split, 1 - half);
                // The rest holds the blocked fourth and x; x must hold nothing left.
                const int idle = board.free.Test(rest.first) ? rest.first : rest.second;
                if ((open >> split & 1) && bothFree(pair) &&
                    !masks_.HeldBy(idle).Intersects(board.remaining)) {
                    plan.forced.push_back(pair);
                    return;
                }
            }
        }
    }
    for (int split = 0; split < 3; ++split) {
        for (int half = 0; (open >> split & 1) && half < 2; ++half) {
            const Pair pair = pairOf(split, half);
            if (bothFree(pair)) {
                plan.choices.push_back(
                    {pair, 3 * quartetIndex + split, std::popcount(open) == 2 ? kNarrowBonus : 0, {}});
            }
        }
    }
}

void PuzzleSolver::PlanLargeClass(const Board& board, const TileBits& left, Plan& plan,
                                  const TileBits*& restricted, int& restrictedPairs) {
    const TileBits freeMembers = left & board.free;
    const int leftCount = left.Count();
    const int freeCount = freeMembers.Count();
    if (freeCount == leftCount) {
        std::array<int, TileBits::CAPACITY> tiles;
        int size = 0;
        freeMembers.ForEach([&](int tile) { tiles[size++] = tile; });
        for (int i = 0; i + 1 < size; i += 2) {
            plan.forced.push_back({tiles[i], tiles[i + 1]});
        }
        return;
    }
    const int pairs = freeCount * (freeCount - 1) / 2;
    if (2 * freeCount - leftCount >= 2 && (restricted == nullptr || pairs < restrictedPairs)) {
        restricted = &left;
        restrictedPairs = pairs;
    }
}

void PuzzleSolver::PlanBoard(const Board& board, Plan& plan) {
    plan.lost = false;
    plan.forced.clear();
    plan.choices.clear();
    plan.moves.clear();
    plan.ruledOutCauses.clear();
    board.remaining.ForEach([&](int tile) { partners_[tile] = {}; });
    const TileBits* restricted = nullptr;
    int restrictedPairs = 0;
    std::vector<TileBits>& largeClasses = largeClassesLeft_;
    largeClasses.clear();
    for (const TileBits& members : classMembers_) {
        const TileBits left = members & board.remaining;
        if (!left.Any()) {
            continue;
        }
        const int leftCount = left.Count();
        const int first = left.First();
        if (leftCount == 2) {
            TileBits other = left;
            other.Reset(first);
            const int second = other.First();
            if (!CanLeaveTogether(first, second)) {
                plan.lost = true;
                plan.lostCause = TileBits::Only(classOf_[first]);
                return;
            }
            MayPair(first, second);
            if (board.free.Test(first) && board.free.Test(second)) {
                plan.forced.push_back({first, second});
            }
        } else if (quartetOf_[first] >= 0) {
            PlanQuartet(board, quartetOf_[first], plan);
        } else {
            largeClasses.push_back(left);
            left.ForEach([&](int tile) { partners_[tile] = left.Without(TileBits::Only(tile)); });
        }
        if (plan.lost) {
            return;
        }
    }
    for (const TileBits& left : largeClasses) {
        PlanLargeClass(board, left, plan, restricted, restrictedPairs);
    }
    if (!plan.forced.empty() || !plan.choices.empty()) {
        return;
    }
    auto addPairsOf = [&](const TileBits& freeMembers) {
        std::array<int, TileBits::CAPACITY> tiles;
        int size = 0;
        freeMembers.ForEach([&](int tile) { tiles[size++] = tile; });
        for (int i = 0; i < size; ++i) {
            for (int j = i + 1; j < size; ++j) {
                plan.moves.push_back({tiles[i], tiles[j]});
            }
        }
    };
    if (restricted != nullptr) {
        addPairsOf(*restricted & board.free);
        return;
    }
    for (const TileBits& left : largeClasses) {
        addPairsOf(left & board.free);
    }
}

bool PuzzleSolver::CannotClearLoosely(const Board& board, bool record, const TileBits& watched) {
    return CannotClearLooselyFrom(board.remaining, board.free, record, watched);
}

bool PuzzleSolver::CannotClearLooselyFrom(TileBits standing, TileBits known, bool record,
                                          const TileBits& watched) {
    // When only the pairings of the `watched` tiles differ from a board whose looser game is known to
    // clear, the game clears as soon as they have left: from there on nothing differs, and leaving never
    // hurts.
    if (record) {
        known.ForEach([&](int tile) { knownAt_[tile] = 0; });
    }
    standing = PlayLooserGame(
        masks_, partners_, standing, known,
        [&](int tile, int step, const TileBits& stillStanding) {
            if (record) {
                leftAt_[tile] = step;
            }
            return watched.Any() && !watched.Intersects(stillStanding);
        },
        [&](int tile, int step) {
            if (record) {
                knownAt_[tile] = step;
            }
        });
    if (standing.Any()) {
        looseKnot_ = StuckPart(standing);
        looseCause_ = ClassesOf(looseKnot_);
    }
    return standing.Any();
}

TileBits PuzzleSolver::StuckPart(const TileBits& standing) const {
    // Any part of the standing tiles in which each tile is blocked by others of the part, or is free and
    // may pair only with blocked tiles of the part, holds itself just as the whole does. Such a part
    // holds a free tile (a tile at the top or at the end of a row is not blocked within it), so it is
    // grown from a free standing tile by adding what that tile needs, and the one of fewest classes is
    // kept. One free tile of each class is enough as a start: a free tile first adds its partners, so the
    // parts grown from tiles of one class come out nearly alike.
    TileBits best = standing;
    int bestClasses = ClassesOf(standing).Count();
    TileBits seededClasses;
    standing.ForEach([&](int seed) {
        if (!seededClasses.Test(classOf_[seed]) && masks_.IsFree(seed, standing)) {
            seededClasses.Set(classOf_[seed]);
            const TileBits held = HeldTogetherFrom(masks_, partners_, seed, standing);
            const int classes = ClassesOf(held).Count();
            best = classes < bestClasses ? held : best;
            bestClasses = std::min(bestClasses, classes);
        }
    });
    return best;
}

PuzzleSolver::Knot PuzzleSolver::KnotOf(const TileBits& part) const {
    Knot knot{part, {}};
    part.ForEach([&](int tile) {
        if (!masks_.IsFree(tile, part)) {
            knot.blocked.Set(tile);
        }
    });
    return knot;
}

bool PuzzleSolver::HoldsItself(const Knot& knot, const TileBits& remaining) const {
    // Each tile of the part is blocked by others of it, or may pair only with such blocked tiles: then no
    // tile of it can be the first of it to leave, even in the looser game, whatever else the board holds.
    if (knot.tiles.Without(remaining).Any()) {
        return false;
    }
    bool holds = true;
    knot.tiles.Without(knot.blocked).ForEach([&](int tile) {
        holds = holds && !partners_[tile].Without(knot.blocked).Any();
    });
    return holds;
}

const TileBits* PuzzleSolver::FindKnot(int quartet, const TileBits& remaining) const {
    for (const Knot& knot : knots_[quartet]) {
        if (HoldsItself(knot, remaining)) {
            return &knot.tiles;
        }
    }
    return nullptr;
}

void PuzzleSolver::RememberKnot(int quartet, const TileBits& part) {
    std::vector<Knot>& knots = knots_[quartet];
    if (knots.size() < kKnotsPerQuartet) {
        knots.push_back(KnotOf(part));
        return;
    }
    knots[knotsRemembered_[quartet]++ % kKnotsPerQuartet] = KnotOf(part);
}

TileBits PuzzleSolver::ClassesOf(const TileBits& tiles) const {
    TileBits classes;
    tiles.ForEach([&](int tile) { classes.Set(classOf_[tile]); });
    return classes;
}

bool PuzzleSolver::LooseRunKeepsSplit(const Quartet& quartet, int split, const TileBits& members,
                                      const TileBits& remaining) const {
    // The recorded run of the looser game stays a run with the split made when each tile of the class
    // left after the partner the split gives it had been free. A tile that left sooner may instead stay to
    // the end of the run when it takes away the freedom of no tile of the class, nor of any tile still
    // standing when it left: then every other tile is free, and leaves, just as recorded, and at the end
    // the tile is still free and its partner has been free, so it leaves too.
    auto mayStay = [&](int tile) {
        const TileBits held = masks_.HeldBy(tile) & remaining;
        bool heldLeftFirst = !held.Intersects(members);
        held.ForEach([&](int other) { heldLeftFirst = heldLeftFirst && leftAt_[other] < leftAt_[tile]; });
        return heldLeftFirst;
    };
    for (int half = 0; half < 2; ++half) {
        const int first = quartet.members[kSplits[split][2 * half]];
        const int second = quartet.members[kSplits[split][2 * half + 1]];
        if ((knownAt_[second] > leftAt_[first] && !mayStay(first)) ||
            (knownAt_[first] > leftAt_[second] && !mayStay(second))) {
            return false;
        }
    }
    return true;
}

bool PuzzleSolver::RuleOutHopelessSplits(Board& board, Plan& plan) {
    bool narrowed = false;
    for (size_t q = 0; q < quartets_.size(); ++q) {
        const Quartet& quartet = quartets_[q];
        const int bitBase = 3 * static_cast<int>(q);
        unsigned open = quartet.possibleSplits;
        for (int split = 0; split < 3; ++split) {
            open &= board.refused.Test(bitBase + split) ? ~(1u << split) : ~0u;
        }
        const bool allLeft = std::all_of(quartet.members.begin(), quartet.members.end(),
                                         [&](int tile) { return board.remaining.Test(tile); });
        if (!allLeft || std::popcount(open) < 2) {
            continue;
        }
        // Ruling out is only ever a shortcut, never needed for a right verdict. A class whose every split
        // held up on the board before rarely fails on the next one, so its trials wait a board.
        if (board.splitsHeld.Test(static_cast<int>(q))) {
            board.splitsHeld.Reset(static_cast<int>(q));
            continue;
        }
        bool ruledOut = false;
        TileBits members;
        std::array<TileBits, 4> saved;
        int firstLeft = TileBits::CAPACITY;
        for (int i = 0; i < 4; ++i) {
            saved[i] = partners_[quartet.members[i]];
            members.Set(quartet.members[i]);
            firstLeft = std::min(firstLeft, leftAt_[quartet.members[i]]);
        }
        // Until a member of the class left, the recorded run is a run of the looser game with the split
        // made too: each trial goes on from there.
        TileBits standing;
        TileBits known;
        board.remaining.ForEach([&](int tile) {
            standing = leftAt_[tile] >= firstLeft ? standing | TileBits::Only(tile) : standing;
            known = knownAt_[tile] <= firstLeft ? known | TileBits::Only(tile) : known;
        });
        for (int split = 0; split < 3; ++split) {
            if (!(open >> split & 1) || LooseRunKeepsSplit(quartet, split, members, board.remaining)) {
                continue;
            }
            for (int i = 0; i < 4; ++i) {
                partners_[quartet.members[i]] = {};
            }
            for (int half = 0; half < 2; ++half) {
                MayPair(quartet.members[kSplits[split][2 * half]],
                        quartet.members[kSplits[split][2 * half + 1]]);
            }
            const TileBits* knot = FindKnot(static_cast<int>(q), board.remaining);
            if (knot != nullptr || CannotClearLooselyFrom(standing, known, false, members)) {
                if (knot == nullptr) {
                    RememberKnot(static_cast<int>(q), looseKnot_);
                }
                board.refused.Set(bitBase + split);
                ruledOut = true;
                narrowed = true;
                TileBits cause = knot != nullptr ? ClassesOf(*knot) : looseCause_;
                cause.Set(classOf_[quartet.members[0]]);
                plan.ruledOutCauses.emplace_back(classOf_[quartet.members[0]], cause);
            }
        }
        for (int i = 0; i < 4; ++i) {
            partners_[quartet.members[i]] = saved[i];
        }
        if (!ruledOut) {
            board.splitsHeld.Set(static_cast<int>(q));
        }
    }
    return narrowed;
}

int PuzzleSolver::Score(const Board& board, const Board& child, const Pair& pair) const {
    const int freed = child.free.Count() - (board.free.Count() - 2);
    const int shuffle =
        starts_ < kShuffleFromStart
            ? 0
            : static_cast<int>(SplitMix(tileKeys_[pair.first] ^ tileKeys_[pair.second] ^ starts_) %
                               kShuffleRange);
    return kFreedWeight * freed + masks_.BelowCount(pair.first) + masks_.BelowCount(pair.second) + shuffle;
}

bool PuzzleSolver::Search(const Board& board, int level) {
    if (!board.remaining.Any()) {
        return true;
    }
    const LostBoards::Key key{board.remaining, board.refused};
    if (const TileBits* cause = lost_.Find(key, board.hash)) {
        cause_ = *cause;
        return false;
    }
    if (const TileBits* cause = FindLostPart(board)) {
        cause_ = *cause;
        return false;
    }
    if (nodes_ >= budget_) {
        stopped_ = true;
        return false;
    }
    const uint64_t firstNode = nodes_++;
    Plan& plan = plans_[level];
    PlanBoard(board, plan);
    bool cleared = false;
    if (plan.lost) {
        cause_ = plan.lostCause;
    } else if (!plan.forced.empty()) {
        cleared = TryChild(After(board, plan.forced.data(), plan.forced.size()), plan.forced.data(),
                           plan.forced.size(), level);
    } else if (CannotClearLoosely(board, true, {})) {
        cause_ = looseCause_;
    } else if (Board probed = board; probing_ && RuleOutHopelessSplits(probed, plan)) {
        cleared = Search(probed, level + 1);
        const TileBits narrowedCause = cause_;
        for (const auto& [ruledOutClass, cause] : plan.ruledOutCauses) {
            cause_ = narrowedCause.Test(ruledOutClass) ? cause_ | cause : cause_;
        }
    } else if (!plan.choices.empty()) {
        cleared = TryBestChoice(probed, plan, level);
    } else {
        for (const Pair& move : plan.moves) {
            if (TryChild(After(probed, &move, 1), &move, 1, level)) {
                cleared = true;
                break;
            }
            if (stopped_) {
                break;
            }
        }
        cause_ = allClasses_;
    }
    if (!cleared && !stopped_) {
        lost_.Insert(key, board.hash, nodes_ - firstNode, cause_);
        RememberLostPart(board, cause_);
    }
    return cleared;
}

const TileBits* PuzzleSolver::FindLostPart(const Board& board) const {
    for (auto tiles = causeTiles_.rbegin(); tiles != causeTiles_.rend(); ++tiles) {
        const TileBits part = board.remaining & *tiles;
        const uint64_t hash = part.Hash();
        if (!MayHoldPart(hash)) {
            continue;
        }
        if (const TileBits* cause = lostParts_.Find({part, board.refused}, hash)) {
            return cause;
        }
    }
    return nullptr;
}

void PuzzleSolver::RememberLostPart(const Board& board, const TileBits& cause) {
    TileBits tiles;
    TileBits refused;
    cause.ForEach([&](int classIndex) {
        const TileBits left = classMembers_[classIndex] & board.remaining;
        if (!left.Any()) {
            return;
        }
        tiles = tiles | classMembers_[classIndex];
        const int quartet = quartetOf_[left.First()];
        for (int split = 0; quartet >= 0 && split < 3; ++split) {
            refused = board.refused.Test(3 * quartet + split) ? refused | TileBits::Only(3 * quartet + split)
                                                              : refused;
        }
    });
    const TileBits part = board.remaining & tiles;
    // A cause that holds every tile left is the board itself, which the table of whole boards keeps.
    if (part == board.remaining) {
        return;
    }
    const uint64_t hash = part.Hash();
    lostParts_.Insert({part, refused}, hash, 1, ClassesOf(part));
    const uint32_t word = FilterWord(hash);
    partFilterWordsSet_.push_back(word);
    partFilter_[word] |= FilterBit(hash);
    if (std::find(causeTiles_.begin(), causeTiles_.end(), tiles) != causeTiles_.end()) {
        return;
    }
    if (causeTiles_.size() == kCausesTried) {
        causeTiles_.erase(causeTiles_.begin());
    }
    causeTiles_.push_back(tiles);
}

bool PuzzleSolver::TryBestChoice(const Board& board, Plan& plan, int level) {
    for (Choice& choice : plan.choices) {
        choice.played = After(board, &choice.pair, 1);
        choice.score += Score(board, choice.played, choice.pair);
    }
    const Choice& best =
        *std::max_element(plan.choices.begin(), plan.choices.end(),
                          [](const Choice& a, const Choice& b) { return a.score < b.score; });
    if (TryChild(best.played, &best.pair, 1, level)) {
        return true;
    }
    const int choiceClass = classOf_[best.pair.first];
    if (stopped_ || !cause_.Test(choiceClass)) {
        return false;
    }
    const TileBits playedCause = cause_;
    if (Search(Refusing(board, best.refusedBit), level + 1)) {
        return true;
    }
    cause_ = cause_.Test(choiceClass) ? cause_ | playedCause : cause_;
    return false;
}

}  // namespace jw
