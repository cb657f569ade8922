#pragma once

#include <string_view>
#include <vector>

namespace jw {

// The player's best time in seconds for each puzzle of the week, from the tournament's score string
// ("95,0,130,..."; 0 for a puzzle not cleared yet). Empty entries are skipped.
std::vector<int> TournamentTimes(std::string_view scores);

}  // namespace jw
