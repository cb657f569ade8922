#include "tools/solver/PuzzleSolver.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace jw {

PuzzleSolver::PuzzleSolver(const std::vector<GridPosition>& positions, const std::vector<int>& numbers) {
    if (positions.size() != numbers.size() || positions.size() > static_cast<size_t>(TileBits::CAPACITY)) {
        throw std::invalid_argument("the solver takes one number per position and at most 192 tiles");
    }
    board_.Reset(positions, numbers);
    std::map<int, int> classIds;
    for (int number : numbers) {
        const auto entry = classIds.try_emplace(number, static_cast<int>(classIds.size())).first;
        classOf_.push_back(entry->second);
    }
    classMembers_.resize(classIds.size());
    for (int tile = 0; tile < TileCount(); ++tile) {
        classMembers_[classOf_[tile]].Set(tile);
    }
    FindCovers();
    movesByLevel_.resize(TileCount() / 2 + 1);
}

PuzzleSolver PuzzleSolver::ForShape(const std::vector<GridPosition>& positions) {
    return PuzzleSolver(positions, std::vector<int>(positions.size(), 0));
}

void PuzzleSolver::FindCovers() {
    // With only two tiles on the board a side neighbour never blocks, so a tile that is not free then is
    // covered by the other one.
    const int count = TileCount();
    std::vector<TileBits> covers(count);
    for (int tile = 0; tile < count; ++tile) {
        board_.Remove(tile);
    }
    for (int tile = 0; tile < count; ++tile) {
        board_.Restore(tile);
        for (int other = 0; other < count; ++other) {
            if (other == tile) {
                continue;
            }
            board_.Restore(other);
            if (!board_.isTileOpen2d(tile)) {
                covers[tile].Set(other);
            }
            board_.Remove(other);
        }
        board_.Remove(tile);
    }
    for (int tile = 0; tile < count; ++tile) {
        board_.Restore(tile);
    }
    // Covering tiles lie higher, so walking down from the top layer finds every chain of covers. A tile
    // that is gone never sits in such a chain between two that are left: a covered tile outlives its covers.
    std::vector<int> topDown(count);
    for (int tile = 0; tile < count; ++tile) {
        topDown[tile] = tile;
    }
    std::sort(topDown.begin(), topDown.end(),
              [&](int a, int b) { return board_.PositionOf(a).depth > board_.PositionOf(b).depth; });
    mustGoFirst_.assign(count, {});
    for (int tile : topDown) {
        covers[tile].ForEach([&](int cover) {
            mustGoFirst_[tile] = mustGoFirst_[tile] | mustGoFirst_[cover];
            mustGoFirst_[tile].Set(cover);
        });
    }
    heldBy_.assign(count, {});
    for (int tile = 0; tile < count; ++tile) {
        for (int held : board_.TilesHeldBy(tile)) {
            heldBy_[tile].Set(held);
        }
    }
    ordered_ = mustGoFirst_;
    holds_.assign(count, 0);
    for (int tile = 0; tile < count; ++tile) {
        mustGoFirst_[tile].ForEach([&](int cover) {
            ordered_[cover].Set(tile);
            ++holds_[cover];
        });
    }
}

bool PuzzleSolver::HasOddClass() const {
    return std::any_of(classMembers_.begin(), classMembers_.end(),
                       [](const TileBits& members) { return members.Count() % 2 != 0; });
}

bool PuzzleSolver::IsDeadEnd(const TileBits& remaining) const {
    bool dead = false;
    remaining.ForEach([&](int tile) {
        if (!dead) {
            TileBits partners = (classMembers_[classOf_[tile]] & remaining).Without(ordered_[tile]);
            partners.Reset(tile);
            dead = !partners.Any();
        }
    });
    return dead || HasDeadlockedPairs(remaining);
}

bool PuzzleSolver::HasDeadlockedPairs(const TileBits& remaining) const {
    // Pairs that are already decided: the last two of a class, or the only way to split the last four into
    // two pairs that can each leave together. When such pairs wait for each other in a ring the board is
    // lost; the classic case is two stacks holding the same two faces in opposite orders.
    std::array<std::pair<int, int>, MAX_PAIRS> pairs;
    int count = 0;
    for (const TileBits& members : classMembers_) {
        std::array<int, TileBits::CAPACITY> left;
        int size = 0;
        (members & remaining).ForEach([&](int tile) { left[size++] = tile; });
        if (size == 2) {
            pairs[count++] = {left[0], left[1]};
        } else if (size == 4) {
            static constexpr int kSplits[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
            int possible = 0, only = 0;
            for (int split = 0; split < 3; ++split) {
                const int* s = kSplits[split];
                if (CanLeaveTogether(left[s[0]], left[s[1]]) && CanLeaveTogether(left[s[2]], left[s[3]])) {
                    ++possible;
                    only = split;
                }
            }
            if (possible == 0) {
                return true;
            }
            if (possible == 1) {
                const int* s = kSplits[only];
                pairs[count++] = {left[s[0]], left[s[1]]};
                pairs[count++] = {left[s[2]], left[s[3]]};
            }
        }
    }
    std::array<int, TileBits::CAPACITY> pairOf;
    TileBits pairTiles;
    for (int p = 0; p < count; ++p) {
        pairOf[pairs[p].first] = pairOf[pairs[p].second] = p;
        pairTiles.Set(pairs[p].first);
        pairTiles.Set(pairs[p].second);
    }
    std::array<TileBits, MAX_PAIRS> waitsFor;
    TileBits standing;
    for (int p = 0; p < count; ++p) {
        waitsFor[p] = TileBits();
        ((mustGoFirst_[pairs[p].first] | mustGoFirst_[pairs[p].second]) & pairTiles).ForEach([&](int tile) {
            waitsFor[p].Set(pairOf[tile]);
        });
        standing.Set(p);
    }
    // Take away the pairs that wait for nothing still standing; whatever stays waits in a ring.
    for (bool progress = true; progress && standing.Any();) {
        progress = false;
        standing.ForEach([&](int p) {
            if (!waitsFor[p].Intersects(standing)) {
                standing.Reset(p);
                progress = true;
            }
        });
    }
    return standing.Any();
}

TileBits PuzzleSolver::FreeTiles(const TileBits& remaining) const {
    TileBits free;
    remaining.ForEach([&](int tile) {
        if (board_.isTileOpen2d(tile)) {
            free.Set(tile);
        }
    });
    return free;
}

TileBits PuzzleSolver::NewlyFreed(const TileBits& remaining, const TileBits& free,
                                  const TileBits& gone) const {
    TileBits candidates;
    gone.ForEach([&](int tile) { candidates = candidates | heldBy_[tile]; });
    return FreeTiles(candidates.Without(free) & remaining);
}

SolveResult PuzzleSolver::Solve(uint64_t nodeBudget) {
    lost_.clear();
    path_.clear();
    nodes_ = 0;
    TileBits everything;
    for (int tile = 0; tile < TileCount(); ++tile) {
        everything.Set(tile);
    }
    SolveResult result;
    result.outcome = HasOddClass() ? SolveOutcome::Stuck : SolveOutcome::Undecided;
    // Searches in a fixed order have a long tail: one early wrong turn can hide the way out behind a huge
    // lost subtree. So the search starts again, with longer and longer dives that each shuffle moves of
    // equal promise differently. Boards found lost stay found lost, so no dive repeats another's work, and
    // a dive that ends without being stopped has looked at everything.
    uint64_t diveNodes = FIRST_DIVE_NODES;
    for (uint64_t dive = 0; result.outcome == SolveOutcome::Undecided && nodes_ < nodeBudget; ++dive) {
        diveLimit_ = nodes_ + std::min(diveNodes, nodeBudget - nodes_);
        diveStopped_ = false;
        diveSalt_ = dive;
        TileBits remaining = everything;
        if (Search(remaining, FreeTiles(remaining), 0)) {
            result.outcome = SolveOutcome::Cleared;
            result.order = path_;
        } else if (!diveStopped_) {
            result.outcome = SolveOutcome::Stuck;
        }
        diveNodes += diveNodes / 2;
    }
    result.nodes = nodes_;
    return result;
}

int PuzzleSolver::MoveScore(const TileBits& remaining, const TileBits& free, int first, int second) {
    TileBits gone;
    gone.Set(first);
    gone.Set(second);
    board_.Remove(first);
    board_.Remove(second);
    const int freed = NewlyFreed(remaining.Without(gone), free, gone).Count();
    board_.Restore(first);
    board_.Restore(second);
    const int promise = FREED_WEIGHT * freed + 8 * (holds_[first] + holds_[second]);
    if (diveSalt_ == 0) {
        return promise;
    }
    uint64_t mixed = (static_cast<uint64_t>(first) << 40) ^ (static_cast<uint64_t>(second) << 20) ^ diveSalt_;
    mixed = (mixed ^ (mixed >> 31)) * 0x9E3779B97F4A7C15ull;
    return promise + static_cast<int>((mixed >> 40) % 32);
}

bool PuzzleSolver::TryPairs(TileBits& remaining, const TileBits& free, int level,
                            const std::pair<int, int>* pairs, int count) {
    TileBits gone;
    for (int p = 0; p < count; ++p) {
        for (int tile : {pairs[p].first, pairs[p].second}) {
            remaining.Reset(tile);
            board_.Remove(tile);
            gone.Set(tile);
        }
        path_.push_back(pairs[p]);
    }
    const TileBits stillFree = free.Without(gone);
    const bool cleared = Search(remaining, stillFree | NewlyFreed(remaining, stillFree, gone), level + 1);
    if (!cleared) {
        for (int p = 0; p < count; ++p) {
            for (int tile : {pairs[p].first, pairs[p].second}) {
                remaining.Set(tile);
                board_.Restore(tile);
            }
            path_.pop_back();
        }
    }
    return cleared;
}

bool PuzzleSolver::TakeWithoutBranching(TileBits& remaining, const TileBits& free, int level,
                                        const std::pair<int, int>* pairs, int count) {
    const bool cleared = TryPairs(remaining, free, level, pairs, count);
    if (!cleared && !diveStopped_) {
        lost_.insert(remaining);
    }
    return cleared;
}

bool PuzzleSolver::Search(TileBits& remaining, const TileBits& free, int level) {
    if (!remaining.Any()) {
        return true;
    }
    if (diveStopped_ || lost_.contains(remaining)) {
        return false;
    }
    if (++nodes_ > diveLimit_) {
        diveStopped_ = true;
        return false;
    }
    if (IsDeadEnd(remaining)) {
        lost_.insert(remaining);
        return false;
    }
    std::vector<Move>& moves = movesByLevel_[level];
    moves.clear();
    for (const TileBits& members : classMembers_) {
        const TileBits freeMembers = free & members;
        std::array<int, TileBits::CAPACITY> tiles;
        int size = 0;
        freeMembers.ForEach([&](int tile) { tiles[size++] = tile; });
        if (size < 2) {
            continue;
        }
        // When every tile left of a class is free, taking them all now loses nothing: removing tiles only
        // ever frees others, so any winning order still works with these pairs played first.
        if (freeMembers == (members & remaining)) {
            std::array<std::pair<int, int>, MAX_PAIRS> pairs;
            for (int i = 0; i + 1 < size; i += 2) {
                pairs[i / 2] = {tiles[i], tiles[i + 1]};
            }
            return TakeWithoutBranching(remaining, free, level, pairs.data(), size / 2);
        }
        // Three of the last four free, one of them holding nothing: that one stays free and in nobody's way,
        // so it can wait for the fourth, whichever tile a winning order pairs the fourth with; the other two
        // can go now.
        if (size == 3 && (members & remaining).Count() == 4) {
            for (int i = 0; i < size; ++i) {
                if (!heldBy_[tiles[i]].Intersects(remaining)) {
                    const std::pair<int, int> pair{tiles[(i + 1) % 3], tiles[(i + 2) % 3]};
                    return TakeWithoutBranching(remaining, free, level, &pair, 1);
                }
            }
        }
        for (int i = 0; i < size; ++i) {
            for (int j = i + 1; j < size; ++j) {
                moves.push_back({tiles[i], tiles[j], MoveScore(remaining, free, tiles[i], tiles[j])});
            }
        }
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.score > b.score; });
    for (size_t m = 0; m < moves.size(); ++m) {
        const std::pair<int, int> pair{moves[m].first, moves[m].second};
        if (TryPairs(remaining, free, level, &pair, 1)) {
            return true;
        }
        if (diveStopped_) {
            return false;
        }
    }
    lost_.insert(remaining);
    return false;
}

}  // namespace jw
