#include "tools/solver/PuzzleSolver.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace jw {

// Why the search may skip what it skips. Everything rests on one property of the free-tile rule: a tile is
// free when none of its covers is left and not both of its sides hold a tile, so taking tiles away never
// makes a free tile blocked. Hence, if a line of moves clears a board, the same line with some of its pairs
// played earlier (or left out, when those tiles are gone already) still clears it: every other move finds
// its tiles at least as free as before.
//
// 1. All tiles left of a class are free: play them all now. A winning line with those pairs left out still
//    wins after them, and the pairs themselves are free now.
// 2. A class has k tiles left of which f are free, with 2f - k >= 2: in any winning line at most k - f free
//    members pair with a blocked member, so at least two free members pair with each other. That pair can be
//    played first, so some pair of two free members of this class starts a winning line if there is one:
//    the search branches only over those pairs and ignores every other move of the board.
// 3. Three of the last four are free and one of them, x, holds no tile left (it is no cover and no side of
//    any of them): play the other two now. A winning line that pairs x with one of them and the other with
//    the blocked fourth d becomes a winning line when it pairs x with d instead, at the time d left: x was
//    free here and stays free, and while it stays its presence frees or blocks nothing.
//
// And why a board is lost without search:
// 4. A class has an odd number of tiles.
// 5. Two tiles can never leave together when one lies above the other (on it, or on a tile on it, and so
//    on): the lower one is not free until the upper one is gone. When the last two of a class are such, or
//    none of the three ways to pair the last four lets both pairs leave together, the board is lost.
// 6. Every tile leaves after the tiles above it; the two tiles of a decided pair (the last two of a class,
//    or the only possible pairing of the last four) leave at the same time. If tiles and decided pairs wait
//    for each other in a ring, no order of moves exists: two stacks that hold two faces in opposite orders.

namespace {

uint64_t SplitMix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

constexpr int kFreedWeight = 8;

}  // namespace

PuzzleSolver::PuzzleSolver(const std::vector<GridPosition>& positions, int log2TableEntries)
    : masks_(positions), lost_(log2TableEntries) {
    for (int tile = 0; tile < TileCount(); ++tile) {
        keys_.push_back(SplitMix(static_cast<uint64_t>(tile)));
    }
    partnerOf_.assign(TileCount(), -1);
    plans_.resize(TileCount() / 2 + 2);
    children_.resize(TileCount() / 2 + 2);
}

void PuzzleSolver::UseNumbers(const std::vector<int>& numbers) {
    if (static_cast<int>(numbers.size()) != TileCount()) {
        throw std::invalid_argument("the solver takes one match number per tile");
    }
    std::map<int, int> classIds;
    classOf_.clear();
    for (int number : numbers) {
        classOf_.push_back(classIds.try_emplace(number, static_cast<int>(classIds.size())).first->second);
    }
    classMembers_.assign(classIds.size(), {});
    for (int tile = 0; tile < TileCount(); ++tile) {
        classMembers_[classOf_[tile]].Set(tile);
    }
}

SolveResult PuzzleSolver::SolveShape(uint64_t nodeBudget) {
    return Solve(std::vector<int>(TileCount(), 0), nodeBudget);
}

SolveResult PuzzleSolver::Solve(const std::vector<int>& numbers, uint64_t nodeBudget) {
    UseNumbers(numbers);
    lost_.BeginSearch();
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
        start.hash ^= keys_[tile];
    }
    for (int tile = 0; tile < TileCount(); ++tile) {
        if (masks_.IsFree(tile, start.remaining)) {
            start.free.Set(tile);
        }
    }
    if (Search(start, 0)) {
        result.outcome = SolveOutcome::Cleared;
        result.order = path_;
    } else {
        result.outcome = stopped_ ? SolveOutcome::Undecided : SolveOutcome::Stuck;
    }
    result.nodes = nodes_;
    return result;
}

PuzzleSolver::Board PuzzleSolver::After(const Board& board, const Move* moves, size_t count) const {
    Board next = board;
    TileBits touched;
    for (size_t m = 0; m < count; ++m) {
        for (int tile : {moves[m].first, moves[m].second}) {
            next.remaining.Reset(tile);
            next.free.Reset(tile);
            next.hash ^= keys_[tile];
            touched = touched | masks_.HeldBy(tile);
        }
    }
    (touched & next.remaining).Without(next.free).ForEach([&](int tile) {
        if (masks_.IsFree(tile, next.remaining)) {
            next.free.Set(tile);
        }
    });
    return next;
}

bool PuzzleSolver::TryChild(const Board& child, const Move* moves, size_t count, int level) {
    for (size_t m = 0; m < count; ++m) {
        path_.emplace_back(moves[m].first, moves[m].second);
    }
    if (Search(child, level + 1)) {
        return true;
    }
    path_.resize(path_.size() - count);
    return false;
}

bool PuzzleSolver::CanStillPair(const TileBits& left, Plan& plan) {
    std::array<int, 4> tiles{};
    int size = 0;
    left.ForEach([&](int tile) {
        if (size < 4) {
            tiles[size] = tile;
        }
        ++size;
    });
    auto decide = [&](int first, int second) {
        partnerOf_[first] = second;
        partnerOf_[second] = first;
        plan.paired.Set(first);
        plan.paired.Set(second);
    };
    if (size == 2) {
        if (!CanLeaveTogether(tiles[0], tiles[1])) {
            return false;
        }
        decide(tiles[0], tiles[1]);
    } else if (size == 4) {
        static constexpr int kSplits[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
        int possible = 0;
        const int* only = nullptr;
        for (const auto& split : kSplits) {
            if (CanLeaveTogether(tiles[split[0]], tiles[split[1]]) &&
                CanLeaveTogether(tiles[split[2]], tiles[split[3]])) {
                ++possible;
                only = split;
            }
        }
        if (possible == 0) {
            return false;
        }
        if (possible == 1) {
            decide(tiles[only[0]], tiles[only[1]]);
            decide(tiles[only[2]], tiles[only[3]]);
        }
    }
    return true;
}

void PuzzleSolver::PlanBoard(const Board& board, Plan& plan) {
    plan.lost = false;
    plan.forced.clear();
    plan.moves.clear();
    plan.paired = {};
    const TileBits* restricted = nullptr;
    int restrictedPairs = 0;
    for (const TileBits& members : classMembers_) {
        const TileBits left = members & board.remaining;
        if (!left.Any()) {
            continue;
        }
        if (!CanStillPair(left, plan)) {
            plan.lost = true;
            return;
        }
        const TileBits freeMembers = left & board.free;
        const int leftCount = left.Count();
        const int freeCount = freeMembers.Count();
        std::array<int, TileBits::CAPACITY> tiles;
        int size = 0;
        freeMembers.ForEach([&](int tile) { tiles[size++] = tile; });
        if (freeCount == leftCount) {
            for (int i = 0; i + 1 < size; i += 2) {
                plan.forced.push_back({tiles[i], tiles[i + 1]});
            }
            continue;
        }
        if (leftCount == 4 && freeCount == 3) {
            const int* idle = std::find_if(tiles.data(), tiles.data() + 3, [&](int tile) {
                return !masks_.HeldBy(tile).Intersects(board.remaining);
            });
            if (idle != tiles.data() + 3) {
                const int i = static_cast<int>(idle - tiles.data());
                plan.forced.push_back({tiles[(i + 1) % 3], tiles[(i + 2) % 3]});
                continue;
            }
        }
        const int pairs = freeCount * (freeCount - 1) / 2;
        if (2 * freeCount - leftCount >= 2 && (restricted == nullptr || pairs < restrictedPairs)) {
            restricted = &members;
            restrictedPairs = pairs;
        }
    }
    if (!plan.forced.empty()) {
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
    for (const TileBits& members : classMembers_) {
        const TileBits freeMembers = members & board.free;
        if (freeMembers.Count() >= 2) {
            addPairsOf(freeMembers);
        }
    }
}

bool PuzzleSolver::PairsWaitInARing(const Board& board, const Plan& plan) const {
    // Clear the board in a looser game: any free tile may leave alone, only the decided pairs must leave
    // together, both free. Leaving never hurts in that game, so taking whatever can leave decides it; what
    // stays is lost in the real game as well.
    TileBits standing = board.remaining;
    TileBits known = board.free;
    TileBits pending = board.free;
    while (pending.Any()) {
        const int tile = pending.First();
        pending.Reset(tile);
        if (!standing.Test(tile)) {
            continue;
        }
        const bool paired = plan.paired.Test(tile);
        const int partner = paired ? partnerOf_[tile] : tile;
        if (paired && !known.Test(partner)) {
            continue;
        }
        standing.Reset(tile);
        standing.Reset(partner);
        ((masks_.HeldBy(tile) | masks_.HeldBy(partner)) & standing).Without(known).ForEach([&](int held) {
            if (masks_.IsFree(held, standing)) {
                known.Set(held);
                pending.Set(held);
            }
        });
    }
    return standing.Any();
}

int PuzzleSolver::Score(const Board& board, const Board& child, const Move& move) const {
    const int freed = child.free.Count() - (board.free.Count() - 2);
    return kFreedWeight * freed + masks_.BelowCount(move.first) + masks_.BelowCount(move.second);
}

bool PuzzleSolver::Search(const Board& board, int level) {
    if (!board.remaining.Any()) {
        return true;
    }
    if (lost_.Contains(board.remaining, board.hash)) {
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
        cleared = false;
    } else if (!plan.forced.empty()) {
        cleared = TryChild(After(board, plan.forced.data(), plan.forced.size()), plan.forced.data(),
                           plan.forced.size(), level);
    } else if (!plan.moves.empty() && !PairsWaitInARing(board, plan)) {
        std::vector<Child>& children = children_[level];
        children.clear();
        for (const Move& move : plan.moves) {
            Child child{move, 0, After(board, &move, 1)};
            child.score = Score(board, child.board, move);
            children.push_back(child);
        }
        std::stable_sort(children.begin(), children.end(),
                         [](const Child& a, const Child& b) { return a.score > b.score; });
        for (const Child& child : children) {
            if (TryChild(child.board, &child.move, 1, level)) {
                cleared = true;
                break;
            }
            if (stopped_) {
                break;
            }
        }
    }
    if (!cleared && !stopped_) {
        lost_.Insert(board.remaining, board.hash, nodes_ - firstNode);
    }
    return cleared;
}

}  // namespace jw
