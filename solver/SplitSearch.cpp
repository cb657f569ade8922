#include "solver/SplitSearch.h"

#include <algorithm>
#include <bit>
#include <map>

#include "solver/LooserGame.h"

namespace jw {

// Why choosing splits decides the deal, and why the clauses learned are sound.
// 1. With every class split into pairs, a pair may leave when both its tiles are free, and taking tiles
//    away never makes a free tile blocked (a tile is free when none of its covers is left and not both of
//    its sides hold a tile). So if some order of the pairs clears the board, taking any free pair at any
//    time still clears it: the pairs of that order stay at least as free. A winning line splits every
//    class of four one way, so a deal can be cleared exactly when some choice of splits clears it when
//    free pairs are just taken.
// 2. The looser game, under the splits still open: a tile leaves alone once it is free and a tile it may
//    still pair with has been free. A winning line whose splits are all still open is a run of it, and
//    leaving never hurts in it, so letting whatever can leave leave decides it. When each class has one
//    split left it is the game itself: a partner that has been free is free still, so both may go.
// 3. When the looser game fails, each tile left standing is blocked by standing tiles, or is free and may
//    pair only with standing tiles never free, which standing tiles block. A knot, grown from a free
//    standing tile by adding its partners and one blocker of each blocked tile, keeps that form. Under
//    any splits that give each free tile of the knot only partners the knot blocks, no tile of the knot
//    can be the first of it to leave, whatever else the board holds. So one class of four with a free
//    tile in the knot must split so that such a tile gets a partner the knot does not block: that is the
//    clause learned. A pair of a class of two cannot be split otherwise, so it asks for nothing.
// 4. The search narrows splits by choices and by clauses whose other literals all fail. A clause that
//    fails is traced back through the clauses that narrowed its classes to one narrowing at the current
//    level (the first cut of the classic conflict analysis of satisfiability solvers): the clause that
//    results follows from the clauses traced, so every winning choice of splits satisfies it too. After
//    going back to the level where all but that literal fail, it narrows that class at once, so the same
//    choices are never made again; the search ends, and "lost" means a clause failed with no choice made.

namespace {

// The three ways to split four tiles into two pairs, as indices into the four.
constexpr const auto& kSplits = SplitSearch::kSplitPairs;
constexpr int kNever = 1 << 30;
constexpr unsigned kUntouched = ~0u;

}  // namespace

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

bool SplitSearch::Handles(const std::vector<int>& numbers) {
    std::map<int, int> sizes;
    for (const int number : numbers) {
        ++sizes[number];
    }
    return std::all_of(sizes.begin(), sizes.end(),
                       [](const auto& entry) { return entry.second == 2 || entry.second == 4; });
}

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
    removedAt_.assign(3 * quartets_.size(), 0);
    phase_.assign(quartets_.size(), 0);
    keeping_.assign(quartets_.size(), kUntouched);
    for (size_t q = 0; q < quartets_.size(); ++q) {
        domain_[q] = quartets_[q].possible;
    }
    partners_.assign(count, {});
    for (int tile = 0; tile < count; ++tile) {
        partners_[tile] = quartetOf_[tile] < 0 ? TileBits::Only(partnerIn_[tile][0]) : TileBits{};
    }
    for (size_t q = 0; q < quartets_.size(); ++q) {
        SetPartners(static_cast<int>(q));
    }
    knownAt_.assign(count, 0);
    clauses_.clear();
    watches_.assign(quartets_.size(), {});
    trail_.clear();
    levelStarts_.assign(1, 0);
    propagated_ = 0;
    bump_ = 1;
}

SolveResult SplitSearch::Solve(const std::vector<int>& numbers, uint64_t choiceBudget) {
    UseNumbers(numbers);
    SolveResult result;
    result.outcome = SolveOutcome::Stuck;
    if (std::find(domain_.begin(), domain_.end(), 0u) != domain_.end()) {
        return result;
    }
    for (;;) {
        int conflict = Propagate();
        if (conflict < 0) {
            const TileBits standing = LooseRun();
            if (standing.Any()) {
                Clause clause = KnotClause(standing);
                if (clause.literals.empty()) {
                    return result;
                }
                const bool fact = clause.literals.size() == 1;
                conflict = AddClause(std::move(clause));
                if (fact) {
                    // One class must split in certain ways whatever the others do.
                    UndoTo(0);
                    RecheckClause(conflict);
                    continue;
                }
            } else if (std::all_of(domain_.begin(), domain_.end(),
                                   [](unsigned domain) { return std::popcount(domain) == 1; })) {
                result.outcome = SolveOutcome::Cleared;
                result.order = ClearingOrder();
                return result;
            }
        }
        if (conflict >= 0) {
            // A clause learned from a knot may fail since an earlier level already.
            const int failedAt = ConflictLevel(conflict);
            if (failedAt == 0) {
                return result;
            }
            UndoTo(failedAt);
            Clause learned;
            const int back = Analyze(conflict, learned);
            UndoTo(back);
            RecheckClause(AddClause(std::move(learned)));
            RecheckClause(conflict);
            continue;
        }
        if (result.nodes >= choiceBudget) {
            result.outcome = SolveOutcome::Undecided;
            return result;
        }
        ++result.nodes;
        const int quartet = ChooseQuartet();
        const unsigned split = ChooseSplit(quartet);
        levelStarts_.push_back(trail_.size());
        Remove(quartet, domain_[quartet] & ~split, -1);
    }
}

void SplitSearch::Remove(int quartet, unsigned removed, int reason) {
    domain_[quartet] &= ~removed;
    SetPartners(quartet);
    for (unsigned splits = removed; splits != 0; splits &= splits - 1) {
        removedAt_[3 * quartet + std::countr_zero(splits)] = trail_.size();
    }
    trail_.push_back({quartet, removed, reason, Level()});
}

void SplitSearch::UndoTo(int level) {
    if (level >= Level()) {
        return;
    }
    const size_t start = levelStarts_[level + 1];
    while (trail_.size() > start) {
        const int quartet = trail_.back().quartet;
        // A class split one way keeps that way as its first choice when the search comes back to it.
        phase_[quartet] = std::popcount(domain_[quartet]) == 1 ? domain_[quartet] : phase_[quartet];
        domain_[quartet] |= trail_.back().removed;
        SetPartners(quartet);
        trail_.pop_back();
    }
    levelStarts_.resize(level + 1);
    propagated_ = std::min(propagated_, trail_.size());
}

int SplitSearch::Propagate() {
    while (propagated_ < trail_.size()) {
        const int quartet = trail_[propagated_++].quartet;
        std::vector<int>& watching = watches_[quartet];
        size_t kept = 0;
        int conflict = -1;
        for (size_t w = 0; w < watching.size(); ++w) {
            const int c = watching[w];
            if (conflict >= 0) {
                watching[kept++] = c;
                continue;
            }
            std::vector<Literal>& literals = clauses_[c].literals;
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
                watches_[literals[mine].quartet].push_back(c);
                continue;
            }
            watching[kept++] = c;
            // A clause of one literal narrowed its class for good when it was learned; it fails only if the
            // search went back past that.
            const Literal& last = literals.size() == 1 ? literals[0] : literals[1 - mine];
            if (Fails(last)) {
                conflict = c;
            } else if (!Holds(last)) {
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

int SplitSearch::ConflictLevel(int clause) const {
    int level = 0;
    for (const Literal& literal : clauses_[clause].literals) {
        level = std::max(level, FailLevel(literal));
    }
    return level;
}

int SplitSearch::AddClause(Clause clause) {
    std::vector<Literal>& literals = clause.literals;
    if (clauseObserver_) {
        std::vector<TileLiteral> byTiles;
        for (const Literal& literal : literals) {
            byTiles.push_back({quartets_[literal.quartet].members, literal.allowed});
        }
        clauseObserver_(byTiles);
    }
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
    // Later clauses weigh more, so the choice follows the latest conflicts; scaled down before it
    // could overflow.
    bump_ *= 1.05;
    if (bump_ > 1e100) {
        for (Quartet& quartet : quartets_) {
            quartet.activity *= 1e-100;
        }
        bump_ *= 1e-100;
    }
    const int index = static_cast<int>(clauses_.size());
    for (size_t i = 0; i < std::min<size_t>(2, literals.size()); ++i) {
        watches_[literals[i].quartet].push_back(index);
    }
    clauses_.push_back(std::move(clause));
    return index;
}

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

int SplitSearch::Analyze(int conflict, Clause& learned) {
    // A split taken away at the current level is replaced by the reasons it was taken away, latest first,
    // until one taking-away of this level is left: the clause learned asks for a split it took away, or
    // for one of the splits taken away at earlier levels that made the conflict.
    const int level = Level();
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
    for (size_t e = latest;; --e) {
        if (marked[e] == 0) {
            continue;
        }
        if (open == 1) {
            const int quartet = trail_[e].quartet;
            learned.literals.push_back({quartet, marked[e] | earlier[quartet]});
            earlier[quartet] = 0;
            break;
        }
        --open;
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

void SplitSearch::SetPartners(int quartet) {
    for (const int tile : quartets_[quartet].members) {
        partners_[tile] = {};
        for (unsigned splits = domain_[quartet]; splits != 0; splits &= splits - 1) {
            partners_[tile].Set(partnerIn_[tile][std::countr_zero(splits)]);
        }
    }
}

TileBits SplitSearch::LooseRun() {
    std::fill(knownAt_.begin(), knownAt_.end(), kNever);
    firstFree_.ForEach([&](int tile) { knownAt_[tile] = 0; });
    return PlayLooserGame(
        masks_, partners_, allTiles_, firstFree_, [](int, int, const TileBits&) { return false; },
        [&](int tile, int step) { knownAt_[tile] = step; });
}

SplitSearch::Clause SplitSearch::ClauseOfKnot(const TileBits& knot) {
    TileBits blocked;
    knot.ForEach([&](int tile) {
        if (!masks_.IsFree(tile, knot)) {
            blocked.Set(tile);
        }
    });
    // For each class of four with a free tile in the knot, the splits that keep the knot holding itself.
    std::vector<int>& touched = touchedQuartets_;
    touched.clear();
    knot.Without(blocked).ForEach([&](int tile) {
        const int quartet = quartetOf_[tile];
        if (quartet < 0) {
            return;
        }
        unsigned keeps = keeping_[quartet];
        if (keeps == kUntouched) {
            touched.push_back(quartet);
            keeps = quartets_[quartet].possible;
        }
        for (int split = 0; split < 3; ++split) {
            keeps &= blocked.Test(partnerIn_[tile][split]) ? ~0u : ~(1u << split);
        }
        keeping_[quartet] = keeps;
    });
    std::sort(touched.begin(), touched.end());
    Clause clause;
    for (const int quartet : touched) {
        const unsigned others = quartets_[quartet].possible & ~keeping_[quartet];
        keeping_[quartet] = kUntouched;
        // A class whose every split keeps the knot asks for nothing; a literal that failed with no choice
        // made never holds again.
        if (others != 0 && FailLevel({quartet, others}) != 0) {
            clause.literals.push_back({quartet, others});
        }
    }
    return clause;
}

SplitSearch::Clause SplitSearch::KnotClause(const TileBits& standing) {
    Clause best;
    bool found = false;
    TileBits seeded;
    standing.ForEach([&](int seed) {
        if (seeded.Test(seed) || !masks_.IsFree(seed, standing)) {
            return;
        }
        const TileBits knot = HeldTogetherFrom(masks_, partners_, seed, standing);
        seeded = seeded | knot;
        Clause clause = ClauseOfKnot(knot);
        if (!found || clause.literals.size() < best.literals.size()) {
            best = std::move(clause);
            found = true;
        }
    });
    return best;
}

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

int SplitSearch::PairFreeAt(const Quartet& quartet, int split, int half) const {
    return std::max(knownAt_[quartet.members[kSplits[split][2 * half]]],
                    knownAt_[quartet.members[kSplits[split][2 * half + 1]]]);
}

int SplitSearch::SoonestPair(size_t quartet) const {
    int soonest = kNever;
    for (int split = 0; split < 3; ++split) {
        for (int half = 0; (domain_[quartet] >> split & 1) && half < 2; ++half) {
            soonest = std::min(soonest, PairFreeAt(quartets_[quartet], split, half));
        }
    }
    return soonest;
}

unsigned SplitSearch::ChooseSplit(int quartet) const {
    if ((phase_[quartet] & domain_[quartet]) != 0) {
        return phase_[quartet];
    }
    // The split whose pairs were both free soonest in the last looser run.
    unsigned best = 0;
    int bestCost = 0;
    for (int split = 0; split < 3; ++split) {
        if (!(domain_[quartet] >> split & 1)) {
            continue;
        }
        const int cost =
            std::max(PairFreeAt(quartets_[quartet], split, 0), PairFreeAt(quartets_[quartet], split, 1));
        if (best == 0 || cost < bestCost) {
            best = 1u << split;
            bestCost = cost;
        }
    }
    return best;
}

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
    for (bool moved = true; moved;) {
        moved = false;
        remaining.ForEach([&](int tile) {
            const int partner = partnerOf(tile);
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
