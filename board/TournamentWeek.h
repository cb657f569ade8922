#pragma once

#include <string>

namespace jw {

// The weekly tournament as the back-end service last told it: its number, the player's scores in it and
// its puzzle list. The online side writes it after each login; the board and the results read it.
struct TournamentWeek {
    int LastTournamentPlayed = 0;
    // One time in seconds per puzzle, comma-separated.
    std::string PlayerTournamentScores;
    // The puzzle list of the running tournament, as the service's title data holds it.
    std::string CURRENT_WEEKLY_TITLEDATA_TOURNAMENT;
};

}  // namespace jw
