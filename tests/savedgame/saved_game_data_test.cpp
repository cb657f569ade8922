/*
 * Pins down the text format of a saved game and the comparisons made on its tiles. Records are
 * written and parsed back to show that nothing is lost at the limits, then texts with gaps, wrong
 * types or values out of range are parsed. A missing or unknown key is tolerated, whereas one bad
 * value makes the parser refuse the whole text and log it. The last test covers how tiles and
 * pairs are matched.
 */
#include <gtest/gtest.h>

#include "board/GridPosition.h"
#include "board/SavedGameData.h"
#include "platform/Log.h"
#include "progress/GameClock.h"

namespace jw {
namespace {

// The comparison is on exact text, so a changed key order or an added space fails it. The second
// tile's name ends in a quote and a backslash to show that both are escaped.
TEST(SavedGameData, WritesCompactJsonWithKeysInDeclaredOrder) {
    SavedPuzzleGameData record{2,
                               40,
                               200,
                               1,
                               {{0, 2, 0, "bamboo_1AB"}, {4, 6, 1, "season_winterZ\"\\"}},
                               {{{0, 2, 0, "bamboo_1AB"}, {8, 10, 3, "bamboo_1CD"}}}};
    EXPECT_EQ(SerializeSavedGame(record),
              R"({"ChapterID":2,"LevelID":40,"TimeSeconds":200,"Hints":1,)"
              R"("AllPuzzleTiles":[{"Row":0,"Colum":2,"Depth":0,"Name":"bamboo_1AB"},)"
              R"({"Row":4,"Colum":6,"Depth":1,"Name":"season_winterZ\"\\"}],)"
              R"("DeletedPairs":[{"Tile1":{"Row":0,"Colum":2,"Depth":0,"Name":"bamboo_1AB"},)"
              R"("Tile2":{"Row":8,"Colum":10,"Depth":3,"Name":"bamboo_1CD"}}]})");
    EXPECT_EQ(
        SerializeSavedGame(SavedPuzzleGameData{}),
        R"({"ChapterID":0,"LevelID":0,"TimeSeconds":0,"Hints":0,"AllPuzzleTiles":[],"DeletedPairs":[]})");
}

TEST(SavedGameData, ReadsBackWhatItWrote) {
    // The ends of every range the game accepts.
    SavedPuzzleGameData record{0,
                               315,
                               GameClock::kLongestTimeSeconds,
                               SavedPuzzleGameData::kMostHints,
                               {{1, 2, 3, "flower_plum\u00e9\n"}, {kGridCoordinateLimit, 0, 0, ""}},
                               {{{1, 2, 3, "flower_plumXY"}, {0, kGridCoordinateLimit, 0, ""}}}};
    EXPECT_EQ(ParseSavedGame(SerializeSavedGame(record)), record);
    // The first record had the lowest chapter with the highest level; this one swaps them and puts
    // time and hints at zero.
    record.ChapterID = 6;
    record.LevelID = 0;
    record.TimeSeconds = 0;
    record.Hints = 0;
    EXPECT_EQ(ParseSavedGame(SerializeSavedGame(record)), record);
}

TEST(SavedGameData, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto record = ParseSavedGame(
        R"( { "LevelID": 7, "Extra": [1, {"x": null}], "AllPuzzleTiles": [ {"Colum": 4, "Style": 2} ],)"
        R"( "DeletedPairs": [ {"Tile2": {"Name": "dot_5QQ"}} ] } )");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ChapterID, 0);
    EXPECT_EQ(record->LevelID, 7);
    // Only Colum was given, so row and depth stay 0 and the name stays empty; Style is dropped. In
    // the pair below, the absent Tile1 becomes a default tile.
    EXPECT_EQ(record->AllPuzzleTiles, (std::vector<DTile>{{0, 4, 0, ""}}));
    EXPECT_EQ(record->DeletedPairs, (std::vector<DTPair>{{{}, {0, 0, 0, "dot_5QQ"}}}));
}

TEST(SavedGameData, TextThatIsNotARecordIsNoSavedGameAndIsLogged) {
    // Several numbers sit one past a limit, such as chapter 7 after 6 and level 316 after 315.
    // Others do not fit the type: 18446744073709551615 would turn into -1 if it were cut down to a
    // signed integer. 1e3 is refused although its value is whole, and the last text holds a byte
    // that never occurs in UTF-8.
    const char* cases[] = {
        "",
        "   ",
        "{",
        R"({"ChapterID":2} trailing)",
        "[]",
        "5",
        "null",
        R"({"ChapterID":"2"})",
        R"({"ChapterID":2.5})",
        R"({"Hints":true})",
        R"({"TimeSeconds":2147483647})",
        R"({"TimeSeconds":360000})",
        R"({"TimeSeconds":-1})",
        R"({"TimeSeconds":2147483648})",
        R"({"ChapterID":-1})",
        R"({"ChapterID":7})",
        R"({"LevelID":-40})",
        R"({"LevelID":316})",
        R"({"Hints":-1})",
        R"({"Hints":1000001})",
        R"({"AllPuzzleTiles":[{"Row":-1}]})",
        R"({"AllPuzzleTiles":[{"Colum":536870913}]})",
        R"({"DeletedPairs":[{"Tile2":{"Depth":-2147483648}}]})",
        R"({"TimeSeconds":-2147483649})",
        R"({"LevelID":18446744073709551615})",
        R"({"LevelID":99999999999999999999999999})",
        R"({"AllPuzzleTiles":{}})",
        R"({"AllPuzzleTiles":[1]})",
        R"({"AllPuzzleTiles":[{"Name":3}]})",
        R"({"AllPuzzleTiles":[{"Row":1e3}]})",
        R"({"DeletedPairs":[{"Tile1":5}]})",
        R"({"DeletedPairs":[{"Tile1":{"Depth":null}}]})",
        "{\"AllPuzzleTiles\":[{\"Name\":\"\xff\"}]}",
    };
    for (const char* text : cases) {
        // Cleared for each text, so a message left by the one before cannot satisfy the check.
        Log::Get().Clear();
        EXPECT_FALSE(ParseSavedGame(text)) << text;
        EXPECT_TRUE(Log::Get().Contains("SAVED GAME NOT READABLE")) << text;
    }
}

TEST(SavedGameData, PairsAreComparedByPositionAndRemovedTilesByNameWithoutCase) {
    DTile placed{4, 6, 1, "Bamboo_1AB"};
    EXPECT_TRUE(SamePosition(placed, {4, 6, 1, "dragon_redXY"}));
    // Depth is part of a position: the same row, column and name one layer higher is another
    // place.
    EXPECT_FALSE(SamePosition(placed, {4, 6, 2, "Bamboo_1AB"}));
    EXPECT_TRUE(IsRemovedTile(placed, {4, 6, 1, "bamboo_1ab"}));
    // Case is ignored but the whole name must match, so a mere beginning of it is not enough.
    EXPECT_FALSE(IsRemovedTile(placed, {4, 6, 1, "bamboo_1a"}));
    EXPECT_FALSE(IsRemovedTile(placed, {4, 7, 1, "Bamboo_1AB"}));
    EXPECT_TRUE(SamePositions({{1, 1, 0, "a"}, {2, 2, 0, "b"}}, {{1, 1, 0, "x"}, {2, 2, 0, "y"}}));
    // Pairs are matched first tile to first and second to second; the same two places in swapped
    // order are not the same pair.
    EXPECT_FALSE(SamePositions({{1, 1, 0, "a"}, {2, 2, 0, "b"}}, {{2, 2, 0, "b"}, {1, 1, 0, "a"}}));
}

}  // namespace
}  // namespace jw
