#pragma once

#include "board/GameModes.h"

namespace jw {

// The puzzle a game screen is to build: what a level button, a resumed saved game or the end of a puzzle
// chose. It is handed to the screen change, and the game screen builds its board from it.
struct PuzzleChoice {
    GameModes mode = GameModes::normal;
    int chapter = 1;
    // The level in its chapter; in the weekly tournament, the puzzle's place in the week's list (from 1).
    int level = 10;
    // Restore the saved game rather than start the level anew (normal play only).
    bool openSavedGame = false;

    bool operator==(const PuzzleChoice&) const = default;
};

// Where the player's road leads next, for one run: the puzzle the next game screen plays (its mode and
// chapter are also those the level list shows) and the page the level list opens on.
struct Road {
    PuzzleChoice puzzle;
    int levelsPage = 1;
    // Speed play, chosen on the main menu: results of its own and a shorter clock. When the tutorial comes
    // first, `speedPlayChosen` keeps the choice until it ends.
    bool speedPlay = false;
    bool speedPlayChosen = false;
};

}  // namespace jw
