#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jw::server {

// A small, seeded generator whose sequence is the same on every machine (the standard distributions are
// not), so an operator can repeat a pick.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, bound).
    std::uint32_t below(std::uint32_t bound);

  private:
    std::uint64_t state_;
};

constexpr int kTournamentPuzzles = 21;
constexpr int kChapters = 6;
constexpr int kLevelsPerChapter = 315;

// Picks the 21 levels of one weekly tournament as global level numbers (1 to 1890, chapter c level l being
// (c - 1) * 315 + l). The week climbs in seven steps of three puzzles, from the first 45 levels of a chapter
// to the last 45 (later levels are harder); the three puzzles of a step come from three different chapters,
// every chapter gives three or four puzzles, and no level of the previous week comes back.
std::vector<int> PickTournamentLevels(SeededRandom& random, const std::vector<int>& previousWeek);

// The title-data text of a tournament: the level numbers joined by commas.
std::string TournamentLevelsText(const std::vector<int>& levels);

}  // namespace jw::server
