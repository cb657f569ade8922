#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace jw {

// One position of a layer in half tiles.
struct TowerPosition {
    int column = 0;
    int row = 0;
    bool operator==(const TowerPosition&) const = default;
};

// Writes a full set of random tower layouts: one pattern of positions in the bottom layer, repeated in
// every layer above, chaotic or mirror-symmetric.
class CreateRandomPuzzles {
  public:
    static constexpr int CHAPTERS = 6;
    static constexpr int LEVELS_PER_CHAPTER = 126;
    // The original drew until it found room, which never ends once a layer is jammed; after this many
    // rejected draws in a row the layer is drawn again from nothing.
    static constexpr int MAX_FAILED_DRAWS = 2000;

    CreateRandomPuzzles(RandomSource& random, std::filesystem::path outputFolder);

    // Every chapter and level; false when a file could not be written.
    bool GenerateAll();

    bool checkForOverlaps(TowerPosition tsCheck) const;
    void createChaoticPuzzleArray();
    void createHSymmetricalPuzzleArray();
    void createVSymmetricalPuzzleArray();
    void createHVSymmetricalPuzzleArray();
    bool writeFile(int chapter, int level) const;

    // The text `writeFile` writes for the current `list`.
    std::string LayoutText() const;
    int LayerCount() const { return puzzleType == 0 ? 4 : 3; }

    int puzzleType = 0;
    int puzzlePieces = 0;
    std::vector<TowerPosition> list;

  private:
    void StartShape();
    void DrawFreePositions(int count, int maxRow, int maxColumn);
    void AppendTopBottomMirrors(int mirrorRow);
    void AppendLeftRightMirrors(int mirrorColumn);
    void FinishShape();

    RandomSource& random_;
    std::filesystem::path outputFolder_;
};

}  // namespace jw
