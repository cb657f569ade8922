/*
 * Picks the layout file for the chosen puzzle and reads its text. Normal mode names the file
 * straight from chapter and level, while every other mode first looks the pair up in the
 * tournament data.
 */
#include "board/PuzzleFileChoice.h"

#include "board/LevelTournament.h"
#include "platform/Log.h"
#include "platform/PackedData.h"

namespace jw {

std::string getPuzzleString(int chapter, int nLevel) {
    return std::to_string(chapter) + "-" + std::to_string(nLevel);
}

std::optional<std::string> ChooseLayoutPath(GameModes mode, int chapterSelected, int puzzleToPlay,
                                            std::string_view tournamentTitleData) {
    if (mode == GameModes::normal) return "PuzzleLayouts/" + getPuzzleString(chapterSelected, puzzleToPlay);
    // Puzzles count from 1 here and the lookup from 0, so puzzle 1 asks for entry 0.
    std::optional<LevelTournament> place = getPuzzleTournament(tournamentTitleData, puzzleToPlay - 1);
    if (!place) {
        DebugLog("CAN NOT GET FILE FROM TOURNAMENT PUZZLE");
        return std::nullopt;
    }
    std::string path = "PuzzleLayouts/" + getPuzzleString(place->Chapter(), place->Level());
    DebugLog("FILENAME: " + path + ", LEVEL TO PLAY: " + std::to_string(place->Level()));
    return path;
}

std::string ReadLayoutText(const PackedData& packedData, std::string_view layoutPath) {
    return packedData.ReadText(std::string(layoutPath) + ".txt").value_or("");
}

}  // namespace jw
