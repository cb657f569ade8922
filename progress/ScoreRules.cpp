#include "progress/ScoreRules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace jw {

namespace {

// The longest time still worth four, three, two and one star.
constexpr std::array<int, 4> kNormalStarLimits{240, 300, 360, 420};
constexpr std::array<int, 4> kSpeedStarLimits{180, 210, 240, 270};

// Tenths of a second a pair of tiles takes at the least.
constexpr int kShortestTenthsPerPair = 3;

constexpr int64_t kFullPoints = 6000;
constexpr int64_t kPointsLostPerSecond = 10;

}  // namespace

int StarsForTime(int seconds, bool speedPlay) {
    const std::array<int, 4>& limits = speedPlay ? kSpeedStarLimits : kNormalStarLimits;
    int stars = 4;
    for (int limit : limits) {
        if (seconds <= limit) return stars;
        --stars;
    }
    return 0;
}

int PointsForTime(int seconds) {
    // Wide arithmetic: a time read from a file may be any int.
    int64_t points = kFullPoints - kPointsLostPerSecond * static_cast<int64_t>(seconds);
    return static_cast<int>(std::clamp<int64_t>(points, 0, INT32_MAX));
}

bool BeatsStoredBest(int seconds, int storedBestSeconds) {
    return storedBestSeconds <= 0 || seconds < storedBestSeconds;
}

int ShortestClearSeconds(int tileCount) {
    const int pairs = std::max(tileCount, 0) / 2;
    return std::max(1, pairs * kShortestTenthsPerPair / 10);
}

}  // namespace jw
