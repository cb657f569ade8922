/*
 * Checks the record set of best times: how it starts out, how it is written to and read from JSON,
 * and how the level check repairs it. CheckForNewLevels fills missing chapters and short lists,
 * then clears times that are too short for a level's layout and rates the remaining ones anew. The
 * LevelCheck tests give it small layouts written to a fresh folder, from which ShortestClears
 * takes the shortest time possible for a level. Reading is strict about types and JSON syntax but
 * skips members it does not know.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/Log.h"
#include "progress/JadewellGameData.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

// The speed play lists (HorseshoeLevels) start empty and get their 315 records from
// CheckForNewLevels, so code that indexes them must run the check first.
TEST(JadewellGameData, NewRecordSetHasEveryNormalLevelEmptyAndNoSpeedPlayList) {
    JadewellGameData data;
    ASSERT_EQ(data.GameData.size(), 6u);
    for (int c = 0; c < 6; ++c) {
        const ChapterData& chapter = data.GameData[c];
        EXPECT_EQ(chapter.ChapterID, c + 1);
        ASSERT_EQ(chapter.ChapterLevels.size(), 315u);
        EXPECT_EQ(chapter.ChapterLevels.front(), LevelData::Empty(1, c + 1));
        EXPECT_EQ(chapter.ChapterLevels.back(), LevelData::Empty(315, c + 1));
        EXPECT_TRUE(chapter.HorseshoeLevels.empty());
    }
}

TEST(JadewellGameData, WritesCompactJsonWithMembersInDeclaredOrder) {
    JadewellGameData data;
    data.GameData[0].ChapterLevels[0] = {1, 1, 245, "4:05 \"é\"", 3};
    std::string json = data.ToJson();
    // Finding the text at position 0 with rfind is a test for how the JSON starts. It fixes the
    // order of the members and the escaping of quotes, while é stays as plain UTF-8.
    EXPECT_EQ(json.rfind("{\"GameData\":[{\"ChapterID\":1,\"ChapterLevels\":[{\"LevelID\":1,\"ChapterID\":1,"
                         "\"Time_Secs\":245,\"Time_Time\":\"4:05 \\\"é\\\"\",\"Stars\":3},{\"LevelID\":2,",
                         0),
              0u);
    EXPECT_NE(json.find("\"LevelID\":315,\"ChapterID\":1,\"Time_Secs\":0,\"Time_Time\":\"\",\"Stars\":0}],"
                        "\"HorseshoeLevels\":[]},{\"ChapterID\":2,"),
              std::string::npos);
    // The time text itself holds a space before the quoted é, so the search starts behind it. From
    // there to the end no space may follow, which shows that nothing is put between members.
    EXPECT_EQ(json.find(' ', json.find("\"é") + 2), std::string::npos);
    EXPECT_EQ(JadewellGameData::FromJson(json), data);
}

// Chapter 3's level 7 has a small layout (24 tiles, 12 pairs: 3.6 s, so 3 whole seconds can be a clear) and
// level 8 a large one (138 tiles, 69 pairs: 20.7 s, so 20 s); level 9 has no layout at all.
class LevelCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Get().SetEcho(false);
        const std::filesystem::path folder = testing::FreshTestFolder("level-check");
        std::filesystem::create_directories(folder / "PuzzleLayouts");
        WriteLayout(folder / "PuzzleLayouts" / "3-7.txt", 24);
        WriteLayout(folder / "PuzzleLayouts" / "3-8.txt", 138);
        layouts_.AddRootBack(folder);
    }

    // Writes a heading line and then one tile a line, twelve to a row and two steps apart. Tile
    // index 13, for example, becomes "2 2 0". The number of tiles is what the expected shortest
    // clears are worked out from.
    static void WriteLayout(const std::filesystem::path& path, int tiles) {
        std::ofstream out(path);
        out << "# row col lev\n";
        for (int tile = 0; tile < tiles; ++tile) out << (tile / 12) * 2 << " " << (tile % 12) * 2 << " 0\n";
    }

    PackedData layouts_;
};

// At 0.3 s a pair, rounded down, level 7 accepts 3 s but not 2 s, and level 8 accepts 20 s but not
// 19 s. A refused time becomes 0 and loses its stars. An accepted one has its stars worked out
// from the time, whatever was stored: 250 s with 4 stored stars gets 3 in normal play and 1 in
// speed play. Level 9 has no layout, so even 1 s stands.
TEST_F(LevelCheck, RefusesOnlyTimesBelowTheLayoutsShortestClearAndRatesTheOthers) {
    struct Case {
        int level;
        int storedSeconds;
        int storedStars;
        int seconds;  // after the check; 0 is no result
        int normalStars;
        int speedStars;
    };
    const Case cases[] = {
        {7, 2, 4, 0, 0, 0},     {7, 3, 0, 3, 4, 4},     {7, 33, 0, 33, 4, 4}, {8, 3, 4, 0, 0, 0},
        {8, 19, 4, 0, 0, 0},    {8, 20, 0, 20, 4, 4},   {8, 45, 0, 45, 4, 4}, {8, 75, 0, 75, 4, 4},
        {8, 250, 4, 250, 3, 1}, {8, 421, 1, 421, 0, 0}, {7, -5, 2, 0, 0, 0},  {9, 0, 3, 0, 0, 0},
        {9, 1, 0, 1, 4, 4},
    };
    const ShortestClears floors(layouts_);
    for (bool speedPlay : {false, true}) {
        for (const Case& c : cases) {
            JadewellGameData data;
            // This first check creates the speed play records, without which FindLevel would have
            // nothing to point to in the second round. With the lists full, the check below adds
            // no records, and the pointer can still be used after it.
            data.CheckForNewLevels(floors);
            LevelData* level = data.FindLevel(3, c.level, speedPlay);
            ASSERT_NE(level, nullptr);
            *level = {c.level, 3, c.storedSeconds, "kept", c.storedStars};
            data.CheckForNewLevels(floors);
            SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.storedSeconds) + " s" +
                         (speedPlay ? ", speed play" : ""));
            EXPECT_EQ(level->Time_Secs, c.seconds);
            EXPECT_EQ(level->Stars, speedPlay ? c.speedStars : c.normalStars);
            // The check leaves the clock text alone, even where it clears the seconds.
            EXPECT_EQ(level->Time_Time, "kept");
        }
    }
}

// The floor is that of the level a record stands for in its list, in its chapter: the small layout's level
// number elsewhere, or its place taken by a record that names it, counts for nothing.
TEST_F(LevelCheck, TakesTheFloorFromTheLevelOfTheRecordsPlace) {
    // Each record below names a level other than its place or lies in another chapter. 10 s at
    // place 3-8 falls under that level's 20 s although the record says 7, and 10 s at place 3-7
    // passes the 3 s floor although the record says 8.
    JadewellGameData data;
    const ShortestClears floors(layouts_);
    data.CheckForNewLevels(floors);
    *data.FindLevel(3, 8, false) = {7, 3, 10, "", 0};
    *data.FindLevel(2, 7, false) = {7, 2, 10, "", 0};
    *data.FindLevel(3, 7, false) = {8, 3, 10, "", 0};
    data.CheckForNewLevels(floors);
    EXPECT_EQ(data.FindLevel(3, 8, false)->Time_Secs, 0);
    EXPECT_EQ(data.FindLevel(2, 7, false)->Time_Secs, 10);  // no layout 2-7 here: the least floor
    EXPECT_EQ(data.FindLevel(3, 7, false)->Time_Secs, 10);
}

TEST(JadewellGameData, CheckFillsShortListsAndMissingChaptersButKeepsLongLists) {
    Log::Get().SetEcho(false);
    Log::Get().Clear();
    JadewellGameData data;
    // The four damages are two missing chapters, a list cut to 300 levels, a list with one level
    // too many and a wrong chapter number.
    data.GameData.resize(4);
    data.GameData[1].ChapterLevels.resize(300);
    data.GameData[2].ChapterLevels.push_back({316, 3, 70, "1:10", 4});
    data.GameData[3].ChapterID = 9;
    const PackedData noLayouts;
    data.CheckForNewLevels(ShortestClears(noLayouts));

    ASSERT_EQ(data.GameData.size(), 6u);
    // Index 299 is the last record that was kept and index 300 the first one added, so the two
    // lines check both sides of the seam.
    EXPECT_EQ(data.GameData[1].ChapterLevels[299], LevelData::Empty(300, 2));
    EXPECT_EQ(data.GameData[1].ChapterLevels[300], LevelData::Empty(301, 2));
    EXPECT_EQ(data.GameData[1].ChapterLevels.size(), 315u);
    // Beyond the chapter's levels nothing is rated or cut.
    ASSERT_EQ(data.GameData[2].ChapterLevels.size(), 316u);
    EXPECT_EQ(data.GameData[2].ChapterLevels[315].Stars, 4);
    // Appended records take the chapter's place in the list, not the stored number.
    EXPECT_EQ(data.GameData[3].HorseshoeLevels[0], LevelData::Empty(1, 4));
    EXPECT_EQ(data.GameData[5].ChapterID, 6);
    for (const ChapterData& chapter : data.GameData) EXPECT_EQ(chapter.HorseshoeLevels.size(), 315u);
    EXPECT_TRUE(Log::Get().Contains("Adding new levels to data"));
    EXPECT_TRUE(Log::Get().Contains("Adding new horseshoe levels to data"));
}

TEST(JadewellGameData, ReadsMembersByNameAndRejectsWrongTypes) {
    // The unknown members hold a nested GameData, an array of objects, a fraction and null, and
    // all of them must be skipped whole. Members may come in any order, and one that is absent
    // keeps its default, as ChapterID 0 and the empty time do here.
    JadewellGameData data = JadewellGameData::FromJson(
        R"({"Note":{"GameData":[1]},"GameData":[{"HorseshoeLevels":[{"Stars":2,"Time_Secs":230,"Best":[{"a":1}],)"
        R"("LevelID":1,"Old":4.5}],"ChapterID":1,"Pages":null}]})");
    ASSERT_EQ(data.GameData.size(), 1u);
    EXPECT_TRUE(data.GameData[0].ChapterLevels.empty());
    EXPECT_EQ(data.GameData[0].HorseshoeLevels[0], (LevelData{1, 0, 230, "", 2}));

    // A number must be whole and fit the int it is read into: 4294967296 is 2 to the 32nd and
    // would wrap to 0 if it were simply cut to 32 bits. The top level must be an object, so "[]"
    // fails too.
    for (const char* bad : {R"({"GameData":{}})", R"({"GameData":[{"ChapterLevels":[{"Time_Secs":"76"}]}]})",
                            R"({"GameData":[{"ChapterLevels":[{"Time_Secs":76.5}]}]})",
                            R"({"GameData":[{"ChapterLevels":[{"Time_Secs":4294967296}]}]})",
                            R"({"GameData":[{"ChapterLevels":[{"Time_Time":3}]}]})", R"({"GameData":[7]})",
                            R"({"GameData":[)", "[]"})
        EXPECT_ANY_THROW(JadewellGameData::FromJson(bad)) << bad;
}

TEST(JadewellGameData, ReadsJsonTextForms) {
    struct Case {
        std::string json;
        std::string time;
    };
    for (const Case& c :
         {Case{R"({"GameData":[{"ChapterLevels":[{"Time_Time":"a\"\\\/\b\f\n\r\tz"}]}]})",
               "a\"\\/\b\f\n\r\tz"},
          Case{R"({"GameData":[{"ChapterLevels":[{"Time_Time":"\u00e9\ud834\udd1e é"}]}]})", "é𝄞 é"},
          Case{
              "\xEF\xBB\xBF { \"GameData\" : [ { \"ChapterLevels\" : [ { \"Time_Time\" : \"x\" } ] } ] }\r\n",
              "x"}}) {
        JadewellGameData data = JadewellGameData::FromJson(c.json);
        ASSERT_EQ(data.GameData.size(), 1u) << c.json;
        EXPECT_EQ(data.GameData[0].ChapterLevels.at(0).Time_Time, c.time) << c.json;
    }
    // The brackets balance, so it is the depth of 300 that must be refused, even inside a member
    // that is otherwise skipped.
    std::string deep = std::string(300, '[') + std::string(300, ']');
    // Besides broken syntax, these hold text that is not valid Unicode: half a surrogate pair in
    // either order, a lead byte without its continuation byte, and a surrogate written directly as
    // UTF-8. A raw line break inside a string is refused as well.
    for (const std::string& bad : std::vector<std::string>{
             R"({"GameData":[]} x)", R"({"GameData":[{"ChapterID":01}]})",
             R"({"GameData":[{"ChapterID":-}]})", R"({"GameData":[{"ChapterID":1,}]})",
             R"({"GameData":[{"ChapterLevels":[{"Time_Time":"\ud834"}]}]})",
             R"({"GameData":[{"ChapterLevels":[{"Time_Time":"\udd1e"}]}]})",
             R"({"GameData":[{"ChapterLevels":[{"Time_Time":"\x"}]}]})",
             "{\"GameData\":[{\"ChapterLevels\":[{\"Time_Time\":\"a\nb\"}]}]}",
             "{\"GameData\":[{\"ChapterLevels\":[{\"Time_Time\":\"\xC3\x28\"}]}]}",
             "{\"GameData\":[{\"ChapterLevels\":[{\"Time_Time\":\"\xED\xA0\x80\"}]}]}",
             R"({"Note":)" + deep + "}", R"({"GameData":[{"ChapterLevels":[{"Stars":tru}]}]})", ""})
        EXPECT_ANY_THROW(JadewellGameData::FromJson(bad)) << bad;
}

}  // namespace
}  // namespace jw
