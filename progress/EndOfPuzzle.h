#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/GameLook.h"
#include "board/GameModes.h"

namespace jw {

// The rules of the way on from a cleared puzzle, without the screen.

struct ChapterLevel {
    int chapter;
    int level;
    bool operator==(const ChapterLevel&) const = default;
};

// The level after `current` in normal play: after level 315 the next chapter's first, after chapter 6 the
// first chapter's.
ChapterLevel NextPuzzleAfter(ChapterLevel current);
// The weekly tournament's puzzles; its last one cleared offers no next.
constexpr int kTournamentPuzzles = 21;
// Whether cleared puzzle `level` offers the next one: always in normal play, up to the last in the
// tournament.
bool OffersNextPuzzle(GameModes mode, int level);
// The level-list page that holds `level`: 21 levels a page.
int LevelsPageOf(int level);
// The milestone event sent when the count of three-star games has just become `count`.
std::optional<std::string_view> ThreeStarMilestone(int count);

// Where a look's Levels button leads, and the "LastGameType" it stores.
struct LevelsDestination {
    std::string screen;
    int lastGameType;
};
// From the end-of-puzzle dialog, and from the pause menu, which sends the remastered look to its main menu.
LevelsDestination EndOfGameLevelsScreen(GameTypes type);
LevelsDestination PauseMenuLevelsScreen(GameTypes type);

// A tournament result: the score string with the puzzle's entry improved to `seconds`, or none when the
// string has no entries or the time is no better than the stored one (0 is no result).
std::optional<std::string> ImprovedTournamentScores(std::string_view scores, int puzzle, int seconds);
// The points rule summed over the entries with a time.
int WeeklyPoints(std::string_view scores);

}  // namespace jw
