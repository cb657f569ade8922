#pragma once

namespace jw {

struct LevelTarget {
    int tiles = 0;
    int layers = 0;
};

// How big and how deep a level should be: both grow through a chapter and from chapter to chapter, gently,
// so that the first levels of the first chapter clear well inside four-star time.
class DifficultyCurve {
  public:
    static constexpr int CHAPTERS = 6;
    static constexpr int LEVELS = 315;
    static constexpr int MIN_TILES = 24;
    static constexpr int MAX_TILES = 138;
    static constexpr int MAX_LAYERS = 5;

    static LevelTarget TargetFor(int chapter, int level);
};

}  // namespace jw
