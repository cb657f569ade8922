/*
 * Builds a pool of buildable designs for each shape family, picks candidate shapes for each level
 * from those pools, and lets the judge choose among them. Building pools and judging run on
 * several threads, because each item there writes only to its own slot. Picking runs on one thread
 * in level order, since every pick depends on the shapes taken before it. Seeds and tie-breaks are
 * computed from level and index, so the number of threads does not affect the result.
 */
#include "tools/layout-designer/LayoutDesigner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace jw {

namespace {

// Largest footprint in whole cells; a staggered one may be only 15 wide because of its shifted
// rows.
constexpr int kMaxWidth = 16;
constexpr int kMaxHeight = 10;
constexpr double kHeightFactors[] = {0.75, 1.0, 1.3};
constexpr Crop kCrops[] = {Crop::None, Crop::Right, Crop::Bottom};
constexpr int kRowCuts[] = {0, 4, 5};
constexpr Orientation kOrientations[] = {Orientation::AsDrawn, Orientation::Mirrored, Orientation::UpsideDown,
                                         Orientation::Turned};
// A stride that no family count shares a factor with keeps neighbouring levels on different shapes.
constexpr int kFamilyStride = 7;
constexpr int kStackingStride = 4;

// Scrambles the bits so that nearby salts give unrelated low bits, which are the ones the score
// uses. It is a fixed calculation, so the same input gives the same result in every run.
uint64_t Mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    return value;
}

// Lower is better. A layer too many or too few weighs as much as 8 tiles. For a target of 56 tiles
// in 2 layers, a plain design with 60 tiles in 3 layers and another stacking scores 4 + 8 + 3 = 15
// before the tie-break.
int Score(const ShapeDesign& design, int count, int layers, const LevelTarget& target, Stacking preferred,
          uint64_t salt) {
    int score = std::abs(count - target.tiles) + 8 * std::abs(layers - target.layers);
    score += design.stacking == preferred ? 0 : 3;
    score += design.hollowed + static_cast<int>(design.crop != Crop::None) + design.staggered;
    // Adds 0 to 3 so that near-equal designs come up in a different order from level to level.
    return score + static_cast<int>(Mix(salt) % 4);
}

}  // namespace

LayoutDesigner::LayoutDesigner(Judge judge, int threads)
    : judge_(std::move(judge)), threads_(std::max(1, threads)) {}

// Hands out indexes from a shared counter, so a slow item holds up one thread and not a fixed
// share of the work. The work is called from several threads at once and must write only to what
// belongs to its item. It must not throw, because an exception that leaves a thread ends the
// program.
template <typename Work>
void LayoutDesigner::RunOnAllThreads(size_t items, Work&& work) const {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads_; ++t) {
        workers.emplace_back([&] {
            for (size_t item = next++; item < items; item = next++) {
                work(item);
            }
        });
    }
    // The workers use the counter and the work by reference, so they must all finish before this
    // function returns.
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void LayoutDesigner::BuildPools() {
    const std::vector<ShapeFamily>& families = ShapeCatalogue();
    // The outer list gets its full size before any thread starts. Each thread then grows only the
    // pool of its own family, and no lock is needed.
    pools_.assign(families.size(), {});
    RunOnAllThreads(families.size(), [&](size_t familyIndex) {
        for (const ShapeDesign& design : OutlinesOf(static_cast<int>(familyIndex))) {
            AddRaisedDesigns(design, pools_[familyIndex]);
        }
    });
}

// Lists every combination of the outline settings without building any. Each width and height
// gives 2 * 3 * 3 = 18 outlines per stagger setting, and the unusable ones drop out when they are
// built.
std::vector<ShapeDesign> LayoutDesigner::OutlinesOf(int familyIndex) {
    const ShapeFamily& family = ShapeCatalogue()[familyIndex];
    std::vector<ShapeDesign> outlines;
    for (int staggered = 0; staggered <= 1; ++staggered) {
        // A staggered row reaches half a tile further right.
        for (int width = family.minWidth; width <= kMaxWidth - staggered; ++width) {
            for (int height : HeightsFor(family, width)) {
                for (int hollowed = 0; hollowed <= 1; ++hollowed) {
                    for (int rowCut : kRowCuts) {
                        for (Crop crop : kCrops) {
                            ShapeDesign design;
                            design.familyIndex = familyIndex;
                            design.width = width;
                            design.height = height;
                            design.staggered = staggered == 1;
                            design.hollowed = hollowed == 1;
                            design.rowCut = rowCut;
                            design.crop = crop;
                            outlines.push_back(design);
                        }
                    }
                }
            }
        }
    }
    return outlines;
}

// For width 8 and aspect 1 the factors give 6, 8 and 10. Small widths can round to the same height
// twice, as width 2 does with 1.5 and 2.0, and the repeat is dropped. The list may be empty, and
// then the family has no outline of that width.
std::vector<int> LayoutDesigner::HeightsFor(const ShapeFamily& family, int width) {
    std::vector<int> heights;
    for (double factor : kHeightFactors) {
        const int height = static_cast<int>(std::lround(width / family.aspect * factor));
        if (height >= family.minHeight && height <= kMaxHeight &&
            std::find(heights.begin(), heights.end(), height) == heights.end()) {
            heights.push_back(height);
        }
    }
    return heights;
}

// Takes the design by value because it is altered for each stacking and height. Flat is tried with
// one layer only, the others with 2 to 5. Shapes with an odd tile count are dropped, as they could
// never clear in pairs.
void LayoutDesigner::AddRaisedDesigns(ShapeDesign design, std::vector<Candidate>& pool) {
    for (Stacking stacking : kAllStackings) {
        const int lastLayers = stacking == Stacking::Flat ? 1 : DifficultyCurve::MAX_LAYERS;
        for (int maxLayers = stacking == Stacking::Flat ? 1 : 2; maxLayers <= lastLayers; ++maxLayers) {
            design.stacking = stacking;
            design.maxLayers = maxLayers;
            const LayoutShape shape = design.Build();
            // A stack that could not rise as high as asked is the same as a lower one.
            const bool fits = shape.Count() % 2 == 0 && shape.Count() >= DifficultyCurve::MIN_TILES &&
                              shape.Count() <= DifficultyCurve::MAX_TILES && shape.Layers() == maxLayers;
            if (fits) {
                pool.push_back({design, shape.Count(), shape.Layers()});
            }
        }
    }
}

void LayoutDesigner::PickCandidates(DesignedLevel& level) {
    const int families = static_cast<int>(pools_.size());
    // Numbers the levels from 0 across all chapters, so level 1 of chapter 2 is 315. Family,
    // stacking, orientation and tie-break all follow from this number.
    const int sequence = (level.chapter - 1) * DifficultyCurve::LEVELS + level.level - 1;
    // A one-layer target can only be met by a flat design. Otherwise the choice goes round the
    // list of stackings, leaving out its first entry.
    const Stacking preferred =
        level.target.layers == 1
            ? Stacking::Flat
            : kAllStackings[1 + (sequence * kStackingStride) % (std::size(kAllStackings) - 1)];
    // Visits each family at most once, starting from the level's own, and stops when the level has
    // its 60 candidates. A level may end up with fewer.
    for (int step = 0; step < families && static_cast<int>(level.candidates.size()) < CANDIDATES_PER_LEVEL;
         ++step) {
        const int familyIndex = (sequence * kFamilyStride + step) % families;
        std::vector<std::pair<int, const Candidate*>> ranked;
        const std::vector<Candidate>& pool = pools_[familyIndex];
        for (size_t index = 0; index < pool.size(); ++index) {
            const Candidate& candidate = pool[index];
            const uint64_t salt = (static_cast<uint64_t>(sequence) << 32) ^ index;
            ranked.emplace_back(
                Score(candidate.design, candidate.count, candidate.layers, level.target, preferred, salt),
                &candidate);
        }
        // A stable sort keeps designs with equal scores in pool order, so the picks are
        // repeatable.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A family that cannot come near the target gives way to the next one.
        const int acceptable = step == 0 ? 28 : 20;
        for (const auto& [score, candidate] : ranked) {
            if (score > acceptable || static_cast<int>(level.candidates.size()) >= CANDIDATES_PER_LEVEL) {
                break;
            }
            // Tries the four orientations until one gives a shape that is still unused, and takes
            // at most one per design. The starting orientation changes with the level number.
            for (int turn = 0; turn < 4; ++turn) {
                ShapeDesign design = candidate->design;
                design.orientation = kOrientations[(sequence + turn) % 4];
                LayoutShape shape = design.Build();
                // The key is claimed as soon as a shape becomes a candidate, even if the judge
                // later prefers another. This is why levels can be judged independently without
                // two of them ending up with the same shape.
                if (usedKeys_.insert(shape.Key()).second) {
                    level.candidates.push_back(std::move(shape));
                    level.candidateGroups.push_back(design.Family().group);
                    break;
                }
            }
        }
    }
}

// Chapter 2, level 15 gives 2015. Levels stay below 1000, so each level has its own seed. All
// candidates of a level share it, and another formula would change the deals behind every
// published win share.
uint64_t LayoutDesigner::SeedOf(const DesignedLevel& level) {
    return static_cast<uint64_t>(level.chapter) * 1000 + level.level;
}

void LayoutDesigner::JudgeChosen(std::vector<DesignedLevel>& levels) const {
    RunOnAllThreads(levels.size(), [&](size_t index) {
        DesignedLevel& level = levels[index];
        level.verdict = judge_(level.shape, SeedOf(level));
        level.accepted = level.verdict.shapeClearable && level.verdict.WinShare() >= MIN_WIN_SHARE;
    });
}

// Judges in order of preference and stops at the first candidate that passes, not at the best of
// all. Until then it keeps the one with the highest share, and an earlier one wins a tie. Without
// candidates the level keeps its empty shape and is not accepted.
void LayoutDesigner::JudgeLevel(DesignedLevel& level) const {
    const uint64_t seed = SeedOf(level);
    for (size_t i = 0; i < level.candidates.size(); ++i) {
        const DealVerdict verdict = judge_(level.candidates[i], seed);
        // The first candidate is taken whatever its share, so the level has a shape even if none
        // of them wins a deal.
        if (i == 0 || verdict.WinShare() > level.verdict.WinShare()) {
            level.shape = level.candidates[i];
            level.group = level.candidateGroups[i];
            level.verdict = verdict;
        }
        if (verdict.shapeClearable && verdict.WinShare() >= MIN_WIN_SHARE) {
            level.shape = level.candidates[i];
            level.group = level.candidateGroups[i];
            level.verdict = verdict;
            level.accepted = true;
            return;
        }
    }
}

std::vector<DesignedLevel> LayoutDesigner::DesignAll() {
    BuildPools();
    std::vector<DesignedLevel> levels;
    for (int chapter = 1; chapter <= DifficultyCurve::CHAPTERS; ++chapter) {
        for (int level = 1; level <= DifficultyCurve::LEVELS; ++level) {
            DesignedLevel designed;
            designed.chapter = chapter;
            designed.level = level;
            designed.target = DifficultyCurve::TargetFor(chapter, level);
            PickCandidates(designed);
            levels.push_back(std::move(designed));
        }
    }
    // Starts only after all picks are made. The judge is shared by the threads, so it must allow
    // calls at the same time.
    RunOnAllThreads(levels.size(), [&](size_t index) { JudgeLevel(levels[index]); });
    return levels;
}

}  // namespace jw
