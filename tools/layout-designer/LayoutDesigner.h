#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/layout-designer/DifficultyCurve.h"
#include "tools/layout-designer/LayoutShape.h"
#include "tools/layout-designer/ShapeDesign.h"

namespace jw {

// What the deal and the solver say about one shape.
struct DealVerdict {
    bool shapeClearable = false;
    int deals = 0;
    int wins = 0;
    double WinShare() const { return deals == 0 ? 0.0 : static_cast<double>(wins) / deals; }
};

struct DesignedLevel {
    int chapter = 0;
    int level = 0;
    LevelTarget target;
    std::vector<LayoutShape> candidates;
    std::vector<std::string> candidateGroups;
    LayoutShape shape;
    std::string group;
    DealVerdict verdict;
    bool accepted = false;
};

// Designs every level: picks for each a few shapes near the level's target that no other level has, then
// keeps the first of them that the judge finds fair.
class LayoutDesigner {
  public:
    using Judge = std::function<DealVerdict(const LayoutShape& shape, uint64_t seed)>;

    static constexpr int CANDIDATES_PER_LEVEL = 60;
    static constexpr double MIN_WIN_SHARE = 0.6;

    LayoutDesigner(Judge judge, int threads);

    // All 1890 levels, chapter by chapter, level by level.
    std::vector<DesignedLevel> DesignAll();
    // Judges levels whose shape is already chosen (the shipped ones) with the same deals a design run uses.
    void JudgeChosen(std::vector<DesignedLevel>& levels) const;

  private:
    struct Candidate {
        ShapeDesign design;
        int count;
        int layers;
    };

    void BuildPools();
    static std::vector<ShapeDesign> OutlinesOf(int familyIndex);
    static std::vector<int> HeightsFor(const ShapeFamily& family, int width);
    static void AddRaisedDesigns(ShapeDesign design, std::vector<Candidate>& pool);
    void PickCandidates(DesignedLevel& level);
    void JudgeLevel(DesignedLevel& level) const;
    static uint64_t SeedOf(const DesignedLevel& level);
    template <typename Work>
    void RunOnAllThreads(size_t items, Work&& work) const;

    Judge judge_;
    int threads_;
    std::vector<std::vector<Candidate>> pools_;
    std::unordered_set<std::string> usedKeys_;
};

}  // namespace jw
