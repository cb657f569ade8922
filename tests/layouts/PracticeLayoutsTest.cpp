/*
 * Checks the practice layouts in two steps: first how single lines are parsed, then whether the
 * three shipped puzzles hold together. ParsePracticeLine returns a tile or nothing, and reports a
 * malformed tile line through the shared log, which the tests clear before each reading. The
 * shipped files are then checked for known faces, distinct places and counts that allow clearing
 * in pairs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "board/PuzzleLayoutReader.h"
#include "board/TileKind.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {
namespace {

TEST(PracticeLine, ReadsTilesAndSkipsOrRefusesEverythingElse) {
    // formatException separates the two ways to get no tile: a comment, an empty line or another
    // key is skipped silently, while a tile line with missing or unreadable numbers is logged.
    struct Case {
        const char* line;
        bool placesTile;
        bool formatException;
        PracticeTile tile;
    };
    // The first three numbers are the position and the fourth is the face, so "2|4|0|31" puts face
    // 31 at (2, 4, 0). Spaces around the parts are accepted, and a fifth number is ignored.
    const Case cases[] = {
        {"tile=2|4|0|31", true, false, {{2, 4, 0}, 31}},
        {"  tile = 6 | 0 | 1 | 40  ", true, false, {{6, 0, 1}, 40}},
        {"tile=1|2|3|4|99", true, false, {{1, 2, 3}, 4}},
        {"# tile=2|4|0|31", false, false, {}},
        {"", false, false, {}},
        {"=tile=2|4|0|31", false, false, {}},
        {"tile 2|4|0|31", false, false, {}},
        {"face=2|4|0|31", false, false, {}},
        {"tile=2|4|0", false, true, {}},
        {"tile=2|x|0|31", false, true, {}},
        {"tile=2||0|31", false, true, {}},
    };
    for (const Case& c : cases) {
        Log::Get().Clear();
        auto tile = ParsePracticeLine(c.line);
        EXPECT_EQ(tile.has_value(), c.placesTile) << c.line;
        EXPECT_EQ(Log::Get().Contains(std::string("Format Exception: ") + c.line), c.formatException)
            << c.line;
        if (tile && c.placesTile) {
            EXPECT_EQ(tile->position, c.tile.position) << c.line;
            EXPECT_EQ(tile->tutorialNumber, c.tile.tutorialNumber) << c.line;
        }
    }
}

// Practice layouts tell every flower and every season apart: flowers are 41 to 44 and seasons 46 to 49; every
// other face has its tile number.
bool IsFlower(int face) {
    return face >= 41 && face <= 44;
}
bool IsSeason(int face) {
    return face >= 46 && face <= 49;
}
// Any flower matches any flower, and likewise for seasons, so each group shares one class: 43
// gives 40 and 47 gives 41. No clash arises, because face 41 is itself a flower and becomes 40.
int MatchClass(int face) {
    return IsFlower(face) ? 40 : IsSeason(face) ? 41 : face;
}

// The three shipped practice puzzles read cleanly, name only faces of the set, and hold every match class an
// even number of times, so they can be cleared in pairs.
TEST(PracticeLayouts, ShippedPuzzlesReadCleanlyWithFacesInPairs) {
    std::set<int> faces;
    for (std::string_view kind : kTileKinds) faces.insert(TileNumberOfKind(kind));
    // 40 and 41 stand for the whole flower and season groups among the tile numbers, so they are
    // taken out before the single faces go in. The order matters: 41 returns as a flower, and 45
    // belongs to neither group.
    faces.erase(40);
    faces.erase(41);
    for (int face = 41; face <= 49; ++face)
        if (IsFlower(face) || IsSeason(face)) faces.insert(face);
    for (int puzzle = 1; puzzle <= 3; ++puzzle) {
        SCOPED_TRACE(puzzle);
        auto text = ReadWholeFile(std::filesystem::path(JADEWELL_SOURCE_DATA_DIR) / "PuzzleLayouts" /
                                  ("OnboardScene" + std::to_string(puzzle) + ".txt"));
        ASSERT_TRUE(text);
        Log::Get().Clear();
        std::map<int, int> perFace;
        std::set<std::tuple<int, int, int>> places;
        ForEachPuzzleLine(*text, [&](std::string_view line) {
            if (auto tile = ParsePracticeLine(line)) {
                EXPECT_TRUE(faces.count(tile->tutorialNumber)) << line;
                // insert reports false for a place already taken. Depth is part of the key, so
                // stacked tiles are allowed.
                EXPECT_TRUE(
                    places.insert({tile->position.row, tile->position.column, tile->position.depth}).second)
                    << "two tiles at one place: " << line;
                ++perFace[MatchClass(tile->tutorialNumber)];
            }
        });
        EXPECT_FALSE(Log::Get().Contains("Format Exception: "));
        // Without a minimum, a file that yields no tiles would pass the pair check below.
        EXPECT_GE(places.size(), 4u);
        for (auto [matchClass, count] : perFace) EXPECT_EQ(count % 2, 0) << "class " << matchClass;
    }
}

}  // namespace
}  // namespace jw
