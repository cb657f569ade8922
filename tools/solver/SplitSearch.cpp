/*
 * Decides whether a deal whose classes have two or four tiles can be cleared, by searching over
 * how each class of four splits into two pairs instead of over the order of moves. Solve
 * alternates between choosing a split, propagating the clauses known so far and playing a looser
 * game under the splits still open. Tiles that game cannot remove yield a clause that at least one
 * class must satisfy, and a conflict is analysed into a learned clause that sends the search back
 * several levels at once. Domains, trail and clauses are shared by all these steps, and UseNumbers
 * must reset them before each search.
 */
#include "tools/solver/SplitSearch.h"

#include <algorithm>
#include <bit>
#include <map>

namespace jw {

namespace {

// The three ways to split four tiles into two pairs, as indices into the four.
constexpr int kSplits[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
// Larger than the levels and steps it is compared with, so a literal that has not failed ranks as
// the latest and a tile not yet free as the last.
constexpr int kNever = 1 << 30;

}  // namespace

// The full set has to be complete before the second loop asks which tiles are free in it; LooseRun
// starts from both sets each time.
SplitSearch::SplitSearch(const FreeTileMasks& masks) : masks_(masks) {
    for (int tile = 0; tile < masks_.TileCount(); ++tile) {
        allTiles_.Set(tile);
    }
    for (int tile = 0; tile < masks_.TileCount(); ++tile) {
        if (masks_.IsFree(tile, allTiles_)) {
            firstFree_.Set(tile);
        }
    }
}

// UseNumbers relies on this: it treats a class that is not a pair as exactly four tiles. An empty
// list passes.
bool SplitSearch::Handles(const std::vector<int>& numbers) {
    std::map<int, int> sizes;
    for (const int number : numbers) {
        ++sizes[number];
    }
    return std::all_of(sizes.begin(), sizes.end(),
                       [](const auto& entry) { return entry.second == 2 || entry.second == 4; });
}

// Turns the match numbers into quartets and resets the whole search state. A domain is a mask of
// the splits still open: 5 (binary 101) leaves splits 0 and 2.
void SplitSearch::UseNumbers(const std::vector<int>& numbers) {
    const int count = masks_.TileCount();
    std::map<int, std::vector<int>> classes;
    for (int tile = 0; tile < count; ++tile) {
        classes[numbers[tile]].push_back(tile);
    }
    quartets_.clear();
    quartetOf_.assign(count, -1);
    partnerIn_.assign(count, {});
    for (const auto& [number, members] : classes) {
        if (members.size() == 2) {
            // A pair has the same partner under all three splits, so lookups by split work for it
            // without a special case; its quartet index stays -1.
            partnerIn_[members[0]].fill(members[1]);
            partnerIn_[members[1]].fill(members[0]);
            continue;
        }
        Quartet quartet;
        std::copy(members.begin(), members.end(), quartet.members.begin());
        for (int split = 0; split < 3; ++split) {
            const int* s = kSplits[split];
            bool possible = true;
            for (int half = 0; half < 2; ++half) {
                const int a = members[s[2 * half]];
                const int b = members[s[2 * half + 1]];
                partnerIn_[a][split] = b;
                partnerIn_[b][split] = a;
                // One tile lying above the other can never leave with it.
                possible = possible && !masks_.Above(a).Test(b) && !masks_.Above(b).Test(a);
            }
            quartet.possible |= possible ? 1u << split : 0u;
        }
        for (const int tile : members) {
            quartetOf_[tile] = static_cast<int>(quartets_.size());
        }
        quartets_.push_back(quartet);
    }
    domain_.assign(quartets_.size(), 0);
    // Three slots per quartet: split 1 of quartet 2 is at 3 * 2 + 1 = 7.
    removedAt_.assign(3 * quartets_.size(), 0);
    for (size_t q = 0; q < quartets_.size(); ++q) {
        domain_[q] = quartets_[q].possible;
    }
    partners_.assign(count, {});
    knownAt_.assign(count, 0);
    clauses_.clear();
    watches_.assign(quartets_.size(), {});
    trail_.clear();
    // Level 0 starts at the empty trail. What is taken away there rests on no choice and is never
    // undone.
    levelStarts_.assign(1, 0);
    propagated_ = 0;
    bump_ = 1;
}

// Stuck is the answer unless a clearing order is found or the budget runs out. The budget counts
// choices only, so a deal settled by propagation and looser runs alone is decided even with a
// budget of 0.
SolveResult SplitSearch::Solve(const std::vector<int>& numbers, uint64_t choiceBudget) {
    UseNumbers(numbers);
    SolveResult result;
    result.outcome = SolveOutcome::Stuck;
    // A class of four with no possible split already loses the deal.
    if (std::find(domain_.begin(), domain_.end(), 0u) != domain_.end()) {
        return result;
    }
    for (;;) {
        int conflict = Propagate();
        if (conflict < 0) {
            const TileBits standing = LooseRun();
            if (standing.Any()) {
                Clause clause = KnotClause(standing);
                // No split of any class could break this knot, so the choices made so far do not
                // matter and the deal is lost.
                if (clause.literals.empty()) {
                    return result;
                }
                conflict = AddClause(std::move(clause));
            } else if (std::all_of(domain_.begin(), domain_.end(),
                                   [](unsigned domain) { return std::popcount(domain) == 1; })) {
                // With one split left per class, the looser run lets a tile go only once its one
                // partner has been free too. Free tiles stay free as others leave, so a run that
                // empties the board proves that the real pairs can be played.
                result.outcome = SolveOutcome::Cleared;
                result.order = ClearingOrder();
                return result;
            }
        }
        if (conflict >= 0) {
            // A conflict that depends on no choice cannot be repaired by going back.
            if (Level() == 0) {
                return result;
            }
            Clause learned;
            const int back = Analyze(conflict, learned);
            if (back < 0) {
                return result;
            }
            UndoTo(back);
            const int unit = AddClause(std::move(learned));
            // After going back, only the literal from the abandoned level is open again. AddClause
            // ranks open literals first, so it stands at index 0, and the clause forces it at
            // once.
            const Literal& open = clauses_[unit].literals[0];
            Remove(open.quartet, domain_[open.quartet] & ~open.allowed, unit);
            // The clause that caused the conflict may now have a single open literal as well.
            // Watches react only to new trail entries, so without this check that consequence
            // could be missed.
            RecheckClause(conflict);
            continue;
        }
        if (result.nodes >= choiceBudget) {
            result.outcome = SolveOutcome::Undecided;
            return result;
        }
        ++result.nodes;
        // Some class still has two or more splits here: empty domains end in a conflict, and the
        // case of one split everywhere has returned above.
        const int quartet = ChooseQuartet();
        const unsigned split = ChooseSplit(quartet);
        // The level starts before the removal is recorded, which makes the choice the first trail
        // entry of its level; Analyze depends on that.
        levelStarts_.push_back(trail_.size());
        Remove(quartet, domain_[quartet] & ~split, -1);
    }
}

// Every change to a domain during the search goes through here, so that UndoTo can reverse it and
// Analyze can explain it. The reason is the index of the clause that forced it, or -1 for a
// choice.
void SplitSearch::Remove(int quartet, unsigned removed, int reason) {
    domain_[quartet] &= ~removed;
    for (unsigned splits = removed; splits != 0; splits &= splits - 1) {
        // The trail size before the push is the index the new entry will get.
        removedAt_[3 * quartet + std::countr_zero(splits)] = trail_.size();
    }
    trail_.push_back({quartet, removed, reason, Level()});
}

// Keeps `level` and everything below it. The level must be lower than the current one, since the
// start of the next level is read.
void SplitSearch::UndoTo(int level) {
    const size_t start = levelStarts_[level + 1];
    while (trail_.size() > start) {
        domain_[trail_.back().quartet] |= trail_.back().removed;
        trail_.pop_back();
    }
    levelStarts_.resize(level + 1);
    // Entries that were dropped must not count as propagated, or new ones put in their place would
    // be skipped.
    propagated_ = std::min(propagated_, trail_.size());
}

// Returns the index of a clause whose literals have all failed, or -1 when nothing more follows.
// The first two literals of a clause are its watched ones, so a clause is looked at only when one
// of those two classes loses a split.
int SplitSearch::Propagate() {
    while (propagated_ < trail_.size()) {
        const int quartet = trail_[propagated_++].quartet;
        std::vector<int>& watching = watches_[quartet];
        size_t kept = 0;
        int conflict = -1;
        for (size_t w = 0; w < watching.size(); ++w) {
            const int c = watching[w];
            // After a conflict the rest of the list is only copied down, so that no watch is lost
            // when the list is shortened.
            if (conflict >= 0) {
                watching[kept++] = c;
                continue;
            }
            std::vector<Literal>& literals = clauses_[c].literals;
            // A class occurs at most once in a clause, so its index tells which of the two watched
            // literals is meant.
            const int mine = literals[0].quartet == quartet ? 0 : 1;
            if (!Fails(literals[mine])) {
                watching[kept++] = c;
                continue;
            }
            size_t other = 2;
            while (other < literals.size() && Fails(literals[other])) {
                ++other;
            }
            if (other < literals.size()) {
                std::swap(literals[mine], literals[other]);
                // The new watch goes to the list of another class, so the list being walked does
                // not grow or move.
                watches_[literals[mine].quartet].push_back(c);
                continue;
            }
            watching[kept++] = c;
            const Literal& last = literals[1 - mine];
            if (Fails(last)) {
                conflict = c;
            } else if (!Holds(last)) {
                // All other literals have failed, so the class must keep to the splits this one
                // allows. The new trail entry is propagated later in the same loop.
                Remove(last.quartet, domain_[last.quartet] & ~last.allowed, c);
            }
        }
        watching.resize(kept);
        if (conflict >= 0) {
            propagated_ = trail_.size();
            return conflict;
        }
    }
    return -1;
}

// The level at which the last split the literal allows was taken away. Splits that were impossible
// from the start are masked out because they have no trail entry; if none remain, the result is 0,
// failed for good.
int SplitSearch::FailLevel(const Literal& literal) const {
    if (!Fails(literal)) {
        return kNever;
    }
    int level = 0;
    for (unsigned splits = literal.allowed & quartets_[literal.quartet].possible; splits != 0;
         splits &= splits - 1) {
        level = std::max(level, trail_[removedAt_[3 * literal.quartet + std::countr_zero(splits)]].level);
    }
    return level;
}

int SplitSearch::AddClause(Clause clause) {
    std::vector<Literal>& literals = clause.literals;
    // Watch the two literals that failed last (or have not failed): they are the first to come back when
    // the search goes back.
    std::vector<std::pair<int, Literal>> ranked;
    for (const Literal& literal : literals) {
        ranked.emplace_back(FailLevel(literal), literal);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < ranked.size(); ++i) {
        literals[i] = ranked[i].second;
        quartets_[literals[i].quartet].activity += bump_;
    }
    // Raising the bump makes recent clauses weigh more without scaling down old activities: after
    // 15 clauses a bump counts about twice as much.
    bump_ *= 1.05;
    const int index = static_cast<int>(clauses_.size());
    for (size_t i = 0; i < std::min<size_t>(2, literals.size()); ++i) {
        watches_[literals[i].quartet].push_back(index);
    }
    clauses_.push_back(std::move(clause));
    return index;
}

// Forces the one open literal of a clause. Does nothing if some literal holds or if two or more
// are still open.
void SplitSearch::RecheckClause(int c) {
    const std::vector<Literal>& literals = clauses_[c].literals;
    int open = -1;
    for (size_t i = 0; i < literals.size(); ++i) {
        if (Holds(literals[i])) {
            return;
        }
        if (!Fails(literals[i])) {
            if (open >= 0) {
                return;
            }
            open = static_cast<int>(i);
        }
    }
    if (open >= 0) {
        const Literal& literal = literals[open];
        Remove(literal.quartet, domain_[literal.quartet] & ~literal.allowed, c);
    }
}

// Fills `learned` and returns the level to go back to, which is the highest among its literals
// from earlier levels, or 0 if there are none. Must run before UndoTo, while the trail still shows
// the conflict.
int SplitSearch::Analyze(int conflict, Clause& learned) {
    // A split taken away at the current level is replaced by the reasons it was taken away, latest first,
    // until one taking-away of this level is left: the clause learned asks for a split it took away, or
    // for one of the splits taken away at earlier levels that made the conflict.
    const int level = Level();
    // Per trail entry, the splits taken away there that the conflict depends on; `open` counts the
    // entries marked but not yet explained.
    std::vector<unsigned> marked(trail_.size(), 0);
    std::vector<unsigned> earlier(quartets_.size(), 0);
    int open = 0;
    size_t latest = 0;
    auto mark = [&](const Literal& literal) {
        for (unsigned splits = literal.allowed & quartets_[literal.quartet].possible; splits != 0;
             splits &= splits - 1) {
            const int split = std::countr_zero(splits);
            const size_t e = removedAt_[3 * literal.quartet + split];
            const int at = trail_[e].level;
            if (at == 0) {
                // Taken away without any choice, so it holds everywhere and need not be part of
                // the clause.
                continue;
            }
            if (at < level) {
                earlier[literal.quartet] |= 1u << split;
                continue;
            }
            open += marked[e] == 0 ? 1 : 0;
            marked[e] |= 1u << split;
            latest = std::max(latest, e);
        }
    };
    for (const Literal& literal : clauses_[conflict].literals) {
        mark(literal);
    }
    if (open == 0) {
        return -1;
    }
    for (size_t e = latest;; --e) {
        if (marked[e] == 0) {
            continue;
        }
        if (open == 1) {
            const int quartet = trail_[e].quartet;
            learned.literals.push_back({quartet, marked[e] | earlier[quartet]});
            // The class is already in the clause with these splits merged in; leaving them would
            // add it a second time below.
            earlier[quartet] = 0;
            break;
        }
        --open;
        // This entry always has a reason clause: the choice is the first entry of its level, so by
        // the time the walk reaches it, it is the only one open and the loop has ended.
        for (const Literal& cause : clauses_[trail_[e].reason].literals) {
            if (cause.quartet != trail_[e].quartet) {
                mark(cause);
            }
        }
    }
    int back = 0;
    for (size_t q = 0; q < quartets_.size(); ++q) {
        if (earlier[q] != 0) {
            learned.literals.push_back({static_cast<int>(q), earlier[q]});
            back = std::max(back, FailLevel(learned.literals.back()));
        }
    }
    return back;
}

void SplitSearch::FillPartners() {
    for (size_t tile = 0; tile < partnerIn_.size(); ++tile) {
        partners_[tile] = {};
        const int quartet = quartetOf_[tile];
        // For a pair, only split 0 is read, as all three name the same partner.
        const unsigned open = quartet < 0 ? 1u : domain_[quartet];
        for (int split = 0; split < 3; ++split) {
            if (open >> split & 1) {
                partners_[tile].Set(partnerIn_[tile][split]);
            }
        }
    }
}

// Plays a game in which a free tile may leave alone as soon as any partner it may still have has
// been free, even if that partner is gone. This allows at least what the real game allows under
// the open splits, so tiles left standing prove these domains lost.
TileBits SplitSearch::LooseRun() {
    FillPartners();
    TileBits standing = allTiles_;
    TileBits known = firstFree_;
    std::fill(knownAt_.begin(), knownAt_.end(), kNever);
    known.ForEach([&](int tile) { knownAt_[tile] = 0; });
    TileBits pending = known;
    int step = 0;
    while (pending.Any()) {
        const int tile = pending.First();
        pending.Reset(tile);
        if (!standing.Test(tile) || !partners_[tile].Intersects(known)) {
            continue;
        }
        standing.Reset(tile);
        ++step;
        (masks_.HeldBy(tile) & standing).Without(known).ForEach([&](int held) {
            if (masks_.IsFree(held, standing)) {
                known.Set(held);
                // Steps count the tiles gone so far; ChooseQuartet compares these times.
                knownAt_[held] = step;
                pending.Set(held);
                // Partners that were free but had to wait are queued again, since this tile may be
                // the one they waited for.
                pending = pending | (partners_[held] & known & standing);
            }
        });
    }
    return standing;
}

TileBits SplitSearch::HeldTogetherFrom(int seed, const TileBits& standing) const {
    TileBits held = TileBits::Only(seed);
    TileBits toDo = held;
    while (toDo.Any()) {
        const int tile = toDo.First();
        toDo.Reset(tile);
        const TileBits needed =
            masks_.IsFree(tile, standing) ? partners_[tile] & standing : BlockersToAdd(tile, standing, held);
        toDo = toDo | needed.Without(held);
        held = held | needed;
    }
    return held;
}

// Expects a tile that is blocked in `standing`. One cover is enough; without covers both sides
// must hold a tile, so neither set is empty when its first tile is taken.
TileBits SplitSearch::BlockersToAdd(int tile, const TileBits& standing, const TileBits& held) const {
    const TileBits covers = masks_.Covers(tile) & standing;
    if (covers.Any()) {
        return covers.Intersects(held) ? TileBits{} : TileBits::Only(covers.First());
    }
    TileBits added;
    for (const TileBits* side : {&masks_.SideA(tile), &masks_.SideB(tile)}) {
        const TileBits onSide = *side & standing;
        if (!onSide.Intersects(held)) {
            added.Set(onSide.First());
        }
    }
    return added;
}

SplitSearch::Clause SplitSearch::ClauseOfKnot(const TileBits& knot) const {
    // The knot holds itself under any splits that leave each of its free tiles only partners that the
    // knot blocks: its classes of four must split in one of those ways, or the board is lost.
    TileBits blocked;
    knot.ForEach([&](int tile) {
        if (!masks_.IsFree(tile, knot)) {
            blocked.Set(tile);
        }
    });
    std::map<int, unsigned> keeping;
    knot.Without(blocked).ForEach([&](int tile) {
        const int quartet = quartetOf_[tile];
        if (quartet < 0) {
            return;
        }
        unsigned keeps = quartets_[quartet].possible;
        for (int split = 0; split < 3; ++split) {
            // A split keeps the knot only if it gives this tile a partner the knot blocks. With
            // splits 0 to 2 possible and only split 1 keeping it, the literal below asks for split
            // 0 or 2.
            keeps &= blocked.Test(partnerIn_[tile][split]) ? ~0u : ~(1u << split);
        }
        auto [entry, added] = keeping.emplace(quartet, keeps);
        // Several free tiles of one class must all be kept in, so their masks are intersected.
        entry->second &= added ? ~0u : keeps;
    });
    Clause clause;
    for (const auto& [quartet, keeps] : keeping) {
        const unsigned others = quartets_[quartet].possible & ~keeps;
        // A split that never leaves the knot's partners free adds nothing; a literal failed for good
        // neither.
        if (others != 0 && !(FailLevel({quartet, others}) == 0)) {
            clause.literals.push_back({quartet, others});
        }
    }
    return clause;
}

// Tries a knot from each free standing tile that no earlier knot contains and keeps the clause
// with the fewest literals, the one that rules out most. The open splits all keep the knot, so
// every literal of the result has failed and Solve can treat it as a conflict.
SplitSearch::Clause SplitSearch::KnotClause(const TileBits& standing) const {
    Clause best;
    bool found = false;
    TileBits seeded;
    standing.ForEach([&](int seed) {
        if (seeded.Test(seed) || !masks_.IsFree(seed, standing)) {
            return;
        }
        const TileBits knot = HeldTogetherFrom(seed, standing);
        seeded = seeded | knot;
        Clause clause = ClauseOfKnot(knot);
        if (!found || clause.literals.size() < best.literals.size()) {
            best = std::move(clause);
            found = true;
        }
    });
    return best;
}

// Prefers the class most active in recent clauses, then the one with a pair that was free soonest.
// Returns -1 if no class has two splits left.
int SplitSearch::ChooseQuartet() const {
    int best = -1;
    for (size_t q = 0; q < quartets_.size(); ++q) {
        if (std::popcount(domain_[q]) < 2) {
            continue;
        }
        if (best < 0 || quartets_[q].activity > quartets_[best].activity ||
            (quartets_[q].activity == quartets_[best].activity && SoonestPair(q) < SoonestPair(best))) {
            best = static_cast<int>(q);
        }
    }
    return best;
}

int SplitSearch::SoonestPair(size_t quartet) const {
    // The step of the last looser run at which a pair of the class first had both tiles free.
    int soonest = kNever;
    const Quartet& q = quartets_[quartet];
    for (int split = 0; split < 3; ++split) {
        for (int half = 0; (domain_[quartet] >> split & 1) && half < 2; ++half) {
            // A pair is ready when its later tile is. If the members became free at steps 0, 7, 3
            // and 4 and all splits are open, the best pair is the first with the third, at step 3.
            soonest = std::min(soonest, std::max(knownAt_[q.members[kSplits[split][2 * half]]],
                                                 knownAt_[q.members[kSplits[split][2 * half + 1]]]));
        }
    }
    return soonest;
}

unsigned SplitSearch::ChooseSplit(int quartet) const {
    // The split whose pairs were both free soonest in the last looser run.
    unsigned best = 0;
    int bestCost = 0;
    const Quartet& q = quartets_[quartet];
    for (int split = 0; split < 3; ++split) {
        if (!(domain_[quartet] >> split & 1)) {
            continue;
        }
        int cost = 0;
        for (int half = 0; half < 2; ++half) {
            cost = std::max(cost, std::max(knownAt_[q.members[kSplits[split][2 * half]]],
                                           knownAt_[q.members[kSplits[split][2 * half + 1]]]));
        }
        if (best == 0 || cost < bestCost) {
            best = 1u << split;
            bestCost = cost;
        }
    }
    return best;
}

// Needs exactly one split left per class, since the lowest bit of the domain is read as the split.
// Taking any free pair at once is enough, because removing tiles never blocks others.
std::vector<std::pair<int, int>> SplitSearch::ClearingOrder() const {
    const int count = masks_.TileCount();
    auto partnerOf = [&](int tile) {
        const int quartet = quartetOf_[tile];
        return partnerIn_[tile][quartet < 0 ? 0 : std::countr_zero(domain_[quartet])];
    };
    TileBits remaining;
    for (int tile = 0; tile < count; ++tile) {
        remaining.Set(tile);
    }
    std::vector<std::pair<int, int>> order;
    // A pair taken late in a pass can free tiles with lower indices, so passes repeat until one
    // moves nothing.
    for (bool moved = true; moved;) {
        moved = false;
        remaining.ForEach([&](int tile) {
            const int partner = partnerOf(tile);
            // Asking for the higher partner handles each pair once, from its lower tile.
            if (remaining.Test(tile) && partner > tile && masks_.IsFree(tile, remaining) &&
                masks_.IsFree(partner, remaining)) {
                remaining.Reset(tile);
                remaining.Reset(partner);
                order.emplace_back(tile, partner);
                moved = true;
            }
        });
    }
    return order;
}

}  // namespace jw
