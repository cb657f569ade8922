#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

enum class GameModes { normal = 0, weeklytournament = 1 };
enum class LeaderboardType {
    jadewell = 0,
    weeklytournament = 1,
    priorweeklytournament = 2,
    chapter1tournament = 3,
    chapter2tournament = 4,
    chapter3tournament = 5,
    chapter4tournament = 6,
    chapter5tournament = 7,
    chapter6tournament = 8
};
enum class DisplayScores { TimeAndPoints = 1, Time = 2, Points = 3 };

// The process-wide state of the game: every screen reads and writes it, and it is the only channel through
// which one screen tells the next what to do. Its values take their defaults when the process starts and are
// never stored as a whole.
struct GamePlay {
    // Back to the start-of-process defaults (tests and a fresh headless run).
    static void ResetToDefaults();
};

// Names of the enumeration members, for the headless driver and the dump.
std::string_view NameOf(GameModes value);
std::string_view NameOf(LeaderboardType value);
std::string_view NameOf(DisplayScores value);

}  // namespace jw
