/*
 * Draws random tower layouts and writes one text file per chapter and level. For each level one of
 * four builders fills the shared `list` with the positions of a single layer, and `writeFile` then
 * prints that layer once for each height. A builder runs StartShape, DrawFreePositions, its
 * mirrors if it has them, and FinishShape. StartShape must come first because it picks the
 * `puzzleType` that decides both the position count and LayerCount: 36 * 4 or 48 * 3, 144 lines
 * either way.
 */
#include "tools/CreateRandomPuzzles/CreateRandomPuzzles.h"

#include <cstdlib>
#include <system_error>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

CreateRandomPuzzles::CreateRandomPuzzles(RandomSource& random, std::filesystem::path outputFolder)
    : random_(random), outputFolder_(std::move(outputFolder)) {}

bool CreateRandomPuzzles::GenerateAll() {
    bool allWritten = true;
    for (int chapter = 1; chapter <= CHAPTERS; ++chapter) {
        for (int level = 1; level <= LEVELS_PER_CHAPTER; ++level) {
            switch (random_.Range(0, 4)) {
                case 0: createChaoticPuzzleArray(); break;
                case 1: createHSymmetricalPuzzleArray(); break;
                case 2: createVSymmetricalPuzzleArray(); break;
                default: createHVSymmetricalPuzzleArray(); break;
            }
            // writeFile stands to the left of && so that it still runs after an earlier failure;
            // one bad file does not stop the rest.
            allWritten = writeFile(chapter, level) && allWritten;
        }
    }
    return allWritten;
}

bool CreateRandomPuzzles::checkForOverlaps(TowerPosition tsCheck) const {
    for (const TowerPosition& placed : list) {
        // A piece spans two half tiles each way, so two positions collide when both distances are
        // below 2: in one row, columns 4 and 5 clash, 4 and 6 do not.
        if (std::abs(placed.column - tsCheck.column) <= 1 && std::abs(placed.row - tsCheck.row) <= 1) {
            return true;
        }
    }
    return false;
}

void CreateRandomPuzzles::createChaoticPuzzleArray() {
    StartShape();
    if (puzzleType == 0) {
        DrawFreePositions(36, 10, 17);
    } else {
        DrawFreePositions(48, 12, 19);
    }
    FinishShape();
}

void CreateRandomPuzzles::createHSymmetricalPuzzleArray() {
    StartShape();
    if (puzzleType == 0) {
        // Columns 0 to 7 mirror to 16 down to 9, so the halves stay at least two apart and need no
        // overlap check; 18 drawn positions become 36.
        DrawFreePositions(18, 12, 7);
        AppendLeftRightMirrors(16);
    } else {
        DrawFreePositions(24, 14, 9);
        AppendLeftRightMirrors(20);
    }
    FinishShape();
}

void CreateRandomPuzzles::createVSymmetricalPuzzleArray() {
    StartShape();
    if (puzzleType == 0) {
        DrawFreePositions(18, 6, 15);
    } else {
        DrawFreePositions(24, 6, 19);
    }
    AppendTopBottomMirrors(14);
    FinishShape();
}

void CreateRandomPuzzles::createHVSymmetricalPuzzleArray() {
    StartShape();
    if (puzzleType == 0) {
        // Nine positions double to 18 top to bottom, and those double to 36 left to right.
        DrawFreePositions(9, 6, 7);
        AppendTopBottomMirrors(14);
        AppendLeftRightMirrors(16);
    } else {
        DrawFreePositions(12, 6, 9);
        AppendTopBottomMirrors(14);
        AppendLeftRightMirrors(20);
    }
    FinishShape();
}

void CreateRandomPuzzles::StartShape() {
    puzzleType = random_.Range(0, 2);
    list.clear();
}

void CreateRandomPuzzles::DrawFreePositions(int count, int maxRow, int maxColumn) {
    int failedDraws = 0;
    while (static_cast<int>(list.size()) < count) {
        const int row = random_.Range(0, maxRow + 1);
        const int column = random_.Range(0, maxColumn + 1);
        const TowerPosition drawn{column, row};
        if (!checkForOverlaps(drawn)) {
            list.push_back(drawn);
            failedDraws = 0;
        } else if (++failedDraws >= MAX_FAILED_DRAWS) {
            // The builders append mirrors only after this loop has ended, so clearing loses
            // nothing but the positions drawn here.
            list.clear();
            failedDraws = 0;
        }
    }
}

void CreateRandomPuzzles::AppendTopBottomMirrors(int mirrorRow) {
    // The size is taken before the loop because push_back grows the list; testing the live size
    // would mirror the mirrors without end.
    const size_t originals = list.size();
    for (size_t i = 0; i < originals; ++i) {
        list.push_back({list[i].column, mirrorRow - list[i].row});
    }
}

void CreateRandomPuzzles::AppendLeftRightMirrors(int mirrorColumn) {
    const size_t originals = list.size();
    for (size_t i = 0; i < originals; ++i) {
        list.push_back({mirrorColumn - list[i].column, list[i].row});
    }
}

void CreateRandomPuzzles::FinishShape() {
    puzzlePieces = static_cast<int>(list.size());
}

std::string CreateRandomPuzzles::LayoutText() const {
    std::string text = "# row col lev\r\n\r\n";
    for (int layer = 0; layer < LayerCount(); ++layer) {
        for (const TowerPosition& position : list) {
            text += std::to_string(position.row) + " " + std::to_string(position.column) + " " +
                    std::to_string(layer) + "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

bool CreateRandomPuzzles::writeFile(int chapter, int level) const {
    std::error_code error;
    std::filesystem::create_directories(outputFolder_, error);
    const std::string fileName = std::to_string(chapter) + "-" + std::to_string(level) + ".txt";
    // Replacing the file whole stands in for deleting it first: a failed write keeps the old layout.
    return WriteFileAtomically(outputFolder_ / fileName, LayoutText());
}

}  // namespace jw
