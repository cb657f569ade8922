/*
 * Checks how layout text becomes tile positions: one line gives one tile, the smallest coordinates
 * are moved to zero, and lines that cannot be read are logged and skipped. ReadLayout goes over
 * the text once for the extents and then places tiles up to the given limit. A reader remembers
 * its minima from one board to the next, so the fixture gives each test a new one.
 */
#include <gtest/gtest.h>

#include "board/PuzzleLayoutReader.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {
namespace {

class LayoutReader : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().SetEcho(false);
        Log::Get().Clear();
    }
    PuzzleLayoutReader reader;
};

TEST_F(LayoutReader, ShiftsSmallestCoordinatesToZero) {
    // The minima are 4, 10 and 1, so "6 12 1" becomes 2, 2, 0. The comment and the empty line take
    // no index.
    auto positions = reader.ReadLayout("# row col lev\r\n\r\n4 10 1\r\n6 12 1\r\n5 11 2\r\n", 144);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], (GridPosition{0, 0, 0}));
    EXPECT_EQ(positions[1], (GridPosition{2, 2, 0}));
    EXPECT_EQ(positions[2], (GridPosition{1, 1, 1}));
    const LayoutExtents& e = reader.Extents();
    EXPECT_EQ(e.maxTileRow - e.minTileRow, 2);
    EXPECT_EQ(e.maxTileColumn - e.minTileColumn, 2);
    EXPECT_EQ(e.maxTileDepth - e.minTileDepth, 1);
}

TEST_F(LayoutReader, LinesThatPlaceNothing) {
    // Blank lines and comments are passed over silently; a malformed line is logged with its own
    // text.
    const struct {
        const char* line;
        bool malformed;
    } cases[] = {
        {"", false},
        {"   \t ", false},
        {"  # 1 2 3", false},
        {"1  2 3", true},
        {"1 2", true},
        {"1 x 3", true},
        {"1 2 3.0", true},
        {"99999999999 1 1", true},
        {"1 -536870913 0", true},
        {"+-1 2 3", true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a message from an earlier line cannot count for this one.
        Log::Get().Clear();
        auto position = ParsePuzzleLine(c.line);
        EXPECT_FALSE(position) << c.line;
        EXPECT_EQ(Log::Get().Contains(std::string("Format Exception: ") + c.line), c.malformed) << c.line;
    }
}

TEST_F(LayoutReader, MalformedLineTakesNoTileAndTheNextLineStillGetsTheNext) {
    // The double space spoils the second line, while the extra fields after the third number of
    // the last line do no harm.
    auto positions = reader.ReadLayout("0 0 0\n0  2 0\n0 4 0 extra fields\r\n", 144);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1], (GridPosition{0, 4, 0}));
    EXPECT_TRUE(Log::Get().Contains("Format Exception: 0  2 0"));
}

TEST_F(LayoutReader, PlacesNoMoreTilesThanTheSetHolds) {
    auto positions = reader.ReadLayout("0 0 0\n0 2 0\n0 4 0\n9 9 0\n", 2);
    EXPECT_EQ(positions.size(), 2u);
    // The first pass still saw every well-formed line.
    EXPECT_EQ(reader.Extents().maxTileRow, 9);
}

TEST_F(LayoutReader, MinimaCarryOverBetweenBoardsOfOneReader) {
    reader.ReadLayout("2 2 0\n", 144);
    auto positions = reader.ReadLayout("4 6 0\n", 144);
    ASSERT_EQ(positions.size(), 1u);
    // The minima 2, 2 of the first board still apply: 4 - 2 = 2 and 6 - 2 = 4. A new reader would
    // give 0, 0.
    EXPECT_EQ(positions[0], (GridPosition{2, 4, 0}));
    EXPECT_EQ(reader.Extents().maxTileRow, 4);
}

TEST_F(LayoutReader, ReadsTheFullFixture) {
    auto text = ReadWholeFile(JADEWELL_TEST_DIR "/fixtures/turtle144.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(reader.ReadLayout(*text, 144).size(), 144u);
    EXPECT_FALSE(Log::Get().Contains("Format Exception"));
}

}  // namespace
}  // namespace jw
