/*
 * Picks one item from a comma-separated list and splits its running number into a chapter and a
 * level.
 */
#include "board/LevelTournament.h"

#include <charconv>
#include <vector>

namespace jw {

namespace {

constexpr int kLevelsPerChapter = 315;
constexpr int kAllLevels = 6 * kLevelsPerChapter;

// Empty items are dropped before counting: in "5,,9" index 1 is 9.
std::vector<std::string_view> NonEmptyItems(std::string_view list) {
    std::vector<std::string_view> items;
    size_t start = 0;
    while (start <= list.size()) {
        // After the last comma find returns npos, which min cuts down to the end of the list.
        size_t end = std::min(list.find(',', start), list.size());
        if (end > start) items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

}  // namespace

std::optional<LevelTournament> getPuzzleTournament(std::string_view titleData, int nLevel) {
    std::vector<std::string_view> items = NonEmptyItems(titleData);
    if (nLevel < 0 || nLevel >= static_cast<int>(items.size())) return std::nullopt;
    std::string_view item = items[nLevel];
    int g = 0;
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), g);
    if (error != std::errc() || end != item.data() + item.size() || g < 1 || g > kAllLevels) {
        return std::nullopt;
    }
    // Subtracting 1 first keeps a chapter's last level inside it: 315 gives chapter 1, level 315,
    // and 316 gives chapter 2, level 1.
    return LevelTournament((g - 1) / kLevelsPerChapter + 1, (g - 1) % kLevelsPerChapter + 1);
}

}  // namespace jw
