/*
 * Reads the week's times from their score string and picks the level list to return to after a
 * puzzle.
 */
#include "online/TournamentLevels.h"

#include <cstdlib>
#include <string>

#include "online/LeaderboardRows.h"

namespace jw {

std::vector<int> TournamentTimes(std::string_view scores) {
    std::vector<int> times;
    while (!scores.empty()) {
        const size_t comma = scores.find(',');
        const std::string entry(scores.substr(0, comma));
        // A skipped entry leaves no gap: "95,,130" gives 95 and 130, with 130 in second place.
        if (!entry.empty()) times.push_back(std::atoi(entry.c_str()));
        if (comma == std::string_view::npos) break;
        scores.remove_prefix(comma + 1);
    }
    return times;
}

WeeklyLevelsWay WeeklyLevelsAfterPuzzle(GameTypes type) {
    const bool ownLook = type == GameTypes::barnyard || type == GameTypes::classic;
    return {WeeklyListOf(type), ownLook ? std::optional<GameTypes>(type) : std::nullopt};
}

}  // namespace jw
