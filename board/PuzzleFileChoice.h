#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/GameModes.h"

namespace jw {

class PackedData;

// "3-17" for chapter 3, level 17.
std::string getPuzzleString(int chapter, int nLevel);

// The layout a new board reads, without its ".txt": "PuzzleLayouts/<chapter>-<level>" of the chosen level,
// or of the chosen tournament puzzle (logged with its level). Nothing, logged, when the tournament list does
// not name the puzzle: then no tile is placed.
std::optional<std::string> ChooseLayoutPath(GameModes mode, int chapterSelected, int puzzleToPlay,
                                            std::string_view tournamentTitleData);

// The text of a layout from the packed data; a file that cannot be read counts as an empty layout.
std::string ReadLayoutText(const PackedData& packedData, std::string_view layoutPath);

}  // namespace jw
