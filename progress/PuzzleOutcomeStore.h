#pragma once

namespace jw {

class Engine;
class GameScores;
struct PuzzleChoice;
struct PuzzleOutcome;

// Keeps on this machine what a cleared puzzle leaves behind: the count of three-star games in the settings,
// the week's tournament scores, the end of the saved game and the level's new best, which `scores` (the
// game screen's results store, if it has one) writes in the scores file. True when a new best was written.
bool StorePuzzleOutcome(Engine& engine, GameScores* scores, const PuzzleChoice& puzzle,
                        const PuzzleOutcome& outcome);

// Empties the game screen's saved-game file of `puzzle`, so that no menu offers to go on with it.
void DeleteSavedGame(Engine& engine, const PuzzleChoice& puzzle);

}  // namespace jw
