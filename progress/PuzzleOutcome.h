#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/GameModes.h"
#include "progress/LevelData.h"

namespace jw {

// A cleared puzzle as the end-of-puzzle dialog finds it: the clock, the game it was and what was stored
// before it.
struct FinishedPuzzle {
    int seconds = 0;
    // The clock's text, stored beside the seconds.
    std::string clockText;
    GameModes mode = GameModes::normal;
    bool speedPlay = false;
    int chapter = 1;
    int level = 1;
    // The level's stored best time; 0 when it has none.
    int storedBestSeconds = 0;
    // The three-star games counted before this one.
    int threeStarGames = 0;
    // The week's tournament scores, one time an entry.
    std::string tournamentScores;
};

// The week's tournament scores after a better time, and the points they sum to.
struct TournamentScores {
    std::string scores;
    int points = 0;
    bool operator==(const TournamentScores&) const = default;
};

// What a cleared puzzle comes to.
struct PuzzleOutcome {
    int stars = 0;
    // The new count of three-star games when this one counts (a normal-play clear within five minutes),
    // and the milestone event that count reaches.
    std::optional<int> threeStarGames;
    std::optional<std::string_view> milestone;
    // A normal game ends its saved game, and its result is the level's to store when it beats the stored
    // best; a tournament game does neither.
    bool endsSavedGame = false;
    std::optional<LevelData> newBest;
    // A tournament game: the week's scores with this time, none when it is no better than the stored one.
    std::optional<TournamentScores> tournament;
};

PuzzleOutcome JudgeFinishedPuzzle(const FinishedPuzzle& puzzle);

}  // namespace jw
