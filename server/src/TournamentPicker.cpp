/*
 * Draws a week's tournament in two stages: ChapterPerPuzzle() first settles which chapter each of
 * the 21 puzzles comes from, then PickTournamentLevels() draws a level within that chapter and the
 * puzzle's step. Both take their numbers from the same SeededRandom, so the order and number of
 * draws are part of the result: changing either can give another pick for the same seed.
 */
#include "server/src/TournamentPicker.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace jw::server {
namespace {

// 21 puzzles make 3 per step, and 315 levels make 45 per step.
constexpr int kSteps = 7;
constexpr int kPuzzlesPerStep = kTournamentPuzzles / kSteps;
constexpr int kLevelsPerStep = kLevelsPerChapter / kSteps;

template <typename T>
void Shuffle(std::vector<T>& items, SeededRandom& random) {
    // Fisher-Yates from the back: below(i) may return i - 1 itself, which leaves the item in
    // place.
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[random.below(static_cast<std::uint32_t>(i))]);
}

bool StepsHaveDistinctChapters(const std::vector<int>& chapters) {
    for (int step = 0; step < kSteps; ++step) {
        std::set<int> seen(chapters.begin() + step * kPuzzlesPerStep,
                           chapters.begin() + (step + 1) * kPuzzlesPerStep);
        if (static_cast<int>(seen.size()) != kPuzzlesPerStep) return false;
    }
    return true;
}

// Every chapter three times, and three chapters a fourth time, arranged so that no step repeats a chapter.
std::vector<int> ChapterPerPuzzle(SeededRandom& random) {
    std::vector<int> extra = {1, 2, 3, 4, 5, 6};
    Shuffle(extra, random);
    std::vector<int> chapters;
    for (int chapter = 1; chapter <= kChapters; ++chapter) chapters.insert(chapters.end(), 3, chapter);
    // 21 - 3 * 6 = 3, so the first three shuffled chapters come a fourth time.
    chapters.insert(chapters.end(), extra.begin(), extra.begin() + (kTournamentPuzzles - 3 * kChapters));
    // Most shuffles already qualify; the bound only guards against a broken generator.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        Shuffle(chapters, random);
        if (StepsHaveDistinctChapters(chapters)) return chapters;
    }
    throw std::runtime_error("no arrangement of chapters found");
}

}  // namespace

std::uint64_t SeededRandom::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t SeededRandom::below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(next() % bound);
}

std::vector<int> PickTournamentLevels(SeededRandom& random, const std::vector<int>& previousWeek) {
    std::vector<int> chapters = ChapterPerPuzzle(random);
    std::set<int> taken(previousWeek.begin(), previousWeek.end());
    std::vector<int> levels;
    for (int puzzle = 0; puzzle < kTournamentPuzzles; ++puzzle) {
        int step = puzzle / kPuzzlesPerStep;
        int level = 0;
        do {
            // Chapter 2 in step 1 gives 46 to 90 here, and so level 361 to 405. With 21 levels
            // from last week and at most 20 from this one taken, some of the 45 stay free and the
            // loop can end.
            int inChapter = step * kLevelsPerStep + 1 + static_cast<int>(random.below(kLevelsPerStep));
            level = (chapters[puzzle] - 1) * kLevelsPerChapter + inChapter;
        } while (taken.count(level));
        taken.insert(level);
        levels.push_back(level);
    }
    return levels;
}

std::string TournamentLevelsText(const std::vector<int>& levels) {
    std::string text;
    for (int level : levels) {
        if (!text.empty()) text += ',';
        text += std::to_string(level);
    }
    return text;
}

}  // namespace jw::server
