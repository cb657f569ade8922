/*
 * Computes the target size of a level from its chapter and its place in the chapter. Each chapter
 * runs from a first to a last value in the tables below, and the result is rounded and held to the
 * limits.
 */
#include "tools/layout-designer/DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace jw {

namespace {

constexpr int kFirstTiles[DifficultyCurve::CHAPTERS] = {24, 36, 48, 60, 72, 84};
constexpr int kLastTiles[DifficultyCurve::CHAPTERS] = {84, 98, 112, 124, 132, 138};
constexpr int kFirstLayers[DifficultyCurve::CHAPTERS] = {1, 2, 2, 3, 3, 4};
constexpr int kLastLayers[DifficultyCurve::CHAPTERS] = {3, 3, 4, 4, 5, 5};
// Neighbouring levels differ a little in size, so that a page does not feel like one long ramp.
constexpr int kWobble[4] = {0, 6, -4, 2};

}  // namespace

LevelTarget DifficultyCurve::TargetFor(int chapter, int level) {
    const int c = std::clamp(chapter, 1, CHAPTERS) - 1;
    const double progress = static_cast<double>(std::clamp(level, 1, LEVELS) - 1) / (LEVELS - 1);
    // The exponent makes growth slow at first: halfway through chapter 1 it gives 24 + 60 * 0.435,
    // about 50 tiles instead of 54.
    const double tiles = kFirstTiles[c] + (kLastTiles[c] - kFirstTiles[c]) * std::pow(progress, 1.2);
    // Halving, rounding and doubling keeps the count even, as tiles leave in pairs. Level 158 of
    // chapter 1: 50.1 + 6 becomes 56.
    int evenTiles = 2 * static_cast<int>(std::lround((tiles + kWobble[(level - 1) % 4]) / 2));
    evenTiles = std::clamp(evenTiles, MIN_TILES, MAX_TILES);
    const int layers =
        kFirstLayers[c] + static_cast<int>(std::lround((kLastLayers[c] - kFirstLayers[c]) * progress));
    return {evenTiles, std::min(layers, MAX_LAYERS)};
}

}  // namespace jw
