#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameLook.h"

namespace jw {

// The player's best time in seconds for each puzzle of the week, from the tournament's score string
// ("95,0,130,..."; 0 for a puzzle not cleared yet). Empty entries are skipped.
std::vector<int> TournamentTimes(std::string_view scores);

// The way from a cleared tournament puzzle to the week's level list: the list of the look's game type, and
// the game type the run takes on the way there; none where the look stays, so a look without a list of its
// own is shown the classic one in its own style.
struct WeeklyLevelsWay {
    std::string screen;
    std::optional<GameTypes> gameType;
    bool operator==(const WeeklyLevelsWay&) const = default;
};
WeeklyLevelsWay WeeklyLevelsAfterPuzzle(GameTypes type);

}  // namespace jw
